#include "ViewModels/Horoscope/ChartDisplayRules.h"

#include "Services/Ui/UiThemeManager.h"

#include <QColor>
#include <QLocale>

namespace nv::ui {

QString ChartDisplayRules::initialOf(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    return QLocale::c().toUpper(trimmed.left(1));
}

void ChartDisplayRules::resolveChartInk(const DisplayChartSettings& display, QBrush& foreground,
                                        QBrush& line) {
    const ChartColorDefaults defaults = UiThemeManager::getChartDefaults(UiThemeManager::current().id);
    const auto brushOf = [](const QString& colorText, QBrush& brush) {
        const QColor color(colorText);
        if (color.isValid())
            brush = QBrush(color);
    };
    brushOf(UiThemeManager::resolveChartColor(display.colorsAndFonts.textColor, defaults.textColor),
            foreground);
    brushOf(UiThemeManager::resolveChartColor(display.colorsAndFonts.lineColor, defaults.textColor), line);
}

} // namespace nv::ui
