/*
 * Colours are first converted to RGB; `luminance` weighs the linearised channels, `ratio` compares
 * two luminances and `bestOn` ranks candidates by `ratio`, while `mix` works on the stored channel
 * values without linearising them.
 */
#include "Core/Color/ContrastMath.h"

#include <algorithm>
#include <cmath>

namespace nv {

namespace {
double linear(int channel) {
    const double x = channel / 255.0;
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

int mixChannel(int a, int b, double t) {
    // std::nearbyint rounds halves to even under the default rounding mode, so 127.5 gives 128.
    const double value = a + (b - a) * t;
    // The mask keeps the low byte, so a `t` outside 0 to 1 wraps instead of clamping: 260 becomes
    // 4.
    return static_cast<int>(static_cast<long long>(std::nearbyint(value)) & 0xFF);
}
} // namespace

double ContrastMath::luminance(const QColor& colour) {
    const QColor c = colour.toRgb();
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double ContrastMath::ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Putting the lighter colour on top makes the order of arguments irrelevant; white against
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ContrastMath::mix(const QColor& a, const QColor& b, double t) {
    const QColor ca = a.toRgb();
    const QColor cb = b.toRgb();
    return QColor(mixChannel(ca.red(), cb.red(), t), mixChannel(ca.green(), cb.green(), t),
                  mixChannel(ca.blue(), cb.blue(), t), 255);
}

QColor ContrastMath::bestOn(const QColor& background, const QList<QColor>& candidates) {
    QColor best;
    // Below every possible ratio, so the first candidate is always taken; an empty list returns an
    // invalid QColor.
    double bestRatio = -1;
    for (const QColor& candidate : candidates) {
        const double r = ratio(background, candidate);
        if (r > bestRatio) {
            best = candidate;
            bestRatio = r;
        }
    }
    return best;
}

} // namespace nv
