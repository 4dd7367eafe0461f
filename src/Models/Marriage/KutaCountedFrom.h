#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which partner a kuta row is counted from, where its family mixes both.
enum class KutaCountedFrom { None = 0, Girl = 1, Boy = 2 };

inline void describeJson(JsonEnumTable<KutaCountedFrom>& t, JsonIn<CalcWireJsonContext>) {
    t.value("None", KutaCountedFrom::None);
    t.value("Girl", KutaCountedFrom::Girl);
    t.value("Boy", KutaCountedFrom::Boy);
}

} // namespace nv
