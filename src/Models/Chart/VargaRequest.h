#pragma once

#include "Core/Serialization/RecordText.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Horoscope/NatalChartDivisionKind.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"

namespace nv {

/// The divisional positions of one chart in one division.
struct VargaRequest {
    std::optional<ChartDto> chart; // sent with Vargas cleared
    int division = 0;
    int variant = 0;
    NatalChartDivisionKind kind = NatalChartDivisionKind::Legacy;

    /// The division asked for as an option with an empty name; computed, never stored.
    NatalChartDivisionOption option() const {
        return NatalChartDivisionOption(QString(), division, variant, kind);
    }

    bool operator==(const VargaRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VargaRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
