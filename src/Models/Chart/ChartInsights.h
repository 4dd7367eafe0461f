/*
 * Holds the server's optional readings for a chart as one plain record. Equality compares the
 * fields directly, while toString works through the table that describeJson fills.
 */
#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/MainInfoItem.h"
#include "Models/Chart/MainInfoSection.h"
#include "Models/Chart/VahanaInfo.h"
#include "Models/Dasa/DasaPeriodDto.h"

namespace nv {

/// Reading matter the server adds to a chart.
struct ChartInsights {
    std::optional<QList<MainInfoSection>> infoPanel;
    std::optional<QString> healthReport;
    std::optional<QString> transitReportFromMoon;
    std::optional<QList<DasaPeriodDto>> moonVimsottari;
    std::optional<QString> moonLordCode;
    std::optional<QString> moonSubCode;
    std::optional<VahanaInfo> vahana;
    // A key can be present with no list behind it, so after finding the key, test the optional
    // before reading its items.
    std::optional<OrderedMap<QString, std::optional<QList<MainInfoItem>>>>
        nakshatraDetails; // keys exactly as sent, in their order

    bool operator==(const ChartInsights&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<ChartInsights>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
