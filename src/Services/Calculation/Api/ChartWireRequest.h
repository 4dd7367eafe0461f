#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a chart calculation: the moment and place, and the settings to calculate with.
/// The settings are shared, not copied; two envelopes compare their settings by identity.
struct ChartWireRequest {
    std::optional<TathKalaCalculationRequest> request;
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const ChartWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<ChartWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
