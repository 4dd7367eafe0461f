/*
 * Derives the lunar day, yoga, karana, weekday and planetary hour from the longitudes of the Sun
 * and Moon and the sunrises around a moment. The first three are plain angle divisions; weekday
 * and hour depend on the day that began at the last sunrise found. When the sunrise data is
 * incomplete, a day starting at six local time takes its place.
 */
#include "PanchangaCalculator.h"

#include "Zodiac.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nv::devserver {

namespace {

double elongation(double sun, double moon) {
    return Zodiac::normalize(moon - sun);
}

// The planetary hours follow the Chaldean order, the first hour of a day belonging to its weekday lord.
std::string horaLordOf(int weekday, int hourIndex) {
    static const std::array<const char*, 7> chaldean{"Sa", "Ju", "Ma", "Su", "Ve", "Me", "Mo"};
    // Monday starts at index 6 (Mo), so its second hour wraps to index 0 (Sa). Twenty-four hours
    // after Sunday's start, (3 + 24) % 7 = 6 lands on Monday's own lord.
    static const std::array<int, 7> weekdayStart{3, 6, 2, 5, 1, 4, 0}; // Sun, Mon, ... in `chaldean`
    return chaldean[static_cast<std::size_t>((weekdayStart[static_cast<std::size_t>(weekday)] + hourIndex) %
                                             7)];
}

int weekdayOf(double jdLocal) {
    // Expects a local Julian day. 2451545.0, a Saturday noon, gives 2451546 % 7 = 6.
    return static_cast<int>(std::fmod(std::floor(jdLocal + 1.5), 7.0));
}

} // namespace

int PanchangaCalculator::tithi(double sun, double moon) {
    // An elongation of 185 degrees gives 15 + 1 = 16, the first tithi of the dark half. The cap
    // guards against rounding at 360.
    return std::min(30, static_cast<int>(elongation(sun, moon) / 12.0) + 1);
}

int PanchangaCalculator::yoga(double sun, double moon) {
    return std::min(27, static_cast<int>(Zodiac::normalize(sun + moon) / Zodiac::nakshatraSpan) + 1);
}

int PanchangaCalculator::karana(double sun, double moon) {
    return std::min(59, static_cast<int>(elongation(sun, moon) / 6.0));
}

PanchangaFacts PanchangaCalculator::at(const ChartPositions& chart, double latitude, double longitude,
                                       double zoneHours, int sunriseFlags) {
    const double sun = chart.body("Su").longitude;
    const double moon = chart.body("Mo").longitude;
    PanchangaFacts f;
    f.tithi = tithi(sun, moon);
    f.nakshatra = Zodiac::nakshatra(moon);
    f.yoga = yoga(sun, moon);
    f.karana = karana(sun, moon);

    const double jd = chart.jdUt;
    auto rise = Ephemeris::nextSunrise(jd - 1.0, latitude, longitude, sunriseFlags);
    if (rise) {
        // Two sunrises can lie less than a day apart, so a second one may still precede the
        // moment. The step of 0.01 day, about 14 minutes, keeps the search from finding the same
        // sunrise again.
        if (const auto later = Ephemeris::nextSunrise(*rise + 0.01, latitude, longitude, sunriseFlags);
            later && *later <= jd)
            rise = later;
    }
    if (rise && *rise <= jd) {
        f.sunriseJdUt = rise;
        f.sunsetJdUt = Ephemeris::nextSunset(*rise, latitude, longitude, sunriseFlags);
        f.nextSunriseJdUt = Ephemeris::nextSunrise(*rise + 0.01, latitude, longitude, sunriseFlags);
    }
    if (f.sunriseJdUt && f.sunsetJdUt && f.nextSunriseJdUt) {
        f.weekday = weekdayOf(*f.sunriseJdUt + zoneHours / 24.0);
        const double day = (*f.sunsetJdUt - *f.sunriseJdUt) / 12.0;
        const double night = (*f.nextSunriseJdUt - *f.sunsetJdUt) / 12.0;
        // Hours are twelfths of the actual day or night. With sunrise at 6:00 and sunset at 18:30
        // each lasts 62.5 minutes, so 9:00 falls in hour 2, counted from 0.
        const int hour = jd < *f.sunsetJdUt ? static_cast<int>((jd - *f.sunriseJdUt) / day)
                                            : 12 + static_cast<int>((jd - *f.sunsetJdUt) / night);
        f.horaLord = horaLordOf(f.weekday, std::clamp(hour, 0, 23));
    } else {
        // Where the Sun does not rise or set, the day is taken to begin at six on the local clock.
        const double local = jd + zoneHours / 24.0;
        // Julian days turn at noon, so the halves find local midnight and 0.25 adds six hours. At
        // 03:00 the start moves back a day and the hour index is 21.
        double sixAm = std::floor(local - 0.5) + 0.5 + 0.25;
        if (local < sixAm)
            sixAm -= 1.0;
        f.weekday = weekdayOf(sixAm);
        f.horaLord = horaLordOf(f.weekday, std::clamp(static_cast<int>((local - sixAm) * 24.0), 0, 23));
    }
    return f;
}

} // namespace nv::devserver
