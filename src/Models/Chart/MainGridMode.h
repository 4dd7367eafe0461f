#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which family of bodies a planet grid or special-point list holds.
enum class MainGridMode {
    AllBody = 0,
    BasicBody = 1,
    SpecialLagna = 2,
    Upagraha = 3,
    SpecialSputa = 4,
    Sahama = 5,
    Arudha = 6,
};

void describeJson(JsonEnumTable<MainGridMode>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
