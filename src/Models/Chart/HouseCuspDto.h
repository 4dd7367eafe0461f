#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One bhava of a chart with its three KP lords; a missing lord reads as empty text, an explicit null stays
/// null.
struct HouseCuspDto {
    int houseNumber = 0;
    Real startLongitude = 0;
    Real midLongitude = 0;
    Real endLongitude = 0;
    std::optional<QString> starLord = QString();
    std::optional<QString> subLord = QString();
    std::optional<QString> subSubLord = QString();

    bool operator==(const HouseCuspDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<HouseCuspDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
