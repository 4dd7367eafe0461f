#pragma once

#include "Models/Graphs/GraphSeries.h"

#include <QBrush>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <optional>

class QPainter;

namespace nv::ui {

/// What one transit graph draw needs, with its brushes resolved by the host.
struct GraphDrawing {
    QList<GraphSeries> series;
    int xSegments = 50;
    int ySegments = 36;
    /// The grid's brush before its 30 % opacity.
    QBrush grid = QColor(0x80, 0x80, 0x80);
    std::optional<QBrush> background;
};

/// Draws the transit graph (longitude 0 to 360 upwards against time rightwards, over a grid) onto any paint
/// device. A line is broken where a body's longitude wraps, so no stroke crosses the height.
class GraphPainter {
public:
    struct TimeRange {
        double start = 0;
        double span = 1;
    };

    static void paint(QPainter& painter, const QRectF& bounds, const GraphDrawing& drawing);

    /// The inner grid lines: the vertical ones left to right, then the horizontal ones top to bottom.
    [[nodiscard]] static QList<QLineF> gridLines(const QRectF& bounds, int xSegments, int ySegments);
    /// The dates covered by every point of every series; none when no series has a point.
    [[nodiscard]] static std::optional<TimeRange> timeRange(const QList<GraphSeries>& series);
    /// The lines of one series as runs of two or more points, broken where the longitude wraps.
    [[nodiscard]] static QList<QPolygonF> runs(const GraphSeries& series, const QRectF& bounds,
                                               const TimeRange& range);

private:
    /// The inner grid lines at 30 % of the grid colour.
    static void paintGrid(QPainter& painter, const QRectF& bounds, const GraphDrawing& drawing);
};

} // namespace nv::ui
