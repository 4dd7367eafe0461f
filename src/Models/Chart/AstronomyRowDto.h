#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body of the astronomy table, every value a formatted text.
struct AstronomyRowDto {
    std::optional<QString> planet;
    std::optional<QString> longitude;
    std::optional<QString> latitude;
    std::optional<QString> distance;
    std::optional<QString> speedLongitude;
    std::optional<QString> speedLatitude;
    std::optional<QString> speedDistance;
    std::optional<QString> rectascension;
    std::optional<QString> declination;

    bool operator==(const AstronomyRowDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<AstronomyRowDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
