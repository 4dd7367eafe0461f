#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The tally of one set of kutas under one tradition.
struct KutaSummaryScoreDto {
    int good{};
    int neutral{};
    int bad{};
    int value{};
    int maxValue{};
    Real percentage{};
    bool operator==(const KutaSummaryScoreDto&) const = default;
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
