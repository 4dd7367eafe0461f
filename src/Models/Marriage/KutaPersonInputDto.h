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

inline void describeJson(JsonTable<KutaPersonInputDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("D1Longitudes", &KutaPersonInputDto::d1Longitudes);
    t.member("D9Longitudes", &KutaPersonInputDto::d9Longitudes);
    t.member("WeekdaySundayZero", &KutaPersonInputDto::weekdaySundayZero);
}

inline QString KutaPersonInputDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaPersonInputDto"));
}

} // namespace nv
