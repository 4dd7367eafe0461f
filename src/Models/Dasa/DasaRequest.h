#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Core/Time/DateTime.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Dasa/DasaMode.h"

namespace nv {

/// The major periods of a chart in one dasa system.
struct DasaRequest {
    DasaMode mode = DasaMode::Vimsottari;
    Real seedLongitude = 0;
    DateTime birth;
    Real yearDays = 0;
    std::optional<Real> totalYears;
    std::optional<ChartDto> chart; // Naarayana only, sent with Vargas cleared

    bool operator==(const DasaRequest&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<DasaRequest>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
