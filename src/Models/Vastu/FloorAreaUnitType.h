#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The unit of the floor area of a Vastu request.
enum class FloorAreaUnitType { SquareFeet = 0, SquareMeters = 1, SquareVaduRiyan = 2 };

inline void describeJson(JsonEnumTable<FloorAreaUnitType>& t, JsonIn<CalcWireJsonContext>) {
    t.value("SquareFeet", FloorAreaUnitType::SquareFeet);
    t.value("SquareMeters", FloorAreaUnitType::SquareMeters);
    t.value("SquareVaduRiyan", FloorAreaUnitType::SquareVaduRiyan);
}

} // namespace nv
