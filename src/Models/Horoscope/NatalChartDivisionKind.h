#pragma once

#include "Core/Serialization/CalcWireJsonContext.h"

namespace nv {

/// Whether a divisional chart is a standard division (number and variant) or a parivritti (cyclic) one.
enum class NatalChartDivisionKind { Legacy = 0, Parivritti = 1 };

void describeJson(JsonEnumTable<NatalChartDivisionKind>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
