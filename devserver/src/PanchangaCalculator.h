#pragma once

#include "Ephemeris.h"

#include <optional>
#include <string>

namespace nv::devserver {

/// The five limbs of the day at a moment, by number (`ServerLanguage` names them), with the sunrise that
/// day begins with.
struct PanchangaFacts {
    int tithi = 1; // 1..30, 1..15 in the bright half
    int nakshatra = 1;
    int yoga = 1;   // 1..27
    int karana = 0; // 0..59, the half-tithi counted from new moon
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
    /// Vishti (Bhadra), the seventh of the movable karanas, which a muhurtha avoids.
    [[nodiscard]] static bool isVishti(int karana) { return karana >= 1 && karana <= 56 && (karana - 1) % 7 == 6; }
};

} // namespace nv::devserver
