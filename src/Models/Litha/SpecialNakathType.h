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

inline void describeJson(JsonEnumTable<SpecialNakathType>& t, JsonIn<CalcWireJsonContext>) {
    t.value("None", SpecialNakathType::None);
    t.value("SeedSowing", SpecialNakathType::SeedSowing);
    t.value("CoconutTreePlanting", SpecialNakathType::CoconutTreePlanting);
    t.value("HairCutting", SpecialNakathType::HairCutting);
    t.value("FirstSolidFood", SpecialNakathType::FirstSolidFood);
    t.value("EarPiercing", SpecialNakathType::EarPiercing);
    t.value("Marriage", SpecialNakathType::Marriage);
}

} // namespace nv
