#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which KP chart a result is.
enum class KpChartKind {
    Natal = 0,
    Horary = 1,
    Gochara = 2,
};

void describeJson(JsonEnumTable<KpChartKind>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
