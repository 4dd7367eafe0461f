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

inline void describeJson(JsonTable<KpChartContext>& t, JsonIn<CalcWireJsonContext>) {
    t.member("LocalTime", &KpChartContext::localTime);
    t.member("TimeZoneHours", &KpChartContext::timeZoneHours);
    t.member("Latitude", &KpChartContext::latitude);
    t.member("Longitude", &KpChartContext::longitude);
    t.member("AyanamsaMethod", &KpChartContext::ayanamsaMethod);
    t.member("TransitLagna", &KpChartContext::transitLagna);
}

inline QString KpChartContext::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpChartContext"));
}

} // namespace nv
