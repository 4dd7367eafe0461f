#include "Views/Binding/ThemeBind.h"

#include "Services/Ui/UiThemeManager.h"

#include <QWidget>

namespace nv::ui {

void ThemeBind::onEveryTheme(QWidget* widget, std::function<void()> restyle) {
    restyle();
    QObject::connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, widget, std::move(restyle));
}

QString ThemeBind::colorText(const QString& brushKey) {
    return UiThemeManager::brush(brushKey).color().name(QColor::HexArgb);
}

void ThemeBind::text(QWidget* widget, const QString& fontSizeKey, const QString& brushKey, int weight) {
    if (!widget)
        return;
    onEveryTheme(widget, [widget, fontSizeKey, brushKey, weight] {
        QString sheet;
        if (!fontSizeKey.isEmpty())
            sheet += QStringLiteral("font-size: %1px;").arg(UiThemeManager::fontSize(fontSizeKey));
        if (!brushKey.isEmpty())
            sheet += QStringLiteral("color: %1;").arg(colorText(brushKey));
        if (weight > 0)
            sheet += QStringLiteral("font-weight: %1;").arg(weight);
        widget->setStyleSheet(sheet);
    });
}

void ThemeBind::background(QWidget* widget, const QString& brushKey, const QString& borderKey, int radius) {
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_StyledBackground, true);
    const QString selector = QStringLiteral("#") + widget->objectName();
    onEveryTheme(widget, [widget, selector, brushKey, borderKey, radius] {
        QString rule = QStringLiteral("background: %1;").arg(colorText(brushKey));
        if (!borderKey.isEmpty())
            rule += QStringLiteral("border: 1px solid %1;").arg(colorText(borderKey));
        if (radius > 0)
            rule += QStringLiteral("border-radius: %1px;").arg(radius);
        widget->setStyleSheet(selector + QStringLiteral(" { ") + rule + QStringLiteral(" }"));
    });
}

} // namespace nv::ui
