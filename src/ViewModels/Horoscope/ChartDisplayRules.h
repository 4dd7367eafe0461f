#pragma once

#include "Models/Settings/DisplayChartSettings.h"

#include <QBrush>
#include <QString>

#include <optional>

namespace nv::ui {

/// Rules the chart tabs share for what they show beside a chart: the initial of a chart's name and the
/// chart's ink and line brushes from the display settings and the theme.
/// The three inks of a rasi chart.
struct ChartBrushes {
    QBrush foreground;
    QBrush line;
    QBrush highlight;
};

class ChartDisplayRules {
public:
    /// "?" for a blank name, else its first non-blank character in upper case, the same in every
    /// interface language.
    [[nodiscard]] static QString initialOf(const QString& name);
    /// Ink and line from the stored colours against the current theme's chart ink (the line falls back
    /// to the ink too). A colour text that does not parse leaves its brush as it was.
    static void resolveChartInk(const DisplayChartSettings& display, QBrush& foreground, QBrush& line);
    /// The user's colour unless the theme's `fallback` replaces it; a colour text that does not parse
    /// gives the theme's ink.
    [[nodiscard]] static QBrush resolveBrush(const std::optional<QString>& colour, const QString& fallback);
    /// Text and lines from the stored colours (the theme's ink when blank or black), the highlight always
    /// from the current theme.
    [[nodiscard]] static ChartBrushes chartBrushes(const DisplayChartSettings& display);
};

} // namespace nv::ui
