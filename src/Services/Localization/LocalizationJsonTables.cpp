// The JSON tables of this folder's types, compiled once here rather than in every file that
// reads or writes one of them (see Core/Serialization/JsonTable.h).

#include "Services/Localization/UiPreferences.h"

namespace nv {

void describeJson(JsonTable<UiPreferences>& t, JsonIn<NvJsonContext>) {
    t.member("Language", &UiPreferences::language);
    t.member("Theme", &UiPreferences::theme);
    t.member("FontScale", &UiPreferences::fontScale);
}

} // namespace nv
