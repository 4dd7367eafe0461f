#pragma once

namespace nv {

/// The four traditional ways of drawing a rasi chart. The two Sun styles and Bringu rotate with the
/// first sign; only Guru keeps every sign in a fixed cell.
enum class NatalChartStyle { SunIrregular = 0, SunRegular = 1, Guru = 2, Bringu = 3 };

} // namespace nv
