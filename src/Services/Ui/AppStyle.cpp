#include "Services/Ui/AppStyle.h"

#include "Services/Fonts/AppFonts.h"

#include <QPainter>
#include <QStyleOption>

#include <QStyleFactory>
#include <algorithm>

namespace nv::ui {

AppStyle::AppStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                            bool enabled, const QString& text, QPalette::ColorRole textRole) const {
    const QFont font = AppFonts::forText(painter->font(), text);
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
    if (element == PE_IndicatorCheckBox) {
        drawCheckIndicator(option, painter);
        return;
    }
    if (element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Fusion rings a radio button in a shade of the window colour, which no theme's background shows: the
    // ring takes the border colour (the palette's Dark role) as the fields do, and a checked choice the
    // accent with a filled dot.
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    const bool checked = option->state & State_On;
    const bool hovered = enabled && (option->state & State_MouseOver);
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor ring = !enabled             ? palette.color(QPalette::Disabled, QPalette::Text)
                        : checked || hovered ? accent
                                             : palette.color(QPalette::Dark);
    const qreal side = std::min(option->rect.width(), option->rect.height()) - 2.0;
    const QRectF circle(QPointF(0, 0), QSizeF(side, side));
    const QPointF centre = QRectF(option->rect).center();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(ring, 1.5));
    painter->setBrush(palette.color(QPalette::Base));
    painter->drawEllipse(circle.translated(centre - circle.center()));
    if (checked) {
        const qreal dot = side * 0.5;
        painter->setPen(Qt::NoPen);
        painter->setBrush(ring);
        painter->drawEllipse(QRectF(centre.x() - dot / 2, centre.y() - dot / 2, dot, dot));
    }
    painter->restore();
}

void AppStyle::drawCheckIndicator(const QStyleOption* option, QPainter* painter) {
    // The same fault as the radio ring, the same colours: an unchecked box in the border colour, a checked
    // or partly checked one filled with the accent and marked in the accent's text colour. Item views'
    // check boxes come here too.
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    const bool marked = option->state & (State_On | State_NoChange);
    const bool hovered = enabled && (option->state & State_MouseOver);
    const QColor accent =
        enabled ? palette.color(QPalette::Highlight) : palette.color(QPalette::Disabled, QPalette::Text);
    const QColor ring = !enabled            ? palette.color(QPalette::Disabled, QPalette::Text)
                        : marked || hovered ? accent
                                            : palette.color(QPalette::Dark);
    const qreal side = std::min(option->rect.width(), option->rect.height()) - 2.0;
    QRectF box(QPointF(0, 0), QSizeF(side, side));
    box.moveCenter(QRectF(option->rect).center());

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(ring, 1.5));
    painter->setBrush(marked ? accent : palette.color(QPalette::Base));
    painter->drawRoundedRect(box, 2.5, 2.5);
    if (marked) {
        QPen mark(palette.color(QPalette::HighlightedText), std::max(1.5, side / 8.0));
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        painter->setPen(mark);
        painter->setBrush(Qt::NoBrush);
        const auto at = [&box](qreal x, qreal y) {
            return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
        };
        if (option->state & State_NoChange)
            painter->drawLine(at(0.25, 0.5), at(0.75, 0.5));
        else
            painter->drawPolyline(QPolygonF{at(0.22, 0.52), at(0.42, 0.72), at(0.78, 0.3)});
    }
    painter->restore();
}

} // namespace nv::ui
