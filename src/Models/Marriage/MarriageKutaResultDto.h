#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Marriage/KutaMatchItemDto.h"
#include "Models/Marriage/KutaSummaryReportDto.h"

namespace nv {

/// All kuta results of one match: by key, in display order, and their tallies.
struct MarriageKutaResultDto {
    std::optional<OrderedMap<QString, std::optional<KutaMatchItemDto>>> itemsByKey;
    std::optional<QList<std::optional<KutaMatchItemDto>>> orderedItems;
    std::optional<KutaSummaryReportDto> summary;
    bool operator==(const MarriageKutaResultDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MarriageKutaResultDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
