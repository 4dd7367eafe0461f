#pragma once

#include <QColor>
#include <QPixmap>

namespace nv::ui {

/// The stroked icons of the eleven horoscope tabs, drawn on a 24 by 24 canvas in any colour.
class HoroscopeTabIcons {
public:
    /// Icon of tab `index` (0 to 10), `size` pixels square; an empty pixmap outside the range.
    [[nodiscard]] static QPixmap pixmap(int index, const QColor& stroke, int size,
                                        qreal devicePixelRatio = 1.0);
    /// A whole 24 by 24 SVG icon drawn `size` pixels square; the other tab icon sets draw through it too.
    [[nodiscard]] static QPixmap render(const QString& svg, int size, qreal devicePixelRatio = 1.0);
};

} // namespace nv::ui
