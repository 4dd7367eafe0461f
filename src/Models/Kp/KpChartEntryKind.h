#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// What a KP chart entry stands for.
enum class KpChartEntryKind {
    Planet = 0,
    Cusp = 1,
    Fortuna = 2,
};

void describeJson(JsonEnumTable<KpChartEntryKind>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
