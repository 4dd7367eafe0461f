#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// What a KP chart entry stands for.
enum class KpChartEntryKind {
    Planet = 0,
    Cusp = 1,
    Fortuna = 2,
};

inline void describeJson(JsonEnumTable<KpChartEntryKind>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Planet", KpChartEntryKind::Planet);
    t.value("Cusp", KpChartEntryKind::Cusp);
    t.value("Fortuna", KpChartEntryKind::Fortuna);
}

} // namespace nv
