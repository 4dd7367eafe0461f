// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Models/WindowStateSettings.h"

namespace nv {

void describeJson(JsonTable<WindowStateSettings>& t, JsonIn<NvJsonContext>) {
    t.member("X", &WindowStateSettings::x);
    t.member("Y", &WindowStateSettings::y);
    t.member("Width", &WindowStateSettings::width);
    t.member("Height", &WindowStateSettings::height);
    t.member("IsMaximized", &WindowStateSettings::isMaximized);
}

} // namespace nv
