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

inline void describeJson(JsonEnumTable<MainGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("AllBody", MainGridMode::AllBody);
    t.value("BasicBody", MainGridMode::BasicBody);
    t.value("SpecialLagna", MainGridMode::SpecialLagna);
    t.value("Upagraha", MainGridMode::Upagraha);
    t.value("SpecialSputa", MainGridMode::SpecialSputa);
    t.value("Sahama", MainGridMode::Sahama);
    t.value("Arudha", MainGridMode::Arudha);
}

} // namespace nv
