#pragma once

#include "Core/Serialization/NvJsonContext.h"
#include "Models/Dashboard/DashboardWidgetType.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace nv {

/// One widget on a dashboard grid: its kind, its slot and its place in the slot's stack. Widgets with
/// equal row, column and spans share one slot.
struct WidgetPlacement {
    /// Keys the widget's settings and its model in the owning view model.
    QUuid id = QUuid::createUuid();
    DashboardWidgetType type = DashboardWidgetType::LeftRail;
    /// Cannot be removed; it can still be moved, resized and stacked.
    bool isProtected = false;
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    /// The lowest is drawn at the top of the stack.
    int stackOrder = 0;
    double stackHeightStar = 1.0;
    /// Chart widgets: the id other widgets link to ("primary" for the main chart).
    std::optional<QString> chartId;
    /// Chart widgets: the caption when the settings name no division, such as "D-1".
    std::optional<QString> chartLabel;
    /// The chart a linkable widget follows; none means "primary".
    std::optional<QString> linkedChartId;

    bool operator==(const WidgetPlacement&) const = default;
};

void describeJson(JsonTable<WidgetPlacement>& t, JsonIn<NvJsonContext>);

} // namespace nv
