/*
 * Draws a nine-by-nine grid in fixed 800-unit coordinates and maps points back to its cells.
 * Drawing and hit-testing both start from the same centred square, so they agree at any size. A
 * draw scales the painter to that square, then goes through the cells in row-major order, taking
 * its fonts from a cache that lives for that one draw.
 */
#include "Controls/Horoscope/SarvatobhadraGridPainter.h"

#include "Services/Fonts/AppFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace nv::ui {

namespace {

constexpr double cellSize = SarvatobhadraGridPainter::gridSize / SarvatobhadraGridPainter::side;
constexpr double captionMargin = 2;
constexpr double planetsBottomMargin = 1;
const QColor planetsInk(0xFF, 0x00, 0x00);

/// The few faces a grid draws with, each made once per draw: captions come in three sizes.
class Fonts {
public:
    explicit Fonts(QFont base)
        : m_base(std::move(base)) {}

    // The key packs size, script and weight into one int: 14 pixels, Sinhala, weight 600 gives (14
    // * 2 + 1) * 1000 + 600 = 29600. Weights must stay below 1000 or keys would collide. The
    // reference points into the hash, so use it before the next call, whose insert may move the
    // entries.
    const QFont& forText(const QString& text, double pixels, QFont::Weight weight) {
        const int size = std::max(1, qRound(pixels));
        const bool sinhala = AppFonts::hasSinhala(text);
        const int key = (size * 2 + (sinhala ? 1 : 0)) * 1000 + int(weight);
        auto found = m_fonts.find(key);
        if (found == m_fonts.end()) {
            QFont font = AppFonts::forText(m_base, text);
            font.setPixelSize(size);
            font.setWeight(weight);
            found = m_fonts.insert(key, font);
        }
        return *found;
    }

private:
    QFont m_base;
    QHash<int, QFont> m_fonts;
};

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
    // contains() accepts the far edges, where the division gives 9: in a 900-wide box, x = 900
    // over a step of 100. The clamp puts such a point in the last cell, 8.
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
    painter.setRenderHint(QPainter::Antialiasing, false); // the cells are axis-aligned rectangles
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Translating before scaling keeps the offset in the caller's units; from here on everything,
    // pen widths and font sizes included, is in grid units.
    painter.translate(box.topLeft());
    painter.scale(box.width() / gridSize, box.height() / gridSize);

    Fonts fonts(style.fontFamily.isEmpty() ? AppFonts::font(QGuiApplication::font().family())
                                           : AppFonts::font(style.fontFamily));
    const QPen border(style.border, 0.5);
    for (int index = 0; index < side * side; ++index) {
        const QRectF cell((index % side) * cellSize, (index / side) * cellSize, cellSize, cellSize);
        // value() yields a default look past the end of the list, so a short list still gets its
        // borders; index 11 is row 1, column 2.
        const SarvatobhadraCellLook look = cells.value(index);
        if (look.background)
            painter.fillRect(cell, *look.background);
        painter.setPen(border);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);

        // The bodies' line sits at the bottom; the caption is centred in what is left above it.
        double planetsHeight = 0;
        if (!look.planets.isEmpty()) {
            const QFont& font = fonts.forText(look.planets, style.planetsSize, QFont::Bold);
            planetsHeight = QFontMetricsF(font).height() + planetsBottomMargin;
            painter.setFont(font);
            painter.setPen(planetsInk);
            painter.drawText(cell.adjusted(0, 0, 0, -planetsBottomMargin),
                             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, look.planets);
        }
        if (!look.caption.isEmpty() && look.foreground) {
            painter.setFont(fonts.forText(look.caption, look.fontSize, QFont::DemiBold));
            painter.setPen(*look.foreground);
            const QRectF room =
                cell.adjusted(captionMargin, captionMargin, -captionMargin, -captionMargin - planetsHeight);
            painter.drawText(room, Qt::AlignCenter | Qt::TextWordWrap, look.caption);
        }
    }
    painter.restore();
}

} // namespace nv::ui
