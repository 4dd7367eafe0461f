#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class QLabel;

namespace nv::ui {

/// The program's stroked path icons (NvIconMoon, NvIconVenus, NvIconChevronDown, NvIconChevronUp),
/// drawn in a theme colour.
class AppIcons {
public:
    /// The SVG path data of an icon key; empty for an unknown key.
    [[nodiscard]] static QString pathData(const QString& key);
    /// The icon stretched uniformly into size x size units and stroked 2 units wide with round caps.
    [[nodiscard]] static QPixmap pixmap(const QString& key, const QColor& stroke, int size = 18,
                                        qreal devicePixelRatio = 1.0);
    /// The check mark of a menu entry that shows a state: the path "M0,5 L3,8 L10,0" stroked 2 wide in
    /// SystemControlForegroundBaseHighBrush.
    [[nodiscard]] static QPixmap tick();
    /// Shows the icon on `label` in the chip-icon look (secondary text colour), redrawn on every theme apply.
    static void bindChipIcon(QLabel* label, const QString& key);

private:
    static QPixmap draw(const QString& key, const QColor& stroke, int size, qreal devicePixelRatio);
};

} // namespace nv::ui
