/*
 * Moves an unreadable per-user file out of the way and announces it. `keepAside` does the rename
 * and reports the outcome through the single `FileWarnings` object, whose signal carries the text
 * to its listeners.
 */
#include "Services/Files/FileKeepAside.h"

#include <QFile>
#include <QFileInfo>

namespace nv {

FileWarnings& FileWarnings::instance()
{
    static FileWarnings warnings;
    return warnings;
}

void FileWarnings::raise(const QString& text)
{
    emit warningRaised(text);
}

QString FileKeepAside::keepAside(const QString& path, const QString& reason)
{
    if (!QFileInfo::exists(path))
        return {};
    const QString badPath = keptAsidePath(path);
    const QString name = QFileInfo(path).fileName();
    // `QFile::rename` does not overwrite an existing file, so an older copy must go first.
    if (QFileInfo::exists(badPath))
        QFile::remove(badPath);
    if (!QFile::rename(path, badPath)) {
        FileWarnings::instance().raise(
            QStringLiteral("%1 could not be read (%2) and could not be kept aside.").arg(name, reason));
        return {};
    }
    // The copy may hold a secret (the account file's refresh token), whatever bits the file had.
    QFile::setPermissions(badPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Both %1 marks take the name: layout.json is reported as kept as layout.json.bad.
    FileWarnings::instance().raise(
        QStringLiteral("%1 could not be read (%2); it was kept as %1.bad and defaults are used.").arg(name, reason));
    return badPath;
}

QString FileKeepAside::keptAsidePath(const QString& path)
{
    return path + QStringLiteral(".bad");
}

void FileKeepAside::discard(const QString& path)
{
    // With no copy there, the removal simply does nothing.
    QFile::remove(keptAsidePath(path));
}

} // namespace nv
