#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/ChartDto.h"

namespace nv {

/// The reading of one house of a chart.
struct AnalysisRequest {
    std::optional<ChartDto> chart;
    int house = 0;

    bool operator==(const AnalysisRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AnalysisRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
