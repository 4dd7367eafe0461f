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

} // namespace nv
