/*
 * Draws the chart into the largest square that fits centred in the bounds and returns where
 * everything went. The square is a grid of four by four cells whose middle four stay open, which
 * leaves twelve border cells for the numbers. Grid, title and numbers use the same ink, and the
 * painter's state is restored at the end.
 */
#include "Controls/Horoscope/AshtakaVargaChartPainter.h"

#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/RasiChartGeometry.h"
#include "Services/Fonts/AppFonts.h"

#include <QPainter>

#include <algorithm>

namespace nv::ui {

AshtakaVargaChartLayout AshtakaVargaChartPainter::paint(QPainter& painter, const QRectF& bounds,
                                                        const std::optional<QList<int>>& points,
                                                        const std::optional<QString>& title,
                                                        const QBrush& ink) {
    AshtakaVargaChartLayout layout;
    const double side = std::min(bounds.width(), bounds.height());
    // Returns before painter.save, so nothing is drawn and the layout stays empty.
    if (side <= 0)
        return layout;
    const QPaintDevice* device = painter.device();
    // Bounds of 400 by 300 give a side of 300, a left margin of 50 and cells of 75.
    const double left = bounds.left() + (bounds.width() - side) / 2;
    const double top = bounds.top() + (bounds.height() - side) / 2;
    const double c = side / 4;
    layout.square = QRectF(left, top, side, side);

    painter.save();
    QPen pen(ink, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.square);
    const double right = left + side;
    const double bottom = top + side;
    // The lines at one and three quarters run right across; those at the half stop after one cell
    // at either edge, which keeps the middle open.
    painter.drawLine(QLineF(left, top + c, right, top + c));
    painter.drawLine(QLineF(left, top + 3 * c, right, top + 3 * c));
    painter.drawLine(QLineF(left, top + 2 * c, left + c, top + 2 * c));
    painter.drawLine(QLineF(left + 3 * c, top + 2 * c, right, top + 2 * c));
    painter.drawLine(QLineF(left + c, top, left + c, bottom));
    painter.drawLine(QLineF(left + 3 * c, top, left + 3 * c, bottom));
    painter.drawLine(QLineF(left + 2 * c, top, left + 2 * c, top + c));
    painter.drawLine(QLineF(left + 2 * c, top + 3 * c, left + 2 * c, bottom));

    const QFont base = AppFonts::font(AppFonts::uiFamily);
    if (title && !title->isEmpty()) {
        const QFont font = ChartText::sized(base, 14, 400, device);
        const ChartText::Extent e = ChartText::measure(font, *title, device);
        const QPointF at(left + side / 2 - e.width / 2, top + side / 2 - e.height / 2);
        ChartText::draw(painter, font, ink, at, *title, e);
        layout.title = QRectF(at, QSizeF(e.width, e.height));
    }

    // Fewer than twelve points draw no numbers at all; points after the twelfth are ignored.
    if (points && points->size() >= 12) {
        const QFont font = ChartText::sized(base, 16, 400, device);
        const ChartText::Measurer measure(font, device);
        for (int k = 1; k <= 12; ++k) {
            // Invariant digits whatever the language.
            const QString text = QString::number(points->at(k - 1));
            const ChartText::Extent e = measure(text);
            const QPoint cell = RasiChartGeometry::borderCell(k);
            // The cell's column and row are scaled by c, and half the text's size is taken off its
            // centre. With c at 75, column 1 is centred 112.5 from the left edge of the square.
            const QPointF at(left + cell.x() * c + c / 2 - e.width / 2,
                             top + cell.y() * c + c / 2 - e.height / 2);
            ChartText::draw(painter, font, ink, at, text, e);
            layout.numbers.append(QRectF(at, QSizeF(e.width, e.height)));
        }
    }
    painter.restore();
    return layout;
}

} // namespace nv::ui
