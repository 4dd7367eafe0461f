#include "Views/Binding/ThemeBind.h"

#include "Services/Ui/AppStyleSheet.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/StyleClasses.h"

#include <QWidget>

#include <initializer_list>
#include <utility>

namespace nv::ui {

namespace {

// Names each value in its property when the window's sheet has a rule for all of them on this widget's class;
// otherwise clears them all and returns false, for the caller to give the widget a sheet of its own.
bool nameAll(QWidget* widget, const std::initializer_list<std::pair<const char*, QString>>& named) {
    bool ruled = true;
    for (const auto& [property, value] : named)
        ruled = ruled && (value.isEmpty() || AppStyleSheet::hasBoundRule(property, value, widget));
    for (const auto& [property, value] : named)
        widget->setProperty(property, !ruled || value.isEmpty() ? QVariant() : QVariant(value));
    if (ruled)
        StyleClasses::repolish(widget);
    return ruled;
}

// Re-applies `sheet()` after every theme apply, replacing the widget's sheet only when its text changed:
// a sheet without theme colours (a size or weight alone) is then parsed once.
void keepSheet(QWidget* widget, std::function<QString()> sheet) {
    ThemeBind::onEveryTheme(widget, [widget, sheet = std::move(sheet)] {
        const QString text = sheet();
        if (widget->styleSheet() != text)
            widget->setStyleSheet(text);
    });
}

} // namespace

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
    const QString weightText = weight > 0 ? QString::number(weight) : QString();
    // A sheet of its own would also reach the widgets inside (a combo box's list, a dialog's controls): the
    // window's rules serve the text controls that hold none, and a combo box's text size with its list's.
    if (nameAll(widget, {{AppStyleSheet::textSizeProperty, fontSizeKey},
                         {AppStyleSheet::textInkProperty, brushKey},
                         {AppStyleSheet::textWeightProperty, weightText}}))
        return;
    keepSheet(widget, [fontSizeKey, brushKey, weightText] {
        QString sheet;
        if (!fontSizeKey.isEmpty())
            sheet += QStringLiteral("font-size: %1px;").arg(UiThemeManager::fontSize(fontSizeKey));
        if (!brushKey.isEmpty())
            sheet += QStringLiteral("color: %1;").arg(colorText(brushKey));
        if (!weightText.isEmpty())
            sheet += QStringLiteral("font-weight: %1;").arg(weightText);
        return sheet;
    });
}

void ThemeBind::background(QWidget* widget, const QString& brushKey, const QString& borderKey, int radius) {
    if (!widget)
        return;
    widget->setAttribute(Qt::WA_StyledBackground, true);
    if (nameAll(widget, {{AppStyleSheet::fillProperty, brushKey},
                         {AppStyleSheet::edgeProperty, borderKey},
                         {AppStyleSheet::radiusProperty, radius > 0 ? QString::number(radius) : QString()}}))
        return;
    keepSheet(widget, [widget, brushKey, borderKey, radius] {
        QString rule = QStringLiteral("background: %1;").arg(colorText(brushKey));
        if (!borderKey.isEmpty())
            rule += QStringLiteral("border: 1px solid %1;").arg(colorText(borderKey));
        if (radius > 0)
            rule += QStringLiteral("border-radius: %1px;").arg(radius);
        return QStringLiteral("#") + widget->objectName() + QStringLiteral(" { ") + rule + QStringLiteral(" }");
    });
}

} // namespace nv::ui
