#include "Controls/Horoscope/GraphPainter.h"

#include "Controls/Horoscope/PaintConventions.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nv::ui {

QList<QLineF> GraphPainter::gridLines(const QRectF& bounds, int xSegments, int ySegments) {
    QList<QLineF> lines;
    const double w = bounds.width();
    const double h = bounds.height();
    for (int j = 1; j < xSegments; ++j) {
        const double x = bounds.left() + w / xSegments * j;
        lines.append(QLineF(x, bounds.top(), x, bounds.top() + h));
    }
    for (int i = 1; i < ySegments; ++i) {
        const double y = bounds.top() + h / ySegments * i;
        lines.append(QLineF(bounds.left(), y, bounds.left() + w, y));
    }
    return lines;
}

std::optional<GraphPainter::TimeRange> GraphPainter::timeRange(const QList<GraphSeries>& series) {
    bool any = false;
    double first = 0;
    double last = 0;
    for (const GraphSeries& s : series) {
        for (const GraphPoint& p : s.points) {
            first = any ? std::min(first, p.julianDate) : p.julianDate;
            last = any ? std::max(last, p.julianDate) : p.julianDate;
            any = true;
        }
    }
    if (!any)
        return std::nullopt;
    const double span = last - first;
    return TimeRange{first, span > 0 ? span : 1.0};
}

QList<QLineF> GraphPainter::segments(const GraphSeries& series, const QRectF& bounds,
                                     const TimeRange& range) {
    QList<QLineF> lines;
    if (series.points.size() < 2)
        return lines;
    const double w = bounds.width();
    const double h = bounds.height();
    const double jump = 0.8 * h;
    lines.reserve(series.points.size() - 1);
    QPointF previous;
    bool first = true;
    for (const GraphPoint& p : series.points) {
        const QPointF at(bounds.left() + (p.julianDate - range.start) / range.span * w,
                         bounds.top() + h - p.longitude / 360.0 * h);
        // A jump of most of the height is a wrap through 0°, not a movement: it is left out.
        if (!first && std::abs(at.y() - previous.y()) < jump)
            lines.append(QLineF(previous, at));
        previous = at;
        first = false;
    }
    return lines;
}

void GraphPainter::paint(QPainter& painter, const QRectF& bounds, const GraphDrawing& drawing) {
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (drawing.background)
        painter.fillRect(bounds, *drawing.background);

    QBrush grid = drawing.grid;
    if (grid.style() == Qt::SolidPattern) {
        QColor c = grid.color();
        c.setAlphaF(c.alphaF() * 0.3f);
        grid = QBrush(c);
    }
    painter.setPen(PaintConventions::flatPen(grid, 0.5));
    painter.drawLines(gridLines(bounds, drawing.xSegments, drawing.ySegments));

    if (const std::optional<TimeRange> range = timeRange(drawing.series)) {
        for (const GraphSeries& series : drawing.series) {
            if (series.points.size() < 2)
                continue;
            painter.setPen(PaintConventions::flatPen(series.color, 1.5));
            painter.drawLines(segments(series, bounds, *range));
        }
    }
    painter.restore();
}

} // namespace nv::ui
