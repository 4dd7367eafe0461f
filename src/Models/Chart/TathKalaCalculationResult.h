/*
 * Gathers the outcome of one calculation in a single value: the charts, the rows for the grids,
 * the special points and the KP, Sripati and rasi tables. Each data member is optional, so a
 * reader has to test it before use, and a null table stays distinct from an empty one.
 */
#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/AshtakaVargaDto.h"
#include "Models/Chart/AspectMatrixRow.h"
#include "Models/Chart/AstronomyRowDto.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/ChartInsights.h"
#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/PanchangaDto.h"
#include "Models/Chart/ShadvargaRowDto.h"
#include "Models/Chart/SpecialPoint.h"
#include "Models/Chart/SripatiResultDto.h"
#include "Models/Chart/TathKalaExtraDetailsDto.h"
#include "Models/Chart/TathKalaGridRowDto.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Kp/KpBhavaRowDto.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Kp/KpGrahaRowDto.h"
#include "Models/Kp/KpRulingPlanetDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"

namespace nv {

/// One calculated chart with all its ready-made tables.
struct TathKalaCalculationResult {
    std::optional<ChartDto> tathKalaChart;
    std::optional<ChartDto> transitChart;
    std::optional<PanchangaDto> panchanga;
    std::optional<QList<TathKalaGridRowDto>> gridRows;
    std::optional<QList<HouseCuspDto>> houseCusps;
    std::optional<AshtakaVargaDto> ashtakaVarga;
    std::optional<TathKalaExtraDetailsDto> extraDetails;
    // Points are grouped by family, so a present map can still lack the family a reader wants;
    // check both levels.
    std::optional<OrderedMap<MainGridMode, QList<SpecialPoint>>> specialPoints;
    std::optional<QList<ShadvargaRowDto>> shadvargaRows;
    std::optional<QList<SpecialPoint>> arudhas;
    std::optional<QList<KpBhavaRowDto>> kpBhavaRows;
    std::optional<QList<KpGrahaRowDto>> kpGrahaRows;
    std::optional<QList<AstronomyRowDto>> astronomyRows;
    std::optional<QList<AspectMatrixRow>> aspectMatrixRows;
    std::optional<QList<KpRulingPlanetDto>> kpRulingPlanets;
    std::optional<QList<KpSignificatorRowDto>> kpSignificators;
    std::optional<KpChartResult> kpChart;
    std::optional<SripatiResultDto> sripati;
    // Null means no value was supplied, which is not the same as an ayanamsa of 0.
    std::optional<Real> appliedAyanamsa;
    std::optional<Real> momentSunriseJdUt;
    std::optional<VargaTables> rashiTables;
    std::optional<ChartInsights> insights;

    // Compares the contents of the nested charts, lists and maps, so each nested type has to be
    // comparable too.
    bool operator==(const TathKalaCalculationResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TathKalaCalculationResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
