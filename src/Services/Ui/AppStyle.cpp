#include "Services/Ui/AppStyle.h"

#include "Services/Fonts/AppFonts.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>
#include <QStyleFactory>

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
    const QColor ring = !enabled ? palette.color(QPalette::Disabled, QPalette::Text)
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

} // namespace nv::ui
