#include "Models/Dashboard/DashboardLayoutSettings.h"

namespace nv {

namespace {

WidgetPlacement placement(DashboardWidgetType type, int row, int col, int stackOrder,
                          double stackHeightStar) {
    WidgetPlacement p;
    p.type = type;
    p.row = row;
    p.col = col;
    p.stackOrder = stackOrder;
    p.stackHeightStar = stackHeightStar;
    return p;
}

} // namespace

QList<WidgetPlacement> DashboardLayoutSettings::buildDefault() {
    // The info rail fills the left column over both rows; the dasa widget stands above the sub-grid
    // and the aspects above the yogas; the planet grid takes the bottom row under the three right columns.
    WidgetPlacement rail = placement(DashboardWidgetType::LeftRail, 0, 0, 0, 1.0);
    rail.isProtected = true;
    rail.rowSpan = 2;
    WidgetPlacement chart = placement(DashboardWidgetType::Chart, 0, 1, 0, 1.0);
    chart.isProtected = true;
    chart.chartId = QStringLiteral("primary");
    chart.chartLabel = QStringLiteral("D-1");
    WidgetPlacement planetGrid = placement(DashboardWidgetType::PlanetGrid, 1, 1, 0, 1.0);
    planetGrid.colSpan = 3;
    return {
        rail,
        chart,
        placement(DashboardWidgetType::Dasa, 0, 2, 0, 1.25),
        placement(DashboardWidgetType::SubGrid, 0, 2, 1, 0.9),
        placement(DashboardWidgetType::Aspect, 0, 3, 0, 1.05),
        placement(DashboardWidgetType::Yoga, 0, 3, 1, 0.95),
        planetGrid,
    };
}

QList<double> DashboardLayoutSettings::defaultColumnWidthStars() {
    return {0.78, 1.4, 0.9, 0.82};
}

QList<double> DashboardLayoutSettings::defaultRowHeightStars() {
    return {1.25, 0.8};
}

QString DashboardLayoutSettings::settingsKey(const QUuid& widgetId) {
    return widgetId.toString(QUuid::WithoutBraces);
}

} // namespace nv
