#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The verdict of a kuta, and of a pair's kuja dosha.
enum class KutaResultLevel { VeryBad = 0, Bad = 1, Neutral = 2, Good = 3, VeryGood = 4 };

inline void describeJson(JsonEnumTable<KutaResultLevel>& t, JsonIn<CalcWireJsonContext>) {
    t.value("VeryBad", KutaResultLevel::VeryBad);
    t.value("Bad", KutaResultLevel::Bad);
    t.value("Neutral", KutaResultLevel::Neutral);
    t.value("Good", KutaResultLevel::Good);
    t.value("VeryGood", KutaResultLevel::VeryGood);
}

} // namespace nv
