#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// The inputs of one partner on which the server based the kutas; carried, not read.
struct KutaPersonInputDto {
    std::optional<OrderedMap<int, Real>> d1Longitudes;
    std::optional<OrderedMap<int, Real>> d9Longitudes;
    int weekdaySundayZero{};
    bool operator==(const KutaPersonInputDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KutaPersonInputDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
