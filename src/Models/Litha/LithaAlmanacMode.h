#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which almanac table the server is asked for.
enum class LithaAlmanacMode {
    DailyPanchanga = 0,
    PoyaAndAmavaka = 1,
    PlanetRashiTransits = 2,
    PlanetaryAspects = 3,
    DailyRahuKalaya = 4,
    DailyLagnaWindows = 5,
    JupiterSamvatsara = 6
};

inline void describeJson(JsonEnumTable<LithaAlmanacMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("DailyPanchanga", LithaAlmanacMode::DailyPanchanga);
    t.value("PoyaAndAmavaka", LithaAlmanacMode::PoyaAndAmavaka);
    t.value("PlanetRashiTransits", LithaAlmanacMode::PlanetRashiTransits);
    t.value("PlanetaryAspects", LithaAlmanacMode::PlanetaryAspects);
    t.value("DailyRahuKalaya", LithaAlmanacMode::DailyRahuKalaya);
    t.value("DailyLagnaWindows", LithaAlmanacMode::DailyLagnaWindows);
    t.value("JupiterSamvatsara", LithaAlmanacMode::JupiterSamvatsara);
}

} // namespace nv
