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

void describeJson(JsonTable<KutaSummaryScoreDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
