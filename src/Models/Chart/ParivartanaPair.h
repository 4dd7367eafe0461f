#pragma once

#include "Core/Serialization/RecordText.h"

namespace nv {

/// One exchange of two signs, 1 to 12.
struct ParivartanaPair {
    int sign1 = 0;
    int sign2 = 0;

    bool operator==(const ParivartanaPair&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<ParivartanaPair>& t, JsonIn<CalcWireJsonContext>);

inline QString ParivartanaPair::toString() const {
    return RecordText::of(*this, QLatin1StringView("ParivartanaPair"));
}

} // namespace nv
