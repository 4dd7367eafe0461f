#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// One partner's kuja dosha from one reference.
enum class DoshaStatus { None = 0, Present = 1, Cancelled = 2 };

void describeJson(JsonEnumTable<DoshaStatus>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
