/*
 * Turns stored colour texts and the current theme's defaults into brushes, and a chart name into a
 * one-letter mark. Nothing is cached: the theme is read again on each call, so callers must ask
 * again after a theme change.
 */
#include "ViewModels/Horoscope/ChartDisplayRules.h"

#include "Services/Ui/UiThemeManager.h"

#include <QColor>
#include <QLocale>

namespace nv::ui {

QString ChartDisplayRules::initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    // The text is trimmed first, so "  ravi" gives "R" and not a blank.
    return QLocale::c().toUpper(trimmed.left(1));
}

void ChartDisplayRules::resolveChartInk(const DisplayChartSettings& display, QBrush& foreground,
                                        QBrush& line) {
    const ChartColorDefaults defaults = UiThemeManager::getChartDefaults(UiThemeManager::current().id);
    // Writes through the reference only when the text parses, so the caller's brush must already
    // hold a usable value.
    const auto brushOf = [](const QString& colorText, QBrush& brush) {
        const QColor color(colorText);
        if (color.isValid())
            brush = QBrush(color);
    };
    brushOf(UiThemeManager::resolveChartColor(display.colorsAndFonts.textColor, defaults.textColor),
            foreground);
    brushOf(UiThemeManager::resolveChartColor(display.colorsAndFonts.lineColor, defaults.textColor), line);
}

QBrush ChartDisplayRules::resolveBrush(const std::optional<QString>& colour, const QString& fallback) {
    const QColor color(UiThemeManager::resolveChartColor(colour, fallback));
    return color.isValid() ? QBrush(color) : UiThemeManager::defaultChartInkBrush();
}

ChartBrushes ChartDisplayRules::chartBrushes(const DisplayChartSettings& display) {
    const ChartColorDefaults defaults = UiThemeManager::getChartDefaults(UiThemeManager::current().id);
    // The line's fallback is the text colour, so both inks match when neither is set by the user.
    return {resolveBrush(display.colorsAndFonts.textColor, defaults.textColor),
            resolveBrush(display.colorsAndFonts.lineColor, defaults.textColor),
            resolveBrush(QString(), defaults.highlightColor)};
}

} // namespace nv::ui
