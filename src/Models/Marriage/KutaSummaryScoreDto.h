#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/WireEquality.h"

namespace nv {

/// The tally of one set of kutas under one tradition.
struct KutaSummaryScoreDto {
    int good{};
    int neutral{};
    int bad{};
    int value{};
    int maxValue{};
    double percentage{};
    bool operator==(const KutaSummaryScoreDto& o) const {
        return sameWireMembers(std::tie(good, neutral, bad, value, maxValue, percentage),
                               std::tie(o.good, o.neutral, o.bad, o.value, o.maxValue, o.percentage));
    }
};

inline void describeJson(JsonTable<KutaSummaryScoreDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Good", &KutaSummaryScoreDto::good);
    t.member("Neutral", &KutaSummaryScoreDto::neutral);
    t.member("Bad", &KutaSummaryScoreDto::bad);
    t.member("Value", &KutaSummaryScoreDto::value);
    t.member("MaxValue", &KutaSummaryScoreDto::maxValue);
    t.member("Percentage", &KutaSummaryScoreDto::percentage);
}

} // namespace nv
