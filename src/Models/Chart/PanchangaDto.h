#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// The panchanga of a moment, formatted by the server.
struct PanchangaDto {
    std::optional<QString> sunrise;
    std::optional<QString> sunset;
    std::optional<QString> nextSunrise;
    std::optional<QString> thithi;
    std::optional<QString> karana;
    std::optional<QString> yoga;
    std::optional<QString> nakshatra;
    std::optional<QString> hora;

    bool operator==(const PanchangaDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<PanchangaDto>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
