#pragma once

#include "Models/Settings/ColorFontSettings.h"

namespace nv {

/// How charts are drawn on screen: the default style (a NatalChartStyle value), which optional bodies
/// and points show, and the screen fonts and colours.
struct DisplayChartSettings {
    int defaultChartStyle = 0;
    bool sunChartFirstHouseAsLagna = true;
    bool useBlackAndWhiteChartBackground = false;
    ColorFontSettings colorsAndFonts;
    bool showArudhaPada = true;
    bool showUpagraha = true;
    bool showUpagrahaGulika = false;
    bool showUpagrahaMandi = false;
    bool showUpagrahaKodanda = false;
    bool showUpagrahaYamaghantaka = false;
    bool showUpagrahaArdhaprahara = false;
    bool showUpagrahaMrityu = false;
    bool showUpagrahaPari = false;
    bool showUpagrahaKaala = false;
    bool showLagnaHora = true;
    bool showOuterPlanets = true;
    bool showBhavaDetailsOnMainGrid = false;
};

void describeJson(JsonTable<DisplayChartSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(DisplayChartSettings)
