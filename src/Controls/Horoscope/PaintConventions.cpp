/*
 * Converts chart measures into values for Qt's pens and arcs, and centres single lines of text.
 * The 1/16 degree angle is built on the plain one, so the turning sense is set in one place. Only
 * the text routine touches a painter.
 */
#include "Controls/Horoscope/PaintConventions.h"

#include "Core/Painting/DashPattern.h"
#include "Core/Painting/PlacedTextLog.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace nv::ui {

QList<qreal> PaintConventions::dashInUnits(std::initializer_list<qreal> lengths, qreal penWidth) {
    return nv::dashInUnits(lengths, penWidth);
}

QList<qreal> PaintConventions::standardDash() {
    return {2.0, 2.0};
}

QList<qreal> PaintConventions::rayDash() {
    return {4.0, 3.0};
}

int PaintConventions::qtAngle16(qreal clockwiseDegrees) {
    // Rounds to the nearest sixteenth instead of truncating: 22.55 degrees gives -360.8 and so
    // -361, where a bare cast would give -360.
    return static_cast<int>(std::lround(qtAngle(clockwiseDegrees) * 16.0));
}

qreal PaintConventions::qtAngle(qreal clockwiseDegrees) {
    // With y pointing down Qt's positive angles turn counter-clockwise on screen.
    return -clockwiseDegrees;
}

QPen PaintConventions::flatPen(const QBrush& brush, qreal width) {
    QPen pen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

bool PaintConventions::isSet(const std::optional<QBrush>& brush) {
    return brush && brush->style() != Qt::NoBrush;
}

void PaintConventions::drawCentredText(QPainter& painter, const QFontMetricsF& metrics, const QString& text,
                                       QPointF centre) {
    const double w = metrics.horizontalAdvance(text);
    const QPointF topLeft(centre.x() - w / 2, centre.y() - metrics.height() / 2);
    // Drawing at a point takes the baseline, not the top: with centre y 100, height 20 and ascent
    // 16 the top is 90 and the baseline 106.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    if (PlacedTextLog::isOpen())
        PlacedTextLog::text(painter, text, QRectF(topLeft, QSizeF(w, metrics.height())),
                            QFontInfo(painter.font()).pixelSize());
}

} // namespace nv::ui
