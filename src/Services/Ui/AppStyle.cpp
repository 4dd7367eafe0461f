/*
 * Draws Fusion's widgets with two changes: item text takes the font that AppFonts picks for it,
 * and check box and radio indicators are painted here from palette colours. drawPrimitive()
 * diverts those two indicators to the free functions, which share one rule for the outline colour
 * and one for the square; other primitives go on to Fusion. Painter state changed on the way is
 * saved and restored, as the same painter may go on to draw other parts.
 */
#include "Services/Ui/AppStyle.h"

#include "Services/Fonts/AppFonts.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace nv::ui {

namespace {

// Fusion outlines radio buttons and check boxes in a shade of the window colour, which no theme's
// background shows: the outline takes the border colour (the palette's Dark role) as the fields do, and a
// marked or hovered one the accent, which also fills the mark.
QColor outlineOf(const QStyleOption& option, bool marked) {
    const QPalette& palette = option.palette;
    // Disabled comes first, so a marked or hovered but disabled indicator shows no accent.
    if (!(option.state & QStyle::State_Enabled))
        return palette.color(QPalette::Disabled, QPalette::Text);
    return marked || (option.state & QStyle::State_MouseOver) ? palette.color(QPalette::Highlight)
                                                              : palette.color(QPalette::Dark);
}

// The indicator's square, a pixel inside its rectangle on each side so the outline's pen is not cut.
QRectF indicatorSquare(const QStyleOption& option) {
    // A 16 x 16 rectangle gives a side of 14, from 1 to 15; half of the 1.5 pen, 0.75, then stays
    // within the spare pixel.
    const qreal side = std::min(option.rect.width(), option.rect.height()) - 2.0;
    QRectF square(QPointF(0, 0), QSizeF(side, side));
    // Centred through QRectF, as QRect::center() rounds to whole pixels and would shift the
    // square.
    square.moveCenter(QRectF(option.rect).center());
    return square;
}

void drawRadioIndicator(const QStyleOption& option, QPainter* painter) {
    const bool checked = option.state & QStyle::State_On;
    const QColor outline = outlineOf(option, checked);
    const QRectF circle = indicatorSquare(option);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(outline, 1.5));
    painter->setBrush(option.palette.color(QPalette::Base));
    painter->drawEllipse(circle);
    if (checked) {
        const qreal dot = circle.width() * 0.5;
        QRectF centre(QPointF(0, 0), QSizeF(dot, dot));
        centre.moveCenter(circle.center());
        painter->setPen(Qt::NoPen);
        painter->setBrush(outline);
        painter->drawEllipse(centre);
    }
    painter->restore();
}

void drawCheckIndicator(const QStyleOption& option, QPainter* painter) {
    // Partly checked counts as marked: the box is filled and gets a dash in place of the tick.
    const bool marked = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const QColor outline = outlineOf(option, marked);
    const QRectF box = indicatorSquare(option);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(outline, 1.5));
    painter->setBrush(marked ? outline : option.palette.color(QPalette::Base));
    painter->drawRoundedRect(box, 2.5, 2.5);
    if (marked) {
        // A 14 wide box gives a pen of 1.75; below 12 the floor of 1.5 takes over.
        QPen mark(option.palette.color(QPalette::HighlightedText), std::max(1.5, box.width() / 8.0));
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        painter->setPen(mark);
        painter->setBrush(Qt::NoBrush);
        // Maps fractions of the box to painter coordinates: in a box from 1 to 15, (0.25, 0.5) is
        // the point (4.5, 8).
        const auto at = [&box](qreal x, qreal y) {
            return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
        };
        if (option.state & QStyle::State_NoChange)
            painter->drawLine(at(0.25, 0.5), at(0.75, 0.5));
        else
            painter->drawPolyline(QPolygonF{at(0.22, 0.52), at(0.42, 0.72), at(0.78, 0.3)});
    }
    painter->restore();
}

} // namespace

// QProxyStyle takes ownership of the created style.
AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                            bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    const QFont font = AppFonts::forText(painter->font(), text);
    // Equal fonts need no save and restore; a different one is undone afterwards so that it does
    // not carry over to later text.
    if (font == painter->font()) {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    painter->save();
    painter->setFont(font);
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    painter->restore();
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    // Item views' check boxes come here too.
    if (element == PE_IndicatorCheckBox)
        drawCheckIndicator(*option, painter);
    else if (element == PE_IndicatorRadioButton)
        drawRadioIndicator(*option, painter);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace nv::ui
