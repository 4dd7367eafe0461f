#pragma once

#include "Models/Ui/ChartColorDefaults.h"
#include "Models/Ui/ResourceDictionary.h"
#include "Models/Ui/UiThemeDefinition.h"

#include <QBrush>
#include <QObject>

#include <optional>

class QApplication;

namespace nv::ui {

/// Raises themeApplied once after every apply, when all new resources are in place.
class ThemeEvents : public QObject {
    Q_OBJECT
signals:
    void themeApplied();
};

/// The one place that knows the program's colours and type sizes. Applying a theme fills the
/// application resources (Nv<Name>Color, Nv<Name>Brush, NvFontSize<Role>...), sets the application
/// palette and puts the generated style sheet on every top-level window (see WindowStyleSheet), so every
/// open window restyles at once.
class UiThemeManager {
public:
    static constexpr double minFontScale = 0.85;
    static constexpr double maxFontScale = 1.6;

    /// Night, Day, Parchment and High contrast, in that order.
    [[nodiscard]] static const QList<UiThemeDefinition>& themes();
    /// The theme with exactly this id (letter case counts), or null.
    [[nodiscard]] static const UiThemeDefinition* find(const QString& id);
    [[nodiscard]] static const UiThemeDefinition& current();
    [[nodiscard]] static double fontScale();
    /// The light or dark variant the applied theme asks of the toolkit's standard look.
    [[nodiscard]] static ToolkitVariant requestedVariant();

    /// Applies the theme of `id`, Night when the id is missing or unknown. An absent scale keeps the current
    /// one.
    static void apply(QApplication* application, const std::optional<QString>& id,
                      std::optional<double> fontScale = std::nullopt);
    static void applyTheme(QApplication* application, const UiThemeDefinition* theme,
                           std::optional<double> fontScale = std::nullopt);

    /// Every resource of `theme` at `fontScale`, detached from the application.
    [[nodiscard]] static ResourceDictionary buildResources(const UiThemeDefinition* theme, double fontScale);

    /// The application's theme resources as last applied.
    [[nodiscard]] static const ResourceDictionary& resources();
    [[nodiscard]] static QColor color(const QString& key);
    [[nodiscard]] static QBrush brush(const QString& key);
    [[nodiscard]] static double fontSize(const QString& key);
    /// The style sheet the last apply installed.
    [[nodiscard]] static const QString& styleSheet();

    [[nodiscard]] static ChartColorDefaults getChartDefaults(const std::optional<QString>& themeId);
    /// A stored chart colour, or the theme's default when the stored one is empty, black or a
    /// recognised default of any theme (so that it follows theme switches).
    [[nodiscard]] static QString resolveChartColor(const std::optional<QString>& value,
                                                   const QString& themeDefault);
    [[nodiscard]] static QBrush defaultChartInkBrush();
    [[nodiscard]] static QBrush defaultChartHighlightBrush();

    [[nodiscard]] static QColor buttonHoverTint(const ThemePalette& palette);
    [[nodiscard]] static QColor selectedRowTint(const ThemePalette& palette);

    static ThemeEvents& events();

    [[nodiscard]] static UiThemeDefinition createDarkTheme();
    [[nodiscard]] static UiThemeDefinition createLightTheme();
    [[nodiscard]] static UiThemeDefinition createParchmentTheme();
    [[nodiscard]] static UiThemeDefinition createHighContrastTheme();

private:
    static void addPalette(ResourceDictionary& r, const ThemePalette& p);
    static void addDerived(ResourceDictionary& r, const ThemePalette& p);
    static void addControlStates(ResourceDictionary& r, const ThemePalette& p);
    static void addTypography(ResourceDictionary& r, const ThemeTypography& t);
};

} // namespace nv::ui
