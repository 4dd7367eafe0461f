#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which partner a kuta row is counted from, where its family mixes both.
enum class KutaCountedFrom { None = 0, Girl = 1, Boy = 2 };

void describeJson(JsonEnumTable<KutaCountedFrom>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
