#pragma once

#include "Models/Dashboard/DashboardWidgetType.h"

#include <QObject>
#include <QString>

#include <optional>

namespace nv::ui {

/// What a dashboard view model answers when its surface asks for a widget: the kind and the widget's
/// model, from which the surface builds the control through the factory registered for the kind. A
/// kind the dashboard cannot show comes with the text to show in its place.
struct DashboardWidgetRequest {
    DashboardWidgetType type = DashboardWidgetType::LeftRail;
    /// Owned by the view model, which keeps one per widget id (chart widgets: per chart id).
    QObject* model = nullptr;
    std::optional<QString> fallbackText;
    Qt::Alignment fallbackAlignment = Qt::AlignCenter;
};

} // namespace nv::ui
