#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Vastu/FloorAreaUnitType.h"

namespace nv {

/// The body of a Vastu reading: floor area and unit, vadu riyana length, owner's nakshatra (1-27).
struct VastuRequest {
    Real floorArea{};
    FloorAreaUnitType unit{};
    Real vaduRiyanaInches{};
    int ownerNakshatra{};
    bool operator==(const VastuRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VastuRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
