#include "Services/Ui/AppStyle.h"

#include "Services/Fonts/AppFonts.h"

#include <QPainter>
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

} // namespace nv::ui
