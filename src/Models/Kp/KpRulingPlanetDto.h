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

} // namespace nv
