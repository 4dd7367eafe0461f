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

inline void describeJson(JsonTable<AstronomyRowDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Planet", &AstronomyRowDto::planet);
    t.member("Longitude", &AstronomyRowDto::longitude);
    t.member("Latitude", &AstronomyRowDto::latitude);
    t.member("Distance", &AstronomyRowDto::distance);
    t.member("SpeedLongitude", &AstronomyRowDto::speedLongitude);
    t.member("SpeedLatitude", &AstronomyRowDto::speedLatitude);
    t.member("SpeedDistance", &AstronomyRowDto::speedDistance);
    t.member("Rectascension", &AstronomyRowDto::rectascension);
    t.member("Declination", &AstronomyRowDto::declination);
}

inline QString AstronomyRowDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("AstronomyRowDto"));
}

} // namespace nv
