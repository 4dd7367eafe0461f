#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The unit of the floor area of a Vastu request.
enum class FloorAreaUnitType { SquareFeet = 0, SquareMeters = 1, SquareVaduRiyan = 2 };

void describeJson(JsonEnumTable<FloorAreaUnitType>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
