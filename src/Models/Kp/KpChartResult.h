/*
 * Gathers one KP chart into a single value: the computed positions, the display rows, the square
 * chart and the context it was cast in. The lists and the two nested records are optional, so a
 * part can be absent without being empty.
 */
#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Kp/KpBhavaRowDto.h"
#include "Models/Kp/KpBody.h"
#include "Models/Kp/KpChartContext.h"
#include "Models/Kp/KpChartDto.h"
#include "Models/Kp/KpChartKind.h"
#include "Models/Kp/KpGrahaRowDto.h"
#include "Models/Kp/KpRulingPlanetDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"

namespace nv {

/// One complete KP chart: natal, horary or gochara.
struct KpChartResult {
    KpChartKind kind = KpChartKind::Natal;
    int kpNumber = 0;
    Real ascendantLongitude = 0;
    DateTime questionTime;
    // For equality, a missing list is not the same as a list of zero cusps; this holds for each
    // optional list here.
    std::optional<QList<Real>> cusps;
    std::optional<QList<KpBody>> bodies;
    std::optional<QList<KpBhavaRowDto>> bhavaRows;
    std::optional<QList<KpGrahaRowDto>> grahaRows;
    std::optional<QList<KpRulingPlanetDto>> rulingPlanets;
    std::optional<QList<KpSignificatorRowDto>> significators;
    std::optional<QList<DasaPeriodDto>> dasaPeriods;
    std::optional<KpChartDto> chart;
    Real moonLongitude = 0;
    std::optional<KpChartContext> context;

    bool operator==(const KpChartResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpChartResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
