#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The inputs of one partner on which the server based the kutas; carried, not read.
struct KutaPersonInputDto {
    std::optional<OrderedMap<int, Real>> d1Longitudes;
    std::optional<OrderedMap<int, Real>> d9Longitudes;
    int weekdaySundayZero{};
    bool operator==(const KutaPersonInputDto&) const = default;
};

inline void describeJson(JsonTable<KutaPersonInputDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("D1Longitudes", &KutaPersonInputDto::d1Longitudes);
    t.member("D9Longitudes", &KutaPersonInputDto::d9Longitudes);
    t.member("WeekdaySundayZero", &KutaPersonInputDto::weekdaySundayZero);
}

} // namespace nv
