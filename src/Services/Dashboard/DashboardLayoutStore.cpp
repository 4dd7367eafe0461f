#include "Services/Dashboard/DashboardLayoutStore.h"

#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/NvJsonContext.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/PerUserFile.h"
#include "Services/Files/UserDataFolder.h"

namespace nv {

DashboardLayoutStore::DashboardLayoutStore(QString fileName)
    : m_fileName(std::move(fileName)) {}

QString DashboardLayoutStore::getPath() const {
    return UserDataFolder::filePath(m_fileName);
}

DashboardLayoutSettings DashboardLayoutStore::load() const {
    auto read = PerUserFile::readJson<DashboardLayoutSettings, NvJsonContext>(getPath());
    return read ? std::move(*read) : DashboardLayoutSettings{};
}

std::optional<QString> DashboardLayoutStore::save(const DashboardLayoutSettings& settings) const {
    QByteArray text;
    try {
        text = NvJsonContext::encode(settings);
    } catch (const JsonError& error) {
        return QStringLiteral("The dashboard layout could not be written: %1")
            .arg(QString::fromUtf8(error.what()));
    }
    return AtomicFile::writeText(getPath(), QString::fromUtf8(text));
}

} // namespace nv
