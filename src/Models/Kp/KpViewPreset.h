#pragma once

namespace nv {

/// The layouts the KP toolbar offers besides the saved one.
enum class KpViewPreset { Main = 0, Chart = 1, Tables = 2, Significators = 3 };

} // namespace nv
