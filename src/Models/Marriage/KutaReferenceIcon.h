#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The icon of a kuta row's reference.
enum class KutaReferenceIcon { None = 0, Moon = 1, Ascendant = 2 };

void describeJson(JsonEnumTable<KutaReferenceIcon>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
