#pragma once

#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"

namespace nv::devserver {

/// The body of "/api/v1/chart" as the program sends it: the moment and place, and the settings.
/// The server's own reading of it; the program's envelope record is defined with the other envelopes.
struct ChartEnvelope {
    TathKalaCalculationRequest request;
    HoroscopeSettings settings;
};

inline void describeJson(JsonTable<ChartEnvelope>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Request", &ChartEnvelope::request);
    t.member("Settings", &ChartEnvelope::settings);
}

} // namespace nv::devserver
