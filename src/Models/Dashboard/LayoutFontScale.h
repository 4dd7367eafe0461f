#pragma once

namespace nv {

/// The five text-size steps of a dashboard, with the scale each applies.
enum class LayoutFontScale { ExtraSmall = 0, Small = 1, Medium = 2, Large = 3, ExtraLarge = 4 };

/// 0.9, 1.0, 1.15, 1.3 or 1.5.
[[nodiscard]] double fontScaleValue(LayoutFontScale step);
/// The step a stored or received scale stands for: up to 0.95 ExtraSmall, up to 1.07 Small, up to
/// 1.22 Medium, up to 1.4 Large, above that ExtraLarge.
[[nodiscard]] LayoutFontScale fontScaleFromValue(double value);

} // namespace nv
