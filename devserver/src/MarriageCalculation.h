#pragma once

#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"

namespace nv::devserver {

/// A marriage match: both charts and dasas from the engine; the kutas reckoned from the two Moons'
/// nakshatras and signs where a plain rule exists and filled deterministically otherwise; the doshas
/// and the bhava analysis read off the charts' houses.
class MarriageCalculation {
public:
    /// Throws std::invalid_argument when a birth moment is missing or out of range.
    [[nodiscard]] static MarriageCalculationResult calculate(const MarriageCalculationRequest& request);
};

} // namespace nv::devserver
