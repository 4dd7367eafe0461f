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

void describeJson(JsonEnumTable<LithaAlmanacMode>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
