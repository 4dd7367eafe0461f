#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Chart/PlanetPositionDto.h"
#include "Models/Chart/SpecialPoint.h"
#include "Models/Chart/VargaPositions.h"

namespace nv {

/// One chart: rasi, transit, or a divisional chart derived from one.
struct ChartDto {
    bool chartFirstLagna = false;
    int chartType = 0;
    int ascendantSign = 0;
    Real ascendantLongitude = 0;
    std::optional<QList<PlanetPositionDto>> planets;
    std::optional<QList<SpecialPoint>> specialPoints;
    std::optional<OrderedMap<QString, VargaPositions>> vargas; // keyed by division key, e.g. "D9.1", "P3"

    /// The copy sent back to the server with later requests: the same chart without its divisions.
    ChartDto withoutVargas() const {
        ChartDto copy = *this;
        copy.vargas.reset();
        return copy;
    }

    bool operator==(const ChartDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<ChartDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
