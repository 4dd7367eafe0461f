#pragma once

#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Messages/MarriagePersonTarget.h"

namespace nv {

/// Hands a chart to the marriage module as the girl's or the boy's.
struct SendChartToMarriageMessage {
    MarriagePersonTarget target = MarriagePersonTarget::Girl;
    TathKalaCalculationRequest request;
    /// None when the chart came without a person record.
    std::optional<HoroscopeFileMetadata> metadata;
    bool operator==(const SendChartToMarriageMessage&) const = default;
};

} // namespace nv
