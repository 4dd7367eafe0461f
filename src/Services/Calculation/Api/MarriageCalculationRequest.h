#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a marriage match: the girl's and the boy's birth moment and place, and the settings.
struct MarriageCalculationRequest {
    std::optional<TathKalaCalculationRequest> girl;
    std::optional<TathKalaCalculationRequest> boy;
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const MarriageCalculationRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MarriageCalculationRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
