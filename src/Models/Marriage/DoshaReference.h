#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The reference of a kuja dosha row.
enum class DoshaReference { Ascendant = 0, Moon = 1, Venus = 2 };

void describeJson(JsonEnumTable<DoshaReference>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
