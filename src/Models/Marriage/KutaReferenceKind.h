#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// What a kuta variant is reckoned from.
enum class KutaReferenceKind { General = 0, Moon = 1, Ascendant = 2, Boy = 3, Nakshatra = 4, Rashi = 5 };

void describeJson(JsonEnumTable<KutaReferenceKind>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
