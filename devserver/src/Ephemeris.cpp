/*
 * Computes chart positions, houses, ayanamsa and Sun events through the Swiss Ephemeris library,
 * using its built-in Moshier model. The library remembers the sidereal mode between calls, so one
 * mutex guards the calculations, and prepare sets the mode anew under that lock before positions
 * or houses are worked out. A custom ayanamsa is unknown to the library: results come back in
 * Lahiri terms and are shifted here by customOffset. The helpers calculate and placeHouses expect
 * the lock to be held already, while riseOrSet takes it itself.
 */
#include "Ephemeris.h"

#include "Zodiac.h"

#include <swephexp.h>

#include <array>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace nv::devserver {

namespace {

// The mutex is not recursive: a function that holds it must not call ayanamsa, positions or
// another function that locks, or the thread blocks on itself.
std::mutex& libraryLock() {
    static std::mutex lock;
    return lock;
}

// A custom ayanamsa is Lahiri's moved by the settings' offset: positive when "greater than Lahiri".
double customOffset(const CalcOptions& options) {
    if (options.ayanamsaMethod != 7)
        return 0;
    return options.ayanamsaOffsetSign == 0 ? options.ayanamsaOffsetDegrees : -options.ayanamsaOffsetDegrees;
}

// Sets the library's sidereal mode for the options; call with the lock held. Returns the flags to
// calculate with.
int prepare(const CalcOptions& options) {
    int flags = SEFLG_MOSEPH | SEFLG_SPEED;
    if (!options.apparentPositions)
        flags |= SEFLG_TRUEPOS;
    if (!options.useNutation)
        flags |= SEFLG_NONUT;
    // A negative mode means tropical. The library's previous sidereal mode then stays set but has
    // no effect, because SEFLG_SIDEREAL is left out of the flags.
    const int mode = Ephemeris::siderealModeFor(options.ayanamsaMethod);
    if (mode >= 0) {
        swe_set_sid_mode(mode, 0, 0);
        flags |= SEFLG_SIDEREAL;
    }
    return flags;
}

// Ketu is not in the table, so calculate must deal with "Ke" before calling this; here it would
// throw like any unknown code.
int libraryBody(const std::string& code) {
    static const std::array<std::pair<const char*, int>, 11> table{{{"Su", SE_SUN},
                                                                    {"Mo", SE_MOON},
                                                                    {"Ma", SE_MARS},
                                                                    {"Me", SE_MERCURY},
                                                                    {"Ju", SE_JUPITER},
                                                                    {"Ve", SE_VENUS},
                                                                    {"Sa", SE_SATURN},
                                                                    {"Ur", SE_URANUS},
                                                                    {"Ne", SE_NEPTUNE},
                                                                    {"Pl", SE_PLUTO},
                                                                    {"Ra", SE_MEAN_NODE}}};
    for (const auto& [name, number] : table)
        if (code == name)
            return number;
    throw std::invalid_argument("unknown body code: " + code);
}

// One body, Ketu included (opposite Rahu); lock held.
BodyPosition calculate(double jdUt, const std::string& code, int flags, const CalcOptions& options) {
    const bool ketu = code == "Ke";
    int number = ketu ? SE_MEAN_NODE : libraryBody(code);
    // The table gives the mean node for Rahu, and Ketu starts from it too, so this one swap moves
    // both to the true node and keeps them exactly opposite.
    if (number == SE_MEAN_NODE && options.trueNodes)
        number = SE_TRUE_NODE;
    std::array<double, 6> x{};
    std::array<char, AS_MAXCH> error{};
    if (swe_calc_ut(jdUt, number, flags, x.data(), error.data()) < 0)
        throw std::runtime_error(std::string("ephemeris: ") + error.data());
    // In tropical mode x already holds the tropical values; only a sidereal request needs the
    // second call, with the sidereal flag cleared.
    std::array<double, 6> tropical = x;
    if (flags & SEFLG_SIDEREAL) {
        if (swe_calc_ut(jdUt, number, flags & ~SEFLG_SIDEREAL, tropical.data(), error.data()) < 0)
            throw std::runtime_error(std::string("ephemeris: ") + error.data());
    }
    BodyPosition p;
    p.code = code;
    const double turn = ketu ? 180.0 : 0.0;
    // A larger ayanamsa gives a smaller sidereal longitude, hence the subtraction. With an offset
    // of 1, a Lahiri longitude of 0.5 becomes 359.5. The tropical longitude below takes no offset.
    p.longitude = Zodiac::normalize(x[0] + turn - customOffset(options));
    p.tropicalLongitude = Zodiac::normalize(tropical[0] + turn);
    // The opposite point of the orbit mirrors latitude and its speed, so both change sign for
    // Ketu; the speed in longitude is the same as Rahu's.
    p.latitude = ketu ? -x[1] : x[1];
    p.speed = x[3];
    p.retrograde = x[3] < 0;
    p.distance = x[2];
    p.latitudeSpeed = ketu ? -x[4] : x[4];
    p.distanceSpeed = x[5];
    return p;
}

// Measures forward from the first point, so arcs across 0° work: from 350 to 20 is 30°, and the
// midpoint is 5. Swapping the arguments gives the midpoint of the other arc.
double arcMidpoint(double from, double to) {
    return Zodiac::normalize(from + Zodiac::normalize(to - from) / 2.0);
}

// The ascendant, midheaven and bhavas of a moment (c.jdUt) and place into `c`; lock held.
void placeHouses(ChartPositions& c, int flags, double latitude, double longitude,
                 const CalcOptions& options) {
    std::array<double, 37> cusps{};
    std::array<double, 10> angles{};
    // The houses get the same zodiac and nutation choice as the bodies; the other calculation
    // flags are dropped.
    const int houseFlags = flags & (SEFLG_SIDEREAL | SEFLG_NONUT);
    swe_houses_ex(c.jdUt, houseFlags, latitude, longitude, Ephemeris::houseSystemFor(options.bhavaSystemId),
                  cusps.data(), angles.data());
    const double offset = customOffset(options);
    // The library numbers cusps from 1 and leaves element 0 unused, so the indexes here are house
    // numbers.
    for (int i = 1; i <= 12; ++i)
        cusps[static_cast<std::size_t>(i)] = Zodiac::normalize(cusps[static_cast<std::size_t>(i)] - offset);
    c.ascendant = Zodiac::normalize(angles[0] - offset);
    c.midheaven = Zodiac::normalize(angles[1] - offset);
    c.houses.clear();
    for (int i = 1; i <= 12; ++i) {
        const double previous = cusps[static_cast<std::size_t>(i == 1 ? 12 : i - 1)];
        const double cusp = cusps[static_cast<std::size_t>(i)];
        const double next = cusps[static_cast<std::size_t>(i == 12 ? 1 : i + 1)];
        HouseSpan h;
        h.house = i;
        // With cusps at 10, 40 and 70, the house of cusp 40 runs from 25 to 55 with its middle at
        // 40 when this option is set, and otherwise from 40 to 70 with its middle at 55. Either
        // way each house ends where the next one starts.
        if (options.startHousesFromMidpoint) {
            h.start = arcMidpoint(previous, cusp);
            h.mid = cusp;
            h.end = arcMidpoint(cusp, next);
        } else {
            h.start = cusp;
            h.mid = arcMidpoint(cusp, next);
            h.end = next;
        }
        c.houses.push_back(h);
    }
}

std::optional<double> riseOrSet(int which, double jdUt, double latitude, double longitude, int sunriseFlags) {
    // The library expects longitude first, then latitude, then height in metres.
    std::array<double, 3> place{longitude, latitude, 0};
    double when = 0;
    std::array<char, AS_MAXCH> error{};
    // Only these two bits pass, so a stray bit in sunriseFlags cannot change which event is
    // searched for.
    const int extra = sunriseFlags & (SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION);
    std::lock_guard guard(libraryLock());
    const int rc = swe_rise_trans(jdUt, SE_SUN, nullptr, SEFLG_MOSEPH, which | extra, place.data(), 0, 0,
                                  &when, error.data());
    // Circumpolar days answer -2, and in the polar night the library reports "not found": both mean
    // no rise or set that day.
    if (rc != 0 || when <= jdUt)
        return std::nullopt;
    return when;
}

} // namespace

// The reference points into bodies, so it is valid only while this object lives and the vector is
// unchanged.
const BodyPosition& ChartPositions::body(const std::string& code) const {
    for (const auto& b : bodies)
        if (b.code == code)
            return b;
    throw std::out_of_range("no body " + code);
}

// Charts hold their bodies in this order.
const std::vector<std::string>& Ephemeris::bodyCodes() {
    static const std::vector<std::string> codes{"Su", "Mo", "Ma", "Me", "Ju", "Ve",
                                                "Sa", "Ra", "Ke", "Ur", "Ne", "Pl"};
    return codes;
}

// Returns -1 for the tropical zodiac, which callers must test for before passing the mode to the
// library. Method 7 shares Lahiri's mode and gets its difference from customOffset.
int Ephemeris::siderealModeFor(int ayanamsaMethod) {
    switch (ayanamsaMethod) {
    case 0:
        return SE_SIDM_FAGAN_BRADLEY;
    case 2:
        return SE_SIDM_KRISHNAMURTI;
    case 3:
        return SE_SIDM_RAMAN;
    case 5:
        return SE_SIDM_USHASHASHI;
    case 6:
        return -1;
    case 9:
        return SE_SIDM_TRUE_PUSHYA;
    default: // Lahiri, the custom offset from it, and the methods the library does not have
        return SE_SIDM_LAHIRI;
    }
}

char Ephemeris::houseSystemFor(int bhavaSystemId) {
    // Gauquelin's 36 sectors do not make twelve bhavas, so it falls back like an unknown id.
    static const std::array<char, 13> letters{'P', 'K', 'O', 'R', 'C', 'E', 'V',
                                              'X', 'H', 'T', 'B', 'O', 'M'};
    if (bhavaSystemId < 0 || bhavaSystemId >= static_cast<int>(letters.size()))
        return 'O';
    return letters[static_cast<std::size_t>(bhavaSystemId)];
}

double Ephemeris::ayanamsa(double jdUt, const CalcOptions& options) {
    const int mode = siderealModeFor(options.ayanamsaMethod);
    if (mode < 0)
        return 0;
    std::lock_guard guard(libraryLock());
    swe_set_sid_mode(mode, 0, 0);
    double value = 0;
    std::array<char, AS_MAXCH> error{};
    // Nutation is left out whatever useNutation says, so this is the mean ayanamsa.
    if (swe_get_ayanamsa_ex_ut(jdUt, SEFLG_MOSEPH | SEFLG_NONUT, &value, error.data()) < 0)
        throw std::runtime_error(std::string("ephemeris: ") + error.data());
    // The offset is added here and subtracted from longitudes, which keeps the two consistent.
    return value + customOffset(options);
}

std::vector<double> Ephemeris::longitudes(double jdUt, const std::vector<std::string>& codes,
                                          const CalcOptions& options) {
    std::vector<double> result;
    // No lock is taken here because positions takes it.
    for (const auto& p : positions(jdUt, codes, options))
        result.push_back(p.longitude);
    return result;
}

std::vector<BodyPosition> Ephemeris::positions(double jdUt, const std::vector<std::string>& codes,
                                               const CalcOptions& options) {
    std::vector<BodyPosition> result;
    // One lock and one prepare cover the whole list, so no other thread can change the mode
    // between bodies. Results follow the order of codes, repeats included; one unknown code throws
    // and the whole list is lost.
    std::lock_guard guard(libraryLock());
    const int flags = prepare(options);
    for (const auto& code : codes)
        result.push_back(calculate(jdUt, code, flags, options));
    return result;
}

double Ephemeris::ascendant(double jdUt, double latitude, double longitude, const CalcOptions& options) {
    std::lock_guard guard(libraryLock());
    const int flags = prepare(options);
    std::array<double, 37> cusps{};
    std::array<double, 10> angles{};
    // Only angles[0] is read and the cusps are discarded, so the house system is fixed instead of
    // taken from the options.
    swe_houses_ex(jdUt, flags & (SEFLG_SIDEREAL | SEFLG_NONUT), latitude, longitude, 'O', cusps.data(),
                  angles.data());
    return Zodiac::normalize(angles[0] - customOffset(options));
}

ChartPositions Ephemeris::chart(const WallClock& local, double zoneHours, double latitude, double longitude,
                                const CalcOptions& options) {
    // The finite checks are needed besides the ranges, because every comparison with NaN is false
    // and would let it through.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 ||
        std::abs(longitude) > 180 || !std::isfinite(zoneHours) || std::abs(zoneHours) > 14)
        throw std::invalid_argument("place or zone out of range");
    ChartPositions c;
    c.jdUt = local.julianDayUt(zoneHours);
    // Must come before the guard below, since ayanamsa takes the same lock.
    c.ayanamsa = ayanamsa(c.jdUt, options);
    c.siderealModeUsed = siderealModeFor(options.ayanamsaMethod);

    std::lock_guard guard(libraryLock());
    const int flags = prepare(options);
    for (const auto& code : bodyCodes())
        c.bodies.push_back(calculate(c.jdUt, code, flags, options));

    placeHouses(c, flags, latitude, longitude, options);
    // Greenwich sidereal time plus 15° of longitude per hour. The added 48 keeps the sum positive,
    // as fmod would return a negative remainder: 2 h at longitude -90 gives 2 - 6 + 48 = 44, so 20
    // h.
    c.siderealTimeHours = std::fmod(swe_sidtime(c.jdUt) + longitude / 15.0 + 48.0, 24.0);
    std::array<char, AS_MAXCH> error{};
    // The library gives delta T in days.
    c.deltaTSeconds = swe_deltat_ex(c.jdUt, SEFLG_MOSEPH, error.data()) * 86400.0;
    return c;
}

ChartPositions Ephemeris::withAscendant(const ChartPositions& positions, double latitude, double longitude,
                                        double ascendant, const CalcOptions& options) {
    if (!std::isfinite(latitude) || std::abs(latitude) > 90 || !std::isfinite(longitude) ||
        !std::isfinite(ascendant))
        throw std::invalid_argument("place or ascendant out of range");
    const double target = Zodiac::normalize(ascendant);
    ChartPositions c = positions;
    std::lock_guard guard(libraryLock());
    const int flags = prepare(options);
    // Moving the place east turns the sky under it: the ascendant goes once round the zodiac, never back,
    // as the longitude goes once round, while the moment (and so every body and the ayanamsa) stays.
    placeHouses(c, flags, latitude, longitude, options);
    const double start = c.ascendant;
    // The search works on the climb from the starting ascendant, which avoids the jump at 360:
    // from 100 to a target of 40 the climb is 300.
    const double wanted = Zodiac::normalize(target - start);
    double low = 0;
    double high = 360;
    // Bisection: high moves to any shift that climbs to the target or past it, low to any that
    // falls short. Halving 360 down to 1e-10 takes 42 steps, so the count of 60 is only a
    // backstop.
    for (int step = 0; step < 60 && high - low > 1e-10; ++step) {
        const double middle = (low + high) / 2;
        placeHouses(c, flags, latitude, longitude + middle, options);
        const double climbed = Zodiac::normalize(c.ascendant - start);
        (climbed < wanted ? low : high) = middle;
    }
    // The last probe may have been on the low side, so the houses are placed once more for the
    // final shift.
    placeHouses(c, flags, latitude, longitude + high, options);
    return c;
}

std::optional<double> Ephemeris::nextSunrise(double jdUt, double latitude, double longitude,
                                             int sunriseFlags) {
    return riseOrSet(SE_CALC_RISE, jdUt, latitude, longitude, sunriseFlags);
}

std::optional<double> Ephemeris::nextSunset(double jdUt, double latitude, double longitude,
                                            int sunriseFlags) {
    return riseOrSet(SE_CALC_SET, jdUt, latitude, longitude, sunriseFlags);
}

// Finds when the Sun next reaches the given longitude, counted in the zodiac the options select.
double Ephemeris::sunCrossing(double sunLongitude, double startJdUt, const CalcOptions& options) {
    std::lock_guard guard(libraryLock());
    const int flags = prepare(options);
    std::array<char, AS_MAXCH> error{};
    // The library searches in Lahiri terms, so the offset is added back, the reverse of the
    // subtraction in calculate.
    const double target = Zodiac::normalize(sunLongitude + customOffset(options));
    const double when = swe_solcross_ut(target, startJdUt, flags, error.data());
    // A time before the start is how the library signals failure here.
    if (when < startJdUt)
        throw std::runtime_error(std::string("ephemeris: ") + error.data());
    return when;
}

} // namespace nv::devserver
