#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The special undertaking a muhurtha search is made for.
enum class SpecialNakathType {
    None = 0,
    SeedSowing = 1,
    CoconutTreePlanting = 2,
    HairCutting = 3,
    FirstSolidFood = 4,
    EarPiercing = 5,
    Marriage = 6
};

void describeJson(JsonEnumTable<SpecialNakathType>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
