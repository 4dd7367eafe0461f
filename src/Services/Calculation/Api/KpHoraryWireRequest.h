#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv {

/// The body of a KP horary cast: the horary number (1-249), the moment and place, and the settings.
struct KpHoraryWireRequest {
    int kpNumber{};
    std::optional<TathKalaCalculationRequest> request;
    std::shared_ptr<const HoroscopeSettings> settings;
    bool operator==(const KpHoraryWireRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpHoraryWireRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
