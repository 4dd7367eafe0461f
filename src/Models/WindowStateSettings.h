#pragma once

#include "Core/Serialization/NvJsonContext.h"

#include <limits>

namespace nv {

/// The main window's position, size and maximized state between runs; the record of "window-state.json".
/// X and Y not a number mean that no position is stored.
struct WindowStateSettings {
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
    double width = 1180;
    double height = 760;
    bool isMaximized = false;
};

void describeJson(JsonTable<WindowStateSettings>& t, JsonIn<NvJsonContext>);

} // namespace nv
