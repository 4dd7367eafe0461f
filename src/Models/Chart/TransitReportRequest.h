#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/ChartDto.h"

namespace nv {

/// Transit predictions of a birth chart against a transit chart.
struct TransitReportRequest {
    std::optional<ChartDto> birth;
    std::optional<ChartDto> transit;
    int baseId; // 2 from the Moon, 13 from the Lagna, 1 from the Sun

    bool operator==(const TransitReportRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TransitReportRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
