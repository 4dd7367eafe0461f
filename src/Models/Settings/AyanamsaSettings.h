#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

namespace nv {

/// The standard and the KP ayanamsa choice; each a method code and, for the custom method 7, a signed
/// offset from Lahiri in degrees, minutes and seconds of arc.
struct AyanamsaSettings {
    int standardMethod = 1;
    int standardSign = 0;
    double standardDegrees = 0;
    double standardMinutes = 0;
    double standardSeconds = 0;
    int kpMethod = 2;
    int kpSign = 0;
    double kpDegrees = 0;
    double kpMinutes = 0;
    double kpSeconds = 0;
};

void describeJson(JsonTable<AyanamsaSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(AyanamsaSettings)
