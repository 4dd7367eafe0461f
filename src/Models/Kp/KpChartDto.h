#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Kp/KpChartEntry.h"

namespace nv {

/// The KP square chart: the ascendant and the items drawn in the sign cells.
struct KpChartDto {
    int ascendantSign = 0;
    Real ascendantLongitude = 0;
    std::optional<QList<KpChartEntry>> entries;

    bool operator==(const KpChartDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpChartDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
