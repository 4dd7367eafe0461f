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

inline void describeJson(JsonEnumTable<SubGridMode>& t, JsonIn<CalcWireJsonContext>) {
    t.value("Erashtaka", SubGridMode::Erashtaka);
    t.value("SpecialNakshatraMoon", SubGridMode::SpecialNakshatraMoon);
    t.value("SpecialNakshatraLagna", SubGridMode::SpecialNakshatraLagna);
    t.value("NakathTaraMoon", SubGridMode::NakathTaraMoon);
    t.value("Vedha", SubGridMode::Vedha);
    t.value("ViparithaVedha", SubGridMode::ViparithaVedha);
}

} // namespace nv
