/*
 * Paints one of two simplified flags from filled rectangles, scaled to the given area, then a thin
 * grey frame over the edges. The painter's state is saved and restored around the drawing.
 */
#include "Controls/Marriage/TraditionFlagPainter.h"

#include <QPainter>

namespace nv::ui {

namespace {
const QColor gold(0xFF, 0xBE, 0x29);
const QColor green(0x00, 0x5F, 0x56);
const QColor orange(0xFF, 0x7A, 0x00);
const QColor maroon(0x8D, 0x15, 0x3A);
const QColor saffron(0xFF, 0x99, 0x33);
const QColor indiaGreen(0x13, 0x88, 0x08);
const QColor navy(0x00, 0x00, 0x80);
const QColor frame(0x6B, 0x72, 0x80);
} // namespace

void TraditionFlagPainter::paint(QPainter& painter, const QRectF& area, KutaTradition tradition) {
    const qreal w = area.width();
    const qreal h = area.height();
    if (w <= 0 || h <= 0)
        return;
    painter.save();
    painter.translate(area.topLeft());
    painter.setPen(Qt::NoPen);
    if (tradition == KutaTradition::Indian) {
        // The white fill covers everything first; the two coloured thirds leave its middle band
        // showing.
        painter.fillRect(QRectF(0, 0, w, h), Qt::white);
        painter.fillRect(QRectF(0, 0, w, h / 3), saffron);
        painter.fillRect(QRectF(0, 2 * h / 3, w, h / 3), indiaGreen);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(navy, 0.9));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(w / 2, h / 2), h / 8, h / 8);
        // Smoothing serves the circle alone and is off again before the frame is drawn.
        painter.setRenderHint(QPainter::Antialiasing, false);
    } else {
        // Border and gaps are one unit of w / 21. The panels span 1 to 3.6, 3.6 to 6.2 and 7.2 to
        // 20 units, leaving gold around them.
        const qreal u = w / 21;
        painter.fillRect(QRectF(0, 0, w, h), gold);
        painter.fillRect(QRectF(u, u, 2.6 * u, h - 2 * u), green);
        painter.fillRect(QRectF(3.6 * u, u, 2.6 * u, h - 2 * u), orange);
        painter.fillRect(QRectF(7.2 * u, u, w - 8.2 * u, h - 2 * u), maroon);
    }
    painter.setPen(QPen(frame, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, w, h));
    painter.restore();
}

} // namespace nv::ui
