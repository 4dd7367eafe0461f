/*
 * Carries one body's sign, longitude and optional house as a plain value that is compared member
 * by member.
 */
#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body of a chart.
struct PlanetPositionDto {
    std::optional<QString> name;
    int signNumber = 0;
    Real longitude = 0;
    // Null means no house was given, which differs from house 0.
    std::optional<int> houseNumber;
    bool isRetrograde = false;

    bool operator==(const PlanetPositionDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<PlanetPositionDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
