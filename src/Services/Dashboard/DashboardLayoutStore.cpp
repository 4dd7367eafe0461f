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
    return PerUserFile::writeJson<NvJsonContext>(getPath(), settings, QStringLiteral("The dashboard layout"));
}

} // namespace nv
