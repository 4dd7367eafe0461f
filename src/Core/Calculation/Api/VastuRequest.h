/*
 * Holds the inputs of a Vastu reading and maps each to its name on the wire.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/WireEquality.h"
#include "Models/Vastu/FloorAreaUnitType.h"

namespace nv {

/// The body of a Vastu reading: floor area and unit, vadu riyana length, owner's nakshatra (1-27).
struct VastuRequest {
    double floorArea{};
    FloorAreaUnitType unit{};
    double vaduRiyanaInches{};
    int ownerNakshatra{};
    // Both ties must list the same members in the same order; a new member has to be added to each
    // of them and to describeJson.
    bool operator==(const VastuRequest& o) const {
        return sameWireMembers(std::tie(floorArea, unit, vaduRiyanaInches, ownerNakshatra),
                               std::tie(o.floorArea, o.unit, o.vaduRiyanaInches, o.ownerNakshatra));
    }
};

inline void describeJson(JsonTable<VastuRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("FloorArea", &VastuRequest::floorArea);
    t.member("Unit", &VastuRequest::unit);
    t.member("VaduRiyanaInches", &VastuRequest::vaduRiyanaInches);
    t.member("OwnerNakshatra", &VastuRequest::ownerNakshatra);
}

} // namespace nv
