#pragma once

#include <QString>

namespace nv {

/// Where the per-user files live: "Nerivale" under XDG_CONFIG_HOME when that holds an absolute
/// path, else under ~/.config; the program's own folder when there is no home.
class UserDataFolder
{
public:
    /// The folder path (not created).
    static QString path();
    /// The path of `fileName` inside the folder.
    static QString filePath(const QString& fileName);
    /// Whether `filePath` lies in the folder or below it.
    [[nodiscard]] static bool holds(const QString& filePath);
    /// Creates the folder when missing; false when it cannot be made.
    [[nodiscard]] static bool ensureExists();
};

} // namespace nv
