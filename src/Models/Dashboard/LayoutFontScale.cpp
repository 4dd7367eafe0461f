#include "Models/Dashboard/LayoutFontScale.h"

namespace nv {

double fontScaleValue(LayoutFontScale step) {
    switch (step) {
    case LayoutFontScale::ExtraSmall:
        return 0.9;
    case LayoutFontScale::Small:
        return 1.0;
    case LayoutFontScale::Medium:
        return 1.15;
    case LayoutFontScale::Large:
        return 1.3;
    case LayoutFontScale::ExtraLarge:
        return 1.5;
    }
    return 1.0;
}

LayoutFontScale fontScaleFromValue(double value) {
    // Each bound belongs to the smaller step; not a number falls through to the largest.
    if (value <= 0.95)
        return LayoutFontScale::ExtraSmall;
    if (value <= 1.07)
        return LayoutFontScale::Small;
    if (value <= 1.22)
        return LayoutFontScale::Medium;
    if (value <= 1.4)
        return LayoutFontScale::Large;
    return LayoutFontScale::ExtraLarge;
}

} // namespace nv
