#include "Services/Shell/WindowStateStore.h"

#include "Core/Serialization/JsonError.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/UserDataFolder.h"

#include <QFile>
#include <QFileInfo>

namespace nv {

WindowStateStore::WindowStateStore(std::optional<QString> path)
    : m_path(std::move(path)) {}

QString WindowStateStore::getPath() {
    return UserDataFolder::filePath(QStringLiteral("window-state.json"));
}

QString WindowStateStore::path() const {
    return m_path ? *m_path : getPath();
}

WindowStateSettings WindowStateStore::load() const {
    return PerUserFile::readJson<WindowStateSettings, NvJsonContext>(path()).value_or(WindowStateSettings{});
}

std::optional<QString> WindowStateStore::save(const WindowStateSettings& settings) const {
    QByteArray text;
    try {
        text = NvJsonContext::encode(settings);
    } catch (const JsonError& error) {
        return QStringLiteral("The window state could not be written: %1")
            .arg(QString::fromUtf8(error.what()));
    }
    return AtomicFile::writeBytes(path(), text, AtomicFile::Options{});
}

} // namespace nv
