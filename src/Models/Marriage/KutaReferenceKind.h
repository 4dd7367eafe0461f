#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// What a kuta variant is reckoned from.
enum class KutaReferenceKind { General = 0, Moon = 1, Ascendant = 2, Boy = 3, Nakshatra = 4, Rashi = 5 };

inline void describeJson(JsonEnumTable<KutaReferenceKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("General", KutaReferenceKind::General);
    t.value("Moon", KutaReferenceKind::Moon);
    t.value("Ascendant", KutaReferenceKind::Ascendant);
    t.value("Boy", KutaReferenceKind::Boy);
    t.value("Nakshatra", KutaReferenceKind::Nakshatra);
    t.value("Rashi", KutaReferenceKind::Rashi);
}

} // namespace nv
