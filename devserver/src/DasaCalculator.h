#pragma once

#include "WallClock.h"

#include <optional>
#include <string>
#include <vector>

namespace nv::devserver {

enum class DasaSystem { Vimsottari = 0, Yogini = 1 };

/// One period: its lord (a full planet name, or a Yogini name) and when it runs, on the birth clock.
struct DasaPeriod {
    std::string name;
    WallClock start;
    WallClock end;
    int index = 0; // position in its list, from 0

    bool operator==(const DasaPeriod&) const = default;
};

/// Nakshatra-seeded dasas: the major periods of a seed longitude and the sub-periods of any period.
class DasaCalculator {
public:
    /// One full cycle of major periods from the one running at birth (which began before it).
    /// `totalYears`, when given, stretches the cycle to that length. Throws std::invalid_argument for
    /// a seed that is not a number or a year length that is not positive.
    [[nodiscard]] static std::vector<DasaPeriod> periods(DasaSystem system, double seedLongitude,
                                                         const WallClock& birth, double yearDays,
                                                         std::optional<double> totalYears = std::nullopt);
    /// The sub-periods of a period: the same lords in order from its own, sharing its span in
    /// proportion to their years. Throws std::invalid_argument for a name that is not a lord of the
    /// system or a period that ends before it starts.
    [[nodiscard]] static std::vector<DasaPeriod> children(DasaSystem system, const DasaPeriod& parent);

    struct Lord {
        std::string name;
        double years;
    };
    [[nodiscard]] static std::vector<Lord> lords(DasaSystem system);
};

} // namespace nv::devserver
