#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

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
    QString toString() const;
};

inline void describeJson(JsonTable<KutaSummaryScoreDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Good", &KutaSummaryScoreDto::good);
    t.member("Neutral", &KutaSummaryScoreDto::neutral);
    t.member("Bad", &KutaSummaryScoreDto::bad);
    t.member("Value", &KutaSummaryScoreDto::value);
    t.member("MaxValue", &KutaSummaryScoreDto::maxValue);
    t.member("Percentage", &KutaSummaryScoreDto::percentage);
}

inline QString KutaSummaryScoreDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KutaSummaryScoreDto"));
}

} // namespace nv
