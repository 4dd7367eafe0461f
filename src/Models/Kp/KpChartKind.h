#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which KP chart a result is.
enum class KpChartKind {
    Natal = 0,
    Horary = 1,
    Gochara = 2,
};

inline void describeJson(JsonEnumTable<KpChartKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Natal", KpChartKind::Natal);
    t.value("Horary", KpChartKind::Horary);
    t.value("Gochara", KpChartKind::Gochara);
}

} // namespace nv
