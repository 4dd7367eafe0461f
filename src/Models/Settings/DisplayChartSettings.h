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

inline void describeJson(JsonTable<DisplayChartSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = DisplayChartSettings;
    t.member("DefaultChartStyle", &S::defaultChartStyle);
    t.member("SunChartFirstHouseAsLagna", &S::sunChartFirstHouseAsLagna);
    t.member("UseBlackAndWhiteChartBackground", &S::useBlackAndWhiteChartBackground);
    t.member("ColorsAndFonts", &S::colorsAndFonts);
    t.member("ShowArudhaPada", &S::showArudhaPada);
    t.member("ShowUpagraha", &S::showUpagraha);
    t.member("ShowUpagrahaGulika", &S::showUpagrahaGulika);
    t.member("ShowUpagrahaMandi", &S::showUpagrahaMandi);
    t.member("ShowUpagrahaKodanda", &S::showUpagrahaKodanda);
    t.member("ShowUpagrahaYamaghantaka", &S::showUpagrahaYamaghantaka);
    t.member("ShowUpagrahaArdhaprahara", &S::showUpagrahaArdhaprahara);
    t.member("ShowUpagrahaMrityu", &S::showUpagrahaMrityu);
    t.member("ShowUpagrahaPari", &S::showUpagrahaPari);
    t.member("ShowUpagrahaKaala", &S::showUpagrahaKaala);
    t.member("ShowLagnaHora", &S::showLagnaHora);
    t.member("ShowOuterPlanets", &S::showOuterPlanets);
    t.member("ShowBhavaDetailsOnMainGrid", &S::showBhavaDetailsOnMainGrid);
}

} // namespace nv

NV_SETTINGS_SECTION_CODEC(DisplayChartSettings)
