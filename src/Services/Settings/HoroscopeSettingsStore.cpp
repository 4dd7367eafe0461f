#include "Services/Settings/HoroscopeSettingsStore.h"

#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/JsonError.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/SmallFile.h"
#include "Services/Files/UserDataFolder.h"
#include "Services/Settings/SettingsFileError.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <mutex>

namespace nv {

namespace {

// The cache is read by workers (divisional-table fetches) while the UI thread saves. `cacheMutex` guards
// only the pointer, so a load never waits for a file; `fileMutex` keeps the first read and the writes
// in order, so the file always ends with the settings that are current.
struct SharedCache {
    std::mutex cacheMutex;
    std::mutex fileMutex;
    std::shared_ptr<const HoroscopeSettings> settings;

    std::shared_ptr<const HoroscopeSettings> get() {
        std::lock_guard lock(cacheMutex);
        return settings;
    }
    void set(std::shared_ptr<const HoroscopeSettings> value) {
        std::lock_guard lock(cacheMutex);
        settings = std::move(value);
    }
};

SharedCache& sharedCache() {
    static SharedCache cache;
    return cache;
}

} // namespace

HoroscopeSettings HoroscopeSettingsStore::load() const {
    SharedCache& cache = sharedCache();
    if (auto current = cache.get())
        return *current;
    std::lock_guard fileLock(cache.fileMutex);
    // Another thread may have read the file, or saved, while this one waited.
    if (auto current = cache.get())
        return *current;
    // Nothing of an older program is taken over on this system: no registry to read.
    auto loaded = std::make_shared<const HoroscopeSettings>(loadFromDisk().value_or(HoroscopeSettings{}));
    cache.set(loaded);
    return *loaded;
}

std::optional<QString> HoroscopeSettingsStore::save(const HoroscopeSettings& settings) const {
    SharedCache& cache = sharedCache();
    auto copy = std::make_shared<const HoroscopeSettings>(settings);
    std::lock_guard fileLock(cache.fileMutex);
    cache.set(copy);
    return saveToPath(*copy, getSettingsPath());
}

HoroscopeSettings HoroscopeSettingsStore::import(const QString& path) const {
    if (auto settings = loadFromPath(path))
        return *std::move(settings);
    throw SettingsFileError(
        QStringLiteral("The file '%1' does not contain valid Horoscope settings JSON.").arg(path));
}

QString HoroscopeSettingsStore::getSettingsPath() {
    return UserDataFolder::filePath(QStringLiteral("horoscope-settings.json"));
}

std::optional<HoroscopeSettings> HoroscopeSettingsStore::loadFromPath(const QString& path) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const SmallFile::Content content = SmallFile::read(path);
    if (content.refusal != SmallFile::Refusal::None)
        throw SettingsFileError(
            QStringLiteral("The file '%1' could not be read: %2").arg(path, content.reason));
    return CoreJsonContext::decode<std::optional<HoroscopeSettings>>(content.bytes);
}

std::optional<QString> HoroscopeSettingsStore::saveToPath(const HoroscopeSettings& settings,
                                                          const QString& path) {
    return PerUserFile::writeJson<CoreJsonContext>(path, settings, QStringLiteral("The horoscope settings"));
}

std::optional<HoroscopeSettings> HoroscopeSettingsStore::loadFromDisk() {
    return PerUserFile::readJson<HoroscopeSettings, CoreJsonContext>(getSettingsPath());
}

void HoroscopeSettingsStore::resetCache() {
    SharedCache& cache = sharedCache();
    std::lock_guard fileLock(cache.fileMutex);
    cache.set(nullptr);
}

} // namespace nv
