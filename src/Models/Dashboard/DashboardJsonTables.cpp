// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Models/Dashboard/DashboardLayoutSettings.h"
#include "Models/Dashboard/DashboardWidgetType.h"
#include "Models/Dashboard/WidgetPlacement.h"
#include "Models/Dashboard/WidgetSettings.h"

namespace nv {

// The texts are the names used in the JSON, so renaming one breaks the match with layouts already
// saved, while a C++ field can be renamed freely.
void describeJson(JsonTable<DashboardLayoutSettings>& t, JsonIn<NvJsonContext>) {
    t.member("FontScale", &DashboardLayoutSettings::fontScale);
    t.member("ColumnWidthStars", &DashboardLayoutSettings::columnWidthStars);
    t.member("RowHeightStars", &DashboardLayoutSettings::rowHeightStars);
    // Each element goes by the WidgetPlacement table below, its kind by the enum table.
    t.member("Widgets", &DashboardLayoutSettings::widgets);
    // The map's keys are the texts made by settingsKey from a placement's id, and its values are
    // shared pointers, which DashboardLayoutBounds::problem tests for null before reading.
    t.member("WidgetSettings", &DashboardLayoutSettings::widgetSettings);
}

// Each text equals the enumerator's name, the same one dashboardWidgetTypeName gives. A new kind
// needs an entry here, in that function's name array and, if it has a caption key, in
// dashboardWidgetCaptionKey.
void describeJson(JsonEnumTable<DashboardWidgetType>& t, JsonIn<NvJsonContext>) {
    t.value("LeftRail", DashboardWidgetType::LeftRail);
    t.value("Chart", DashboardWidgetType::Chart);
    t.value("Dasa", DashboardWidgetType::Dasa);
    t.value("SubGrid", DashboardWidgetType::SubGrid);
    t.value("Aspect", DashboardWidgetType::Aspect);
    t.value("Yoga", DashboardWidgetType::Yoga);
    t.value("PlanetGrid", DashboardWidgetType::PlanetGrid);
    t.value("TathKalaDateTime", DashboardWidgetType::TathKalaDateTime);
    t.value("HouseChart", DashboardWidgetType::HouseChart);
    t.value("HouseCuspsGrid", DashboardWidgetType::HouseCuspsGrid);
    t.value("KpChart", DashboardWidgetType::KpChart);
    t.value("KpBhavaGrid", DashboardWidgetType::KpBhavaGrid);
    t.value("KpGrahaGrid", DashboardWidgetType::KpGrahaGrid);
    t.value("KpRulingPlanets", DashboardWidgetType::KpRulingPlanets);
    t.value("KpSignificators", DashboardWidgetType::KpSignificators);
    t.value("KpDasa", DashboardWidgetType::KpDasa);
    t.value("KpHoraryInput", DashboardWidgetType::KpHoraryInput);
    t.value("KpStepBar", DashboardWidgetType::KpStepBar);
    t.value("KpInfo", DashboardWidgetType::KpInfo);
}

// Row, column and spans are the stored values, counted from 0 for the positions.
// DashboardLayoutBounds::problem checks them against the grid, and DashboardGridPlan clamps its
// own copies without changing these.
void describeJson(JsonTable<WidgetPlacement>& t, JsonIn<NvJsonContext>) {
    // This id ties a placement to its entry in WidgetSettings; with a new id the old options are
    // no longer found.
    t.member("Id", &WidgetPlacement::id);
    t.member("Type", &WidgetPlacement::type);
    t.member("IsProtected", &WidgetPlacement::isProtected);
    t.member("Row", &WidgetPlacement::row);
    t.member("Col", &WidgetPlacement::col);
    t.member("RowSpan", &WidgetPlacement::rowSpan);
    t.member("ColSpan", &WidgetPlacement::colSpan);
    t.member("StackOrder", &WidgetPlacement::stackOrder);
    t.member("StackHeightStar", &WidgetPlacement::stackHeightStar);
    t.member("ChartId", &WidgetPlacement::chartId);
    t.member("ChartLabel", &WidgetPlacement::chartLabel);
    t.member("LinkedChartId", &WidgetPlacement::linkedChartId);
}

// Every member here is optional, so a widget can leave the options of other kinds unset.
void describeJson(JsonTable<WidgetSettings>& t, JsonIn<NvJsonContext>) {
    t.member("TableColumnWidths", &WidgetSettings::tableColumnWidths);
    t.member("KpLordLevels", &WidgetSettings::kpLordLevels);
    // The modes are plain integers here, not enums, so the numbers themselves are what is stored
    // and must keep their meaning.
    t.member("DasaMode", &WidgetSettings::dasaMode);
    t.member("VimsottariSeed", &WidgetSettings::vimsottariSeed);
    t.member("AspectMode", &WidgetSettings::aspectMode);
    t.member("SubGridMode", &WidgetSettings::subGridMode);
    t.member("ChartDivision", &WidgetSettings::chartDivision);
    t.member("ChartDivisionVariant", &WidgetSettings::chartDivisionVariant);
    // Needed beside division and variant, which alone can't tell a Parivritti chart from a
    // standard one.
    t.member("ChartDivisionKind", &WidgetSettings::chartDivisionKind);
    t.member("ChartStyle", &WidgetSettings::chartStyle);
    t.member("ChartFirstRashiMode", &WidgetSettings::chartFirstRashiMode);
}

} // namespace nv
