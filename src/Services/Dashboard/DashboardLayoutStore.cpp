/*
 * Loads and saves one dashboard's layout as JSON through the per-user file helpers. `load` checks
 * what it read against the layout bounds and falls back to defaults, while `save` writes the
 * settings as given.
 */
#include "Services/Dashboard/DashboardLayoutStore.h"

#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/NvJsonContext.h"
#include "Models/Dashboard/DashboardLayoutBounds.h"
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
    const QString path = getPath();
    auto read = PerUserFile::readJson<DashboardLayoutSettings, NvJsonContext>(path);
    if (!read)
        return DashboardLayoutSettings{};
    if (const auto problem = DashboardLayoutBounds::problem(*read)) {
        // The file did decode, so it is moved aside here; the warning then reads "could not be
        // read (it holds ...)".
        FileKeepAside::keepAside(path, QStringLiteral("it holds ") + *problem);
        return DashboardLayoutSettings{};
    }
    // Without the explicit move, returning `*read` would copy the layout.
    return std::move(*read);
}

std::optional<QString> DashboardLayoutStore::save(const DashboardLayoutSettings& settings) const {
    return PerUserFile::writeJson<NvJsonContext>(getPath(), settings, QStringLiteral("The dashboard layout"));
}

} // namespace nv
