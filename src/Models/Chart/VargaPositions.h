#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// Divisional longitudes of a chart's ascendant, bodies and points, index for index.
struct VargaPositions {
    Real ascendant = 0;
    std::optional<QList<Real>> planets;
    std::optional<QList<Real>> specialPoints;

    bool operator==(const VargaPositions&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<VargaPositions>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
