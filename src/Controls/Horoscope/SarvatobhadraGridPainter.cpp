#include "Controls/Horoscope/SarvatobhadraGridPainter.h"

#include "Services/Fonts/AppFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace nv::ui {

namespace {

constexpr double cellSize = SarvatobhadraGridPainter::gridSize / SarvatobhadraGridPainter::side;
constexpr double captionMargin = 2;
constexpr double planetsBottomMargin = 1;
const QColor planetsInk(0xFF, 0x00, 0x00);

QFont fontFor(const QFont& base, const QString& text, double pixels, QFont::Weight weight) {
    QFont font = AppFonts::forText(base, text);
    font.setPixelSize(std::max(1, qRound(pixels)));
    font.setWeight(weight);
    return font;
}

} // namespace

QRectF SarvatobhadraGridPainter::viewBox(const QRectF& bounds) {
    const double size = std::min(bounds.width(), bounds.height());
    return {bounds.center().x() - size / 2, bounds.center().y() - size / 2, size, size};
}

std::optional<QPoint> SarvatobhadraGridPainter::cellAt(const QRectF& bounds, const QPointF& point) {
    const QRectF box = viewBox(bounds);
    if (box.isEmpty() || !box.contains(point))
        return std::nullopt;
    const double step = box.width() / side;
    const int column = std::clamp(int((point.x() - box.left()) / step), 0, side - 1);
    const int row = std::clamp(int((point.y() - box.top()) / step), 0, side - 1);
    return QPoint(column, row);
}

void SarvatobhadraGridPainter::paint(QPainter& painter, const QRectF& bounds,
                                     const QList<SarvatobhadraCellLook>& cells,
                                     const SarvatobhadraGridStyle& style) {
    const QRectF box = viewBox(bounds);
    if (box.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.translate(box.topLeft());
    painter.scale(box.width() / gridSize, box.height() / gridSize);

    const QFont base = style.fontFamily.isEmpty() ? AppFonts::font(QGuiApplication::font().family())
                                                  : AppFonts::font(style.fontFamily);
    const QPen border(style.border, 0.5);
    for (int index = 0; index < side * side; ++index) {
        const QRectF cell((index % side) * cellSize, (index / side) * cellSize, cellSize, cellSize);
        const SarvatobhadraCellLook look = cells.value(index);
        if (look.background)
            painter.fillRect(cell, *look.background);
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);

        // The bodies' line sits at the bottom; the caption is centred in what is left above it.
        double planetsHeight = 0;
        if (!look.planets.isEmpty()) {
            const QFont font = fontFor(base, look.planets, style.planetsSize, QFont::Bold);
            const QFontMetricsF metrics(font);
            planetsHeight = metrics.height() + planetsBottomMargin;
            painter.setFont(font);
            painter.setPen(planetsInk);
            painter.drawText(cell.adjusted(0, 0, 0, -planetsBottomMargin),
                             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, look.planets);
        }
        if (!look.caption.isEmpty() && look.foreground) {
            painter.setFont(fontFor(base, look.caption, look.fontSize, QFont::DemiBold));
            painter.setPen(*look.foreground);
            const QRectF room =
                cell.adjusted(captionMargin, captionMargin, -captionMargin, -captionMargin - planetsHeight);
            painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, look.caption);
        }
    }
    painter.restore();
}

} // namespace nv::ui
