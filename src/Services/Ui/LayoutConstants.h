#pragma once

#include "Models/Ui/ResourceDictionary.h"

namespace nv::ui {

/// Sizes the widget layouts derive from the theme in force.
class LayoutConstants {
public:
    /// The width at which the dasa tables switch their column layout: the theme's dense text size
    /// "NvFontSizeDense" × 16.2 + 44, to the nearest whole pixel (ties to even), or 319 when the
    /// applied resources have no such number. Read anew each time, so it follows every theme and text
    /// scale.
    [[nodiscard]] static int dasaWidthThreshold();
    [[nodiscard]] static int dasaWidthThreshold(const ResourceDictionary& resources);
};

} // namespace nv::ui
