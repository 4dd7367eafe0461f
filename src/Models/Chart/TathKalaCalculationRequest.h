#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"
#include "Models/Chart/ChartDto.h"

namespace nv {

/// The one input of every chart: a wall-clock moment, a place and its zone.
struct TathKalaCalculationRequest {
    DateTime targetDateTime;
    Real temporaryLatitude = 0;
    Real temporaryLongitude = 0;
    Real timeZoneDifference = 0;
    int sunriseFlags = 0;
    bool isNatal = false;
    std::optional<ChartDto> natalChart;

    bool operator==(const TathKalaCalculationRequest&) const = default;
    QString toString() const;
};

inline void describeJson(JsonTable<TathKalaCalculationRequest>& t, JsonIn<CalcWireJsonContext>) {
    t.member("TargetDateTime", &TathKalaCalculationRequest::targetDateTime);
    t.member("TemporaryLatitude", &TathKalaCalculationRequest::temporaryLatitude);
    t.member("TemporaryLongitude", &TathKalaCalculationRequest::temporaryLongitude);
    t.member("TimeZoneDifference", &TathKalaCalculationRequest::timeZoneDifference);
    t.member("SunriseFlags", &TathKalaCalculationRequest::sunriseFlags);
    t.member("IsNatal", &TathKalaCalculationRequest::isNatal);
    t.member("NatalChart", &TathKalaCalculationRequest::natalChart);
}

inline QString TathKalaCalculationRequest::toString() const {
    return RecordText::of(*this, QLatin1StringView("TathKalaCalculationRequest"));
}

} // namespace nv
