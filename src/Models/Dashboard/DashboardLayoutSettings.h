#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Core/Serialization/NvJsonContext.h"
#include "Models/Dashboard/WidgetPlacement.h"
#include "Models/Dashboard/WidgetSettings.h"

#include <QList>
#include <QString>

#include <memory>

namespace nv {

/// One dashboard's arrangement: star-sized columns and rows, the placed widgets, their options and the
/// text scale; the record of a dashboard layout file.
///
/// A copy is the layout's clone: the lists and placements are copied (ids included), while the
/// `WidgetSettings` objects are shared, so a widget model that edits its settings through either
/// record is seen by both.
struct DashboardLayoutSettings {
    /// One of the five text-size step values when a dashboard saved it.
    double fontScale = 1.0;
    /// Star shares, one per column; a splitter's drag leaves pixel sizes in the ratios then on screen.
    QList<double> columnWidthStars = defaultColumnWidthStars();
    QList<double> rowHeightStars = defaultRowHeightStars();
    QList<WidgetPlacement> widgets = buildDefault();
    /// Keyed by the widget's id in its 36-character lower-case form, compared exactly.
    OrderedMap<QString, std::shared_ptr<WidgetSettings>> widgetSettings;

    /// The main tab's seven widgets, each with a new id on every call.
    [[nodiscard]] static QList<WidgetPlacement> buildDefault();
    [[nodiscard]] static QList<double> defaultColumnWidthStars();
    [[nodiscard]] static QList<double> defaultRowHeightStars();

    /// A copy that can be edited without touching this record, its widget settings shared.
    [[nodiscard]] DashboardLayoutSettings clone() const { return *this; }

    /// The key of a widget's settings.
    [[nodiscard]] static QString settingsKey(const QUuid& widgetId);
};

void describeJson(JsonTable<DashboardLayoutSettings>& t, JsonIn<NvJsonContext>);

} // namespace nv
