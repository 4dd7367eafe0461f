/*
 * Keeps the user interface preferences in a JSON file, with the path worked out at each call.
 * Reading falls back to defaults and reports no error to the caller, while writing returns an
 * error text.
 */
#include "Services/Localization/UiPreferencesStore.h"

#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/NvJsonContext.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/UserDataFolder.h"

#include <QFile>
#include <QFileInfo>

namespace nv {

UiPreferencesStore::UiPreferencesStore(std::optional<QString> path)
    : m_path(std::move(path)) {}

QString UiPreferencesStore::getPreferencesPath() {
    return UserDataFolder::filePath(QStringLiteral("ui-preferences.json"));
}

QString UiPreferencesStore::path() const {
    return m_path ? *m_path : getPreferencesPath();
}

UiPreferences UiPreferencesStore::load() const {
    const auto read = PerUserFile::readJson<UiPreferences, NvJsonContext>(path());
    if (!read)
        return {};
    // A member given as null reads as empty; the stored language and theme are then the defaults.
    UiPreferences preferences = *read;
    // The replacement is made member by member: an empty language becomes "en" while a stored
    // theme is kept. The font scale passes through as read, since none is a valid value for it.
    const UiPreferences defaults;
    if (preferences.language.isEmpty())
        preferences.language = defaults.language;
    if (preferences.theme.isEmpty())
        preferences.theme = defaults.theme;
    return preferences;
}

std::optional<QString> UiPreferencesStore::save(const UiPreferences& preferences) const {
    return PerUserFile::writeJson<NvJsonContext>(path(), preferences, QStringLiteral("The UI preferences"));
}

// A missing file loads as defaults, so the first update writes a full record. The record is saved
// even when `change` is empty or alters nothing.
std::optional<QString> UiPreferencesStore::update(const std::function<void(UiPreferences&)>& change) const {
    UiPreferences preferences = load();
    if (change)
        change(preferences);
    return save(preferences);
}

} // namespace nv
