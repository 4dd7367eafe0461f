#pragma once

#include <QColor>
#include <QList>

namespace nv {

/// Colour arithmetic for the themes: WCAG relative luminance and contrast, and tints mixed in sRGB.
class ContrastMath {
public:
    [[nodiscard]] static double luminance(const QColor& colour);
    /// The WCAG contrast ratio, at least 1 and symmetric.
    [[nodiscard]] static double ratio(const QColor& a, const QColor& b);
    /// `a` moved the fraction `t` towards `b`, per channel, always opaque.
    [[nodiscard]] static QColor mix(const QColor& a, const QColor& b, double t);
    /// The candidate that reads best on `background`; the earlier one wins a tie.
    [[nodiscard]] static QColor bestOn(const QColor& background, const QList<QColor>& candidates);
};

} // namespace nv
