#pragma once

#include "Core/Serialization/CalcWire.h"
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
    bool operator==(const KutaSummaryReportDto&) const = default;
};

inline void describeJson(JsonTable<KutaSummaryReportDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Sl20", &KutaSummaryReportDto::sl20);
    t.member("In20", &KutaSummaryReportDto::in20);
    t.member("Sl10", &KutaSummaryReportDto::sl10);
    t.member("In10", &KutaSummaryReportDto::in10);
    t.member("Sl8", &KutaSummaryReportDto::sl8);
    t.member("In8", &KutaSummaryReportDto::in8);
}

} // namespace nv
