#pragma once

#include <QColor>
#include <QPixmap>

namespace nv::ui {

/// The stroked icons of the four marriage tabs (Matching, Planets & Dasa, Sudarshana Chakra, Bhava
/// Analysis), drawn on a 24 by 24 canvas in any colour.
class MarriageTabIcons {
public:
    static constexpr int count = 4;
    /// Icon of tab `index` (0 to 3), `size` pixels square; an empty pixmap outside the range.
    [[nodiscard]] static QPixmap pixmap(int index, const QColor& stroke, int size, qreal devicePixelRatio = 1.0);
};

} // namespace nv::ui
