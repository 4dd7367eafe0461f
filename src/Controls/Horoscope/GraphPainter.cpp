#include "Controls/Horoscope/GraphPainter.h"

#include "Controls/Horoscope/PaintConventions.h"

#include <QImage>
#include <QPaintEngine>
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

QList<QPolygonF> GraphPainter::runs(const GraphSeries& series, const QRectF& bounds, const TimeRange& range) {
    QList<QPolygonF> runs;
    if (series.points.size() < 2)
        return runs;
    const double w = bounds.width();
    const double h = bounds.height();
    const double jump = 0.8 * h;
    QPolygonF run;
    // Points closer than a pixel to the last one kept change nothing visible and cost a stroke each: they
    // wait here, and only the last of them ends its run.
    std::optional<QPointF> waiting;
    const auto endRun = [&] {
        if (waiting)
            run.append(*waiting);
        if (run.size() > 1)
            runs.append(run);
        run.clear();
        waiting.reset();
    };
    std::optional<QPointF> previous;
    for (const GraphPoint& p : series.points) {
        const QPointF at(bounds.left() + (p.julianDate - range.start) / range.span * w,
                         bounds.top() + h - p.longitude / 360.0 * h);
        // A jump of most of the height is a wrap through 0°, not a movement: the line breaks there.
        if (previous && !(std::abs(at.y() - previous->y()) < jump))
            endRun();
        previous = at;
        if (run.isEmpty() || QLineF(run.last(), at).length() >= 1) {
            run.append(at);
            waiting.reset();
        } else {
            waiting = at;
        }
    }
    endRun();
    return runs;
}

void GraphPainter::paintGrid(QPainter& painter, const QRectF& bounds, const GraphDrawing& drawing) {
    const QList<QLineF> lines = gridLines(bounds, drawing.xSegments, drawing.ySegments);
    if (lines.isEmpty())
        return;
    QBrush grid = drawing.grid;
    qreal opacity = 1;
    if (grid.style() == Qt::SolidPattern) {
        QColor c = grid.color();
        opacity = c.alphaF() * 0.3;
        c.setAlphaF(1);
        grid = QBrush(c);
    }
    const auto stroke = [&](QPainter& p, QPointF offset) {
        p.setPen(PaintConventions::flatPen(grid, 0.5));
        for (const QLineF& line : lines)
            p.drawLine(line.translated(offset));
    };
    const qreal dpr = painter.device()->devicePixelRatioF();
    if (painter.paintEngine()->type() != QPaintEngine::Raster || !painter.transform().isIdentity()) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        stroke(painter, {});
        painter.restore();
        return;
    }
    // Qt's raster engine blends the partly covered pixels of a translucent thin stroke slowly; the grid is
    // drawn opaque on a layer that is then laid down at the grid's opacity in one pass. Where two lines
    // cross, their colour is not laid down twice.
    QImage layer((bounds.size() * dpr).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing, true);
        stroke(p, -bounds.topLeft());
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(bounds.topLeft(), layer);
    painter.restore();
}

void GraphPainter::paint(QPainter& painter, const QRectF& bounds, const GraphDrawing& drawing) {
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (drawing.background)
        painter.fillRect(bounds, *drawing.background);

    paintGrid(painter, bounds, drawing);

    if (const std::optional<TimeRange> range = timeRange(drawing.series)) {
        for (const GraphSeries& series : drawing.series) {
            if (series.points.size() < 2)
                continue;
            painter.setPen(PaintConventions::flatPen(series.color, 1.5));
            // Separate flat-capped strokes, as the series is defined point to point; Qt also strokes
            // them faster than one long polyline.
            QList<QLineF> lines;
            for (const QPolygonF& run : runs(series, bounds, *range))
                for (qsizetype i = 1; i < run.size(); ++i)
                    lines.append(QLineF(run[i - 1], run[i]));
            painter.drawLines(lines);
        }
    }
    painter.restore();
}

} // namespace nv::ui
