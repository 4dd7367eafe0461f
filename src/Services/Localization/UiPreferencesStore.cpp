#include "Services/Localization/UiPreferencesStore.h"

#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/NvJsonContext.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/UserDataFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace nv {

namespace {

// The file's text as UTF-8: UTF-8 unless a byte-order mark at its start names another Unicode encoding.
QByteArray asUtf8(const QByteArray& bytes) {
    const auto encoding = QStringConverter::encodingForData(bytes);
    if (!encoding || *encoding == QStringConverter::Utf8)
        return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text.toUtf8();
}

} // namespace

UiPreferencesStore::UiPreferencesStore(std::optional<QString> path)
    : m_path(std::move(path)) {}

QString UiPreferencesStore::getPreferencesPath() {
    return UserDataFolder::filePath(QStringLiteral("ui-preferences.json"));
}

QString UiPreferencesStore::path() const {
    return m_path ? *m_path : getPreferencesPath();
}

UiPreferences UiPreferencesStore::load() const {
    const auto read = PerUserFile::readJson<UiPreferences, NvJsonContext>(path(), asUtf8);
    if (!read)
        return {};
    // A member given as null reads as empty; the stored language and theme are then the defaults.
    UiPreferences preferences = *read;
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

std::optional<QString> UiPreferencesStore::update(const std::function<void(UiPreferences&)>& change) const {
    UiPreferences preferences = load();
    if (change)
        change(preferences);
    return save(preferences);
}

} // namespace nv
