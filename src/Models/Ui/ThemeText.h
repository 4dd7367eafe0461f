#pragma once

#include <QColor>
#include <QString>

namespace nv {

/// The printed form of values inside the theme records.
class ThemeText {
public:
    /// A named colour prints as its name ("Black"), any other as "#aarrggbb".
    [[nodiscard]] static QString colour(const QColor& colour);
    [[nodiscard]] static QString number(double value);
};

} // namespace nv
