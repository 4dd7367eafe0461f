/*
 * Groups six optional tallies, so a tally that is absent stays distinct from one whose counts are
 * all zero.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/KutaSummaryScoreDto.h"

namespace nv {

/// One tally per set of kutas (20, 10, the 8 ashtakuta) and tradition.
struct KutaSummaryReportDto {
    std::optional<KutaSummaryScoreDto> sl20;
    std::optional<KutaSummaryScoreDto> in20;
    std::optional<KutaSummaryScoreDto> sl10;
    std::optional<KutaSummaryScoreDto> in10;
    std::optional<KutaSummaryScoreDto> sl8;
    std::optional<KutaSummaryScoreDto> in8;
    // Two reports are equal only if the same tallies are present and those match field by field.
    bool operator==(const KutaSummaryReportDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KutaSummaryReportDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
