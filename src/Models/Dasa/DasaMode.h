#pragma once

#include "Core/Serialization/CalcWire.h"

namespace nv {

/// The dasa system of a request.
enum class DasaMode {
    Vimsottari = 0,
    Yogini = 1,
    Naarayana = 2,
};

void describeJson(JsonEnumTable<DasaMode>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
