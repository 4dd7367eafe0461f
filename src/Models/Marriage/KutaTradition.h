#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The tradition whose rules a kuta variant follows.
enum class KutaTradition { Both = 0, SriLankan = 1, Indian = 2 };

void describeJson(JsonEnumTable<KutaTradition>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
