#pragma once

namespace nv {

/// The four traditional ways of drawing a rasi chart. The two Sun styles and Bringu rotate with the
/// first sign; only Guru keeps every sign in a fixed cell.
enum class NatalChartStyle { SunIrregular = 0, SunRegular = 1, Guru = 2, Bringu = 3 };

/// A stored style number as a style; a number outside the four draws the first.
inline NatalChartStyle natalChartStyleOf(int value) {
    return value >= 0 && value <= 3 ? static_cast<NatalChartStyle>(value) : NatalChartStyle::SunIrregular;
}

} // namespace nv
