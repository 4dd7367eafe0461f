#pragma once

#include "Models/Settings/DisplayChartSettings.h"

#include <QBrush>
#include <QString>

namespace nv::ui {

/// Rules the chart tabs share for what they show beside a chart: the initial of a chart's name and the
/// chart's ink and line brushes from the display settings and the theme.
class ChartDisplayRules {
public:
    /// "?" for a blank name, else its first non-blank character in upper case, the same in every
    /// interface language.
    [[nodiscard]] static QString initialOf(const QString& name);
    /// Ink and line from the stored colours against the current theme's chart ink (the line falls back
    /// to the ink too). A colour text that does not parse leaves its brush as it was.
    static void resolveChartInk(const DisplayChartSettings& display, QBrush& foreground, QBrush& line);
};

} // namespace nv::ui
