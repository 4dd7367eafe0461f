#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The tradition whose rules a kuta variant follows.
enum class KutaTradition { Both = 0, SriLankan = 1, Indian = 2 };

inline void describeJson(JsonEnumTable<KutaTradition>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Both", KutaTradition::Both);
    t.value("SriLankan", KutaTradition::SriLankan);
    t.value("Indian", KutaTradition::Indian);
}

} // namespace nv
