#pragma once

#include "Core/Serialization/CalcWireJsonContext.h"

namespace nv {

/// Whether a divisional chart is a standard division (number and variant) or a parivritti (cyclic) one.
enum class NatalChartDivisionKind { Legacy = 0, Parivritti = 1 };

inline void describeJson(JsonEnumTable<NatalChartDivisionKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Legacy", NatalChartDivisionKind::Legacy);
    t.value("Parivritti", NatalChartDivisionKind::Parivritti);
}

} // namespace nv
