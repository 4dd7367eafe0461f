/*
 * Checks a layout from the whole down to its parts and returns a text for the first value out of
 * bounds, or none. The track lists come before the widgets because each widget's position is
 * judged against the track counts. Nothing is corrected or clamped here.
 */
#include "Models/Dashboard/DashboardLayoutBounds.h"

#include <cmath>

namespace nv {

namespace {

using Bounds = DashboardLayoutBounds;

// An empty list passes, but then no widget can: inGrid has no valid start when there are 0 tracks.
std::optional<QString> trackProblem(const QList<double>& stars, const char* what) {
    if (stars.size() > Bounds::largestTrackCount)
        return QStringLiteral("%1 %2, more than %3").arg(stars.size()).arg(QLatin1StringView(what)).arg(Bounds::largestTrackCount);
    // Finiteness is tested by itself because not a number compares false with both limits and
    // would pass them.
    for (double star : stars)
        if (!std::isfinite(star) || star <= 0 || star > Bounds::largestStar)
            return QStringLiteral("a size of %1 among the %2").arg(star).arg(QLatin1StringView(what));
    return std::nullopt;
}

// Inside the grid: the first track from 0, the span from 1 to the tracks left.
bool inGrid(int start, int span, qsizetype tracks) {
    // Comparing the span with the tracks left avoids adding start and span, which could overflow.
    // With 4 tracks, start 3 allows only span 1.
    return start >= 0 && start < tracks && span >= 1 && span <= tracks - start;
}

} // namespace

std::optional<QString> DashboardLayoutBounds::problem(const DashboardLayoutSettings& layout) {
    // Both limits are allowed themselves: 0.5 and 3.0 pass.
    if (!std::isfinite(layout.fontScale) || layout.fontScale < smallestFontScale ||
        layout.fontScale > largestFontScale)
        return QStringLiteral("a text scale of %1").arg(layout.fontScale);
    if (const auto problem = trackProblem(layout.columnWidthStars, "columns"))
        return problem;
    if (const auto problem = trackProblem(layout.rowHeightStars, "rows"))
        return problem;
    if (layout.widgets.size() > largestWidgetCount)
        return QStringLiteral("%1 widgets, more than %2").arg(layout.widgets.size()).arg(largestWidgetCount);
    const qsizetype columns = layout.columnWidthStars.size();
    const qsizetype rows = layout.rowHeightStars.size();
    for (const WidgetPlacement& p : layout.widgets) {
        if (!inGrid(p.row, p.rowSpan, rows) || !inGrid(p.col, p.colSpan, columns))
            return QStringLiteral("a widget at row %1, column %2 spanning %3 × %4 outside the %5 × %6 grid")
                .arg(p.row)
                .arg(p.col)
                .arg(p.rowSpan)
                .arg(p.colSpan)
                .arg(rows)
                .arg(columns);
        // Tested on both sides rather than through an absolute value, which the lowest int doesn't
        // have.
        if (p.stackOrder < -largestStackOrder || p.stackOrder > largestStackOrder)
            return QStringLiteral("a stack order of %1").arg(p.stackOrder);
        if (!std::isfinite(p.stackHeightStar) || p.stackHeightStar <= 0 || p.stackHeightStar > largestStar)
            return QStringLiteral("a stack height of %1").arg(p.stackHeightStar);
    }
    // An entry with null settings or no column widths has nothing to measure. The key isn't
    // compared with the widgets' ids.
    for (const auto& [key, settings] : layout.widgetSettings) {
        if (!settings || !settings->tableColumnWidths)
            continue;
        if (settings->tableColumnWidths->size() > largestTableGroupCount)
            return QStringLiteral("%1 table groups in one widget").arg(settings->tableColumnWidths->size());
        // Only the number of widths is limited; their texts aren't read.
        for (const auto& [group, widths] : *settings->tableColumnWidths)
            if (widths.size() > largestTableColumnCount)
                return QStringLiteral("%1 column widths in one table").arg(widths.size());
    }
    return std::nullopt;
}

} // namespace nv
