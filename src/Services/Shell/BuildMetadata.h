#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace nv {

/// The key/value texts the build stores in the program ("NvApiUrl", "NvUpdateUrl", "NvUpdateKey",
/// "InformationalVersion", "AssemblyVersion"). Tests make their own set in place of the program's.
class BuildMetadata {
public:
    BuildMetadata() = default;
    explicit BuildMetadata(QHash<QString, QString> entries)
        : m_entries(std::move(entries)) {}

    /// The entries compiled into this program from the CMake cache.
    [[nodiscard]] static const BuildMetadata& program();

    /// The value of `key` (compared exactly); none when the build carries no such entry or it is empty.
    [[nodiscard]] std::optional<QString> value(const QString& key) const;

private:
    QHash<QString, QString> m_entries;
};

} // namespace nv
