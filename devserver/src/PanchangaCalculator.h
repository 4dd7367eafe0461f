#pragma once

#include "Ephemeris.h"

#include <optional>
#include <string>

namespace nv::devserver {

/// The five limbs of the day at a moment, with the sunrise that day begins with.
struct PanchangaFacts {
    int tithi = 1;         // 1..30, 1..15 in the bright half
    std::string tithiName; // "Shukla Pratipada" .. "Purnima", "Krishna Pratipada" .. "Amavasya"
    int nakshatra = 1;
    std::string nakshatraName;
    int yoga = 1; // 1..27
    std::string yogaName;
    int karana = 0; // 0..59, the half-tithi counted from new moon
    std::string karanaName;
    int weekday = 0;                   // 0 Sunday, of the day that began at the last sunrise
    std::string horaLord;              // body code of the planetary hour
    std::optional<double> sunriseJdUt; // the last sunrise at or before the moment
    std::optional<double> sunsetJdUt;  // the sunset after it
    std::optional<double> nextSunriseJdUt;

    bool operator==(const PanchangaFacts&) const = default;
};

class PanchangaCalculator {
public:
    [[nodiscard]] static PanchangaFacts at(const ChartPositions& chart, double latitude, double longitude,
                                           double zoneHours, int sunriseFlags);
    [[nodiscard]] static int tithi(double sunLongitude, double moonLongitude);
    [[nodiscard]] static int yoga(double sunLongitude, double moonLongitude);
    [[nodiscard]] static int karana(double sunLongitude, double moonLongitude);
    [[nodiscard]] static std::string tithiName(int tithi);
    [[nodiscard]] static std::string yogaName(int yoga);
    [[nodiscard]] static std::string karanaName(int karana);
};

} // namespace nv::devserver
