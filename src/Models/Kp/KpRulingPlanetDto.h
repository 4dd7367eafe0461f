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

inline void describeJson(JsonTable<KpRulingPlanetDto>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Role", &KpRulingPlanetDto::role);
    t.member("Planet", &KpRulingPlanetDto::planet);
}

inline QString KpRulingPlanetDto::toString() const {
    return RecordText::of(*this, QLatin1StringView("KpRulingPlanetDto"));
}

} // namespace nv
