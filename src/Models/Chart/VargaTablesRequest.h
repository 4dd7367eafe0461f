#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/SpecialPoint.h"
#include "Models/Horoscope/NatalChartDivisionKind.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Settings/CalculationSettings.h"

namespace nv {

/// The tables of one division of a calculated result.
struct VargaTablesRequest {
    std::optional<ChartDto> chart; // sent with Vargas cleared
    std::optional<ChartDto> transit;
    std::optional<OrderedMap<MainGridMode, QList<SpecialPoint>>> specialPoints;
    std::optional<QList<SpecialPoint>> arudhas;
    Real gati = 0;
    std::shared_ptr<const CalculationSettings> calculation; // compared by reference
    int division = 0;
    int variant = 0;
    NatalChartDivisionKind kind = NatalChartDivisionKind::Legacy;

    /// The division asked for as an option with an empty name; computed, never stored.
    NatalChartDivisionOption option() const {
        return NatalChartDivisionOption(QString(), division, variant, kind);
    }

    bool operator==(const VargaTablesRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VargaTablesRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
