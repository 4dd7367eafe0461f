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

void describeJson(JsonTable<TathKalaCalculationRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
