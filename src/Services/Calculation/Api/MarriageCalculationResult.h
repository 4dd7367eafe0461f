/*
 * Holds the answer of a marriage match as one value whose parts may each be absent, and declares
 * the description by which the wire codec reads and writes it.
 */
#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Marriage/KujaDoshaComparisonResultDto.h"
#include "Models/Marriage/KutaPersonInputDto.h"
#include "Models/Marriage/MarriageAnalysisReportDto.h"
#include "Models/Marriage/MarriageKutaResultDto.h"
#include "Models/Marriage/VishaKanyaResultDto.h"

namespace nv {

/// The answer of a marriage match: both charts, the kuta inputs and results, the doshas,
/// the analysis and both dasa lists.
struct MarriageCalculationResult {
    // An absent part differs from one filled with defaults, so test each before reading it.
    std::optional<TathKalaCalculationResult> girl;
    std::optional<TathKalaCalculationResult> boy;
    std::optional<KutaPersonInputDto> girlInput;
    std::optional<KutaPersonInputDto> boyInput;
    std::optional<MarriageKutaResultDto> kuta;
    std::optional<VishaKanyaResultDto> vishaKanya;
    std::optional<KujaDoshaComparisonResultDto> kujaDosha;
    std::optional<MarriageAnalysisReportDto> analysis;
    // No list and an empty list are different values, and the equality below keeps them apart.
    std::optional<QList<DasaPeriodDto>> girlDasa;
    std::optional<QList<DasaPeriodDto>> boyDasa;
    // Compares the contents of the optionals; two absent parts count as equal.
    bool operator==(const MarriageCalculationResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MarriageCalculationResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
