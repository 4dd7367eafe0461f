#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace nv::ui {

/// Gives a widget a font size and text colour from the theme resources (NvFontSize<Role>,
/// Nv<Name>Brush), again after every theme apply, so text size and theme changes restyle it at once.
class ThemeBind {
public:
    /// `fontSizeKey` or `brushKey` empty: that part is left to the application style; `weight` 0: normal.
    static void text(QWidget* widget, const QString& fontSizeKey, const QString& brushKey, int weight = 0);
    /// Fills the widget's background with a theme brush (and an optional border brush), rounded by `radius`.
    static void background(QWidget* widget, const QString& brushKey, const QString& borderKey = {},
                           int radius = 0);
    /// Runs `restyle` now and again after every theme apply, for as long as the widget lives.
    static void onEveryTheme(QWidget* widget, std::function<void()> restyle);
    /// A theme brush's colour as a style-sheet colour text (#AARRGGBB).
    [[nodiscard]] static QString colorText(const QString& brushKey);
};

} // namespace nv::ui
