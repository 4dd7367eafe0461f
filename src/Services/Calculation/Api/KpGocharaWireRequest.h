#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a KP gochara cast: the transit and the birth moment and place, and the settings.
struct KpGocharaWireRequest {
    std::optional<TathKalaCalculationRequest> transit;
    std::optional<TathKalaCalculationRequest> natal;
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const KpGocharaWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpGocharaWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
