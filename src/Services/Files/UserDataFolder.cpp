/*
 * Works out the per-user folder from the environment afresh on each call; the other functions all
 * build on path(). Only ensureExists touches the disk to create anything.
 */
#include "Services/Files/UserDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nv {

QString UserDataFolder::path()
{
    QString base;
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid by the XDG rules and must be ignored.
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        base = xdg;
    } else {
        const QString home = qEnvironmentVariable("HOME");
        if (!home.isEmpty() && QDir::isAbsolutePath(home))
            base = home + QStringLiteral("/.config");
        else
            base = QCoreApplication::applicationDirPath();
    }
    // Cleaning drops doubled slashes, so a base of "/a/" gives "/a/Nerivale".
    return QDir::cleanPath(base + QStringLiteral("/Nerivale"));
}

QString UserDataFolder::filePath(const QString& fileName)
{
    return path() + QLatin1Char('/') + fileName;
}

bool UserDataFolder::holds(const QString& filePath)
{
    // The closing slash keeps a sibling such as "Nerivale2" from matching, and ".." parts are
    // resolved before the comparison.
    const QString folder = QFileInfo(path()).absoluteFilePath() + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(filePath).absoluteFilePath()).startsWith(folder);
}

bool UserDataFolder::ensureExists()
{
    return QDir().mkpath(path());
}

} // namespace nv
