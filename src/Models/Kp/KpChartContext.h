#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"

namespace nv {

/// Where and when a KP chart is cast.
struct KpChartContext {
    DateTime localTime;
    Real timeZoneHours = 0;
    Real latitude = 0;
    Real longitude = 0;
    int ayanamsaMethod = 0;
    std::optional<Real> transitLagna;

    bool operator==(const KpChartContext&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpChartContext>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
