#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which aspect, yoga or combustion list of a divisional table is shown.
enum class AspectGridMode {
    GrahaDrushti = 0,
    RashiDrushti = 1,
    GrahaYoga = 2,
    Combust = 3,
};

void describeJson(JsonEnumTable<AspectGridMode>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
