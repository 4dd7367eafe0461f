#pragma once

#include "Models/Settings/AyanamsaSettings.h"
#include "Models/Settings/CalculationSettings.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "Models/Settings/LocationTimeSettings.h"
#include "Models/Settings/PrintExportSettings.h"
#include "Models/Settings/ProfileTextSettings.h"

namespace nv {

/// The user's horoscope settings: six sections, each created with its defaults. Sections and lists
/// are held by value, so a copy of a HoroscopeSettings is a deep copy: editing the copy at any depth
/// leaves the source unchanged (the settings store hands out such copies). Settings objects define no
/// equality; compare their encoded text where two must be compared.
struct HoroscopeSettings {
    CalculationSettings calculation;
    AyanamsaSettings ayanamsa;
    DisplayChartSettings displayCharts;
    LocationTimeSettings locationTime;
    PrintExportSettings printExport;
    ProfileTextSettings profileText;
};

void describeJson(JsonTable<HoroscopeSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv
