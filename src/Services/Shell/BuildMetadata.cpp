/*
 * Gathers the texts compiled into the program in one table and looks them up by exact key.
 */
#include "Services/Shell/BuildMetadata.h"

#include "BuildInfo.h"

namespace nv {

const BuildMetadata& BuildMetadata::program() {
    static const BuildMetadata metadata(QHash<QString, QString>{
        {QStringLiteral("NvApiUrl"), QString::fromUtf8(build::apiUrl)},
        {QStringLiteral("NvUpdateUrl"), QString::fromUtf8(build::updateUrl)},
        {QStringLiteral("NvUpdateKey"), QString::fromUtf8(build::updateKey)},
        {QStringLiteral("InformationalVersion"), QString::fromUtf8(build::informationalVersion)},
        {QStringLiteral("AssemblyVersion"), QString::fromUtf8(build::version)},
    });
    return metadata;
}

// An empty entry counts as absent, so a caller's value_or applies: an empty "NvApiUrl" makes
// CalcEdition::apiUrl give its local default.
std::optional<QString> BuildMetadata::value(const QString& key) const {
    const auto found = m_entries.constFind(key);
    if (found == m_entries.constEnd() || found->isEmpty())
        return std::nullopt;
    return *found;
}

} // namespace nv
