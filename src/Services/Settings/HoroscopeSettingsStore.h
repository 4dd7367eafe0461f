#pragma once

#include "Models/Settings/HoroscopeSettings.h"

#include <QString>

#include <optional>

namespace nv {

/// The user's horoscope settings in "horoscope-settings.json". Every instance shares one process-wide
/// cache, read from the file on first use and replaced by each save; callers always get their own copy.
/// Any thread may load while another saves.
class HoroscopeSettingsStore {
public:
    /// A copy of the current settings. Never fails: a missing file or one holding null gives the
    /// defaults without creating a file; a file that cannot be read or decoded is kept aside (".bad",
    /// one warning) so that the next save cannot destroy it, and the defaults are used.
    HoroscopeSettings load() const;
    /// Makes a copy of `settings` current, then writes it atomically. Returns the error of writing, or
    /// none; the new settings stay in force for this run even when the file could not be written.
    [[nodiscard]] std::optional<QString> save(const HoroscopeSettings& settings) const;
    /// Reads a settings file the user chose; neither the cache nor the settings file changes. Throws
    /// SettingsFileError when the file is missing, holds null or cannot be opened, JsonError when it is
    /// malformed.
    HoroscopeSettings import(const QString& path) const;

    static QString getSettingsPath();
    /// None when there is no file at `path` or it holds null. Throws as import does.
    static std::optional<HoroscopeSettings> loadFromPath(const QString& path);
    /// Writes atomically, creating missing folders (also the settings dialog's export). Returns the
    /// error text, or none.
    [[nodiscard]] static std::optional<QString> saveToPath(const HoroscopeSettings& settings,
                                                           const QString& path);
    /// The settings file's content, or none when it is missing, null or unusable (then kept aside).
    static std::optional<HoroscopeSettings> loadFromDisk();

    /// Forgets the cache, so the next load reads the file again. For tests.
    static void resetCache();
};

} // namespace nv
