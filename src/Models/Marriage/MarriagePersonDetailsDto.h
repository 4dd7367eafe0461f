#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The details card of one partner of a match: name, birth, place, Moon and ascendant in words.
struct MarriagePersonDetailsDto {
    QString name;
    QString bornText;
    QString placeText;
    QString moonNakshatra;
    QString moonRashi;
    QString ascendant;

    bool hasPlace() const { return !placeText.isEmpty(); }

    bool operator==(const MarriagePersonDetailsDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MarriagePersonDetailsDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
