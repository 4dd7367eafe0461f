#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The verdict of a kuta, and of a pair's kuja dosha.
enum class KutaResultLevel { VeryBad = 0, Bad = 1, Neutral = 2, Good = 3, VeryGood = 4 };

void describeJson(JsonEnumTable<KutaResultLevel>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
