#pragma once

#include "Core/Time/DateTime.h"
#include "Models/Chart/TathKalaCalculationRequest.h"

#include <optional>

namespace nv {

/// The chart a view calculates when no birth data has been given: the present moment at the user's
/// home place, from the stored settings.
class CalculationDefaults {
public:
    /// `moment` none: the machine's local time now.
    static TathKalaCalculationRequest
    createDefaultRequest(const std::optional<DateTime>& moment = std::nullopt);
};

} // namespace nv
