#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One ruling planet with its role.
struct KpRulingPlanetDto {
    std::optional<QString> role;
    std::optional<QString> planet;

    bool operator==(const KpRulingPlanetDto&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<KpRulingPlanetDto>& t, JsonIn<CalcWireJsonContext>);

inline QString KpRulingPlanetDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpRulingPlanetDto"));
}

} // namespace nv
