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

inline void describeJson(JsonEnumTable<AspectGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("GrahaDrushti", AspectGridMode::GrahaDrushti);
    t.value("RashiDrushti", AspectGridMode::RashiDrushti);
    t.value("GrahaYoga", AspectGridMode::GrahaYoga);
    t.value("Combust", AspectGridMode::Combust);
}

} // namespace nv
