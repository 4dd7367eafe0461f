#pragma once

#include "Models/Dashboard/DashboardLayoutSettings.h"

#include <QString>

#include <optional>

namespace nv {

/// How large a dashboard layout can sanely be. A layout file is checked against these bounds before
/// anything is built from it: a damaged or hand-edited file with thousands of tracks, a widget far
/// outside the grid or a span that overflows would otherwise make the surface walk billions of cells
/// at every start. The edit operations stop at the same bounds, so a layout the user makes always
/// loads back.
struct DashboardLayoutBounds {
    /// Columns, and rows: far more than a screen shows at their minimum sizes (80 and 60 pixels).
    static constexpr int largestTrackCount = 24;
    static constexpr int largestWidgetCount = 64;
    /// A star is a share; the surface stores pixel sizes there, never near this.
    static constexpr double largestStar = 1e6;
    static constexpr int largestStackOrder = 1'000'000;
    static constexpr double smallestFontScale = 0.5;
    static constexpr double largestFontScale = 3.0;
    /// Table groups of one widget, and column widths of one group.
    static constexpr int largestTableGroupCount = 16;
    static constexpr int largestTableColumnCount = 64;

    /// Why `layout` is out of bounds, for the warning of a file kept aside; none when it is within.
    [[nodiscard]] static std::optional<QString> problem(const DashboardLayoutSettings& layout);
};

} // namespace nv
