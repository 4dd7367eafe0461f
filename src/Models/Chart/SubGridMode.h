#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// Which sub-grid list of a divisional table is shown.
enum class SubGridMode {
    Erashtaka = 0,
    SpecialNakshatraMoon = 1,
    SpecialNakshatraLagna = 2,
    NakathTaraMoon = 3,
    Vedha = 4,
    ViparithaVedha = 5,
};

void describeJson(JsonEnumTable<SubGridMode>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
