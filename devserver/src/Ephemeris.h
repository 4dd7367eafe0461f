#pragma once

#include "CalcOptions.h"
#include "WallClock.h"

#include <optional>
#include <string>
#include <vector>

namespace nv::devserver {

/// One body of a chart: geocentric ecliptic longitude in the chosen zodiac and its daily motion.
struct BodyPosition {
    std::string code;     // "Su", "Mo", ... "Ra", "Ke", "Ur", "Ne", "Pl"
    double longitude = 0; // 0 up to 360, sidereal unless the options choose the tropical zodiac
    double tropicalLongitude = 0;
    double latitude = 0;
    double speed = 0; // degrees per day, negative while retrograde
    bool retrograde = false;
    double distance = 0; // astronomical units
    double latitudeSpeed = 0;
    double distanceSpeed = 0;

    bool operator==(const BodyPosition&) const = default;
};

/// One bhava: where it starts, its middle and where it ends (an end below the start runs over 0°).
struct HouseSpan {
    int house = 1;
    double start = 0;
    double mid = 0;
    double end = 0;

    bool operator==(const HouseSpan&) const = default;
};

/// Everything the positions of one moment and place give; the basis of every derived result.
struct ChartPositions {
    double jdUt = 0;
    double ayanamsa = 0;       // degrees subtracted from tropical longitudes (0 for the tropical zodiac)
    int siderealModeUsed = -1; // the library's mode number, -1 for tropical
    double ascendant = 0;
    double midheaven = 0;
    double siderealTimeHours = 0; // local sidereal time
    double deltaTSeconds = 0;
    std::vector<BodyPosition> bodies; // Su Mo Ma Me Ju Ve Sa Ra Ke Ur Ne Pl
    std::vector<HouseSpan> houses;    // twelve

    [[nodiscard]] const BodyPosition& body(const std::string& code) const;
    bool operator==(const ChartPositions&) const = default;
};

/// The Swiss Ephemeris behind one lock (the library keeps its sidereal mode in global state), always
/// on its built-in analytic ephemeris, so no data files are needed.
class Ephemeris {
public:
    static const std::vector<std::string>& bodyCodes();

    [[nodiscard]] static ChartPositions chart(const WallClock& local, double zoneHours, double latitude,
                                              double longitude, const CalcOptions& options);
    /// The ayanamsa in degrees at a moment: mean (without nutation), as ayanamsa tables give it.
    [[nodiscard]] static double ayanamsa(double jdUt, const CalcOptions& options);
    /// Longitudes of the listed bodies at a moment, in the options' zodiac.
    [[nodiscard]] static std::vector<double> longitudes(double jdUt, const std::vector<std::string>& codes,
                                                        const CalcOptions& options);
    /// Positions (with daily motion) of the listed bodies at a moment, in the options' zodiac.
    [[nodiscard]] static std::vector<BodyPosition>
    positions(double jdUt, const std::vector<std::string>& codes, const CalcOptions& options);
    /// The positions of a moment with the houses of the place turned until the ascendant is `ascendant`
    /// (to within a millionth of a degree): the bodies stay, the bhavas follow the rising degree.
    [[nodiscard]] static ChartPositions withAscendant(const ChartPositions& positions, double latitude,
                                                      double longitude, double ascendant,
                                                      const CalcOptions& options);
    /// The ascendant alone at a moment and place, in the options' zodiac.
    [[nodiscard]] static double ascendant(double jdUt, double latitude, double longitude,
                                          const CalcOptions& options);
    /// The first sunrise (or sunset) after `jdUt`; none where the Sun neither rises nor sets that day.
    [[nodiscard]] static std::optional<double> nextSunrise(double jdUt, double latitude, double longitude,
                                                           int sunriseFlags);
    [[nodiscard]] static std::optional<double> nextSunset(double jdUt, double latitude, double longitude,
                                                          int sunriseFlags);
    /// The moment after `startJdUt` when the Sun reaches `sunLongitude` in the options' zodiac.
    [[nodiscard]] static double sunCrossing(double sunLongitude, double startJdUt,
                                            const CalcOptions& options);
    /// The library mode number for a settings ayanamsa method, -1 for the tropical zodiac.
    [[nodiscard]] static int siderealModeFor(int ayanamsaMethod);
    /// The library's house-system letter for a settings bhava system (Porphyry where it has none).
    [[nodiscard]] static char houseSystemFor(int bhavaSystemId);
};

} // namespace nv::devserver
