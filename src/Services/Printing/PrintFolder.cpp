/*
 * Prepares a private folder for print files and writes files into it. The folder is built one
 * level at a time below an existing root, and each level is checked before the next is made inside
 * it. Failures, including the error text the atomic writer returns, leave as std::runtime_error.
 */
#include "Services/Printing/PrintFolder.h"

#include "Services/Files/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace nv {

namespace {

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// One level of the folder: made owner-only when missing; else it must be a real folder of this user.
void ensureLevel(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // An existing entry is accepted for now, whatever it is; the checks below decide whether it
    // can be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        fail(QStringLiteral("Cannot create the folder %1").arg(path));
    struct stat info {};
    // lstat describes the entry itself, where stat would follow a link and report its target, so
    // the link test below could never match.
    if (::lstat(native.constData(), &info) != 0)
        fail(QStringLiteral("Cannot read the folder %1").arg(path));
    if (S_ISLNK(info.st_mode))
        fail(QStringLiteral("The print folder %1 is a link").arg(path));
    if (!S_ISDIR(info.st_mode))
        fail(QStringLiteral("The print folder %1 is not a folder").arg(path));
    if (info.st_uid != ::getuid())
        fail(QStringLiteral("The print folder %1 belongs to another user").arg(path));
    // Any group or other bit triggers the change: 0755 & 0077 leaves 0055, so the mode becomes
    // 0700, while 0700 leaves 0 and is kept.
    if ((info.st_mode & 0077) != 0 && ::chmod(native.constData(), 0700) != 0)
        fail(QStringLiteral("Cannot restrict the folder %1").arg(path));
}

} // namespace

QString PrintFolder::ensure(const QString& root) {
    if (root.isEmpty() || !QDir(root).exists())
        fail(QStringLiteral("No folder for printing"));
    QString path = QDir(root).absolutePath();
    for (const QString& level : {QStringLiteral("Nerivale"), QStringLiteral("print")}) {
        path += u'/' + level;
        ensureLevel(path);
    }
    return path;
}

QString PrintFolder::ensure() {
    QString root = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The cache location may not exist yet, so it is created; if that fails, ensure(root) throws.
    if (root.isEmpty() || !QDir(root).exists()) {
        root = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        QDir().mkpath(root);
    }
    return ensure(root);
}

QString PrintFolder::writeFile(const QString& folder, const QString& fileName, const QByteArray& bytes) {
    const QString path = QDir(folder).filePath(fileName);
    struct stat info {};
    // A failed lstat, as when nothing has that name yet, goes straight on to the write.
    if (::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode) &&
        !QFile::remove(path))
        fail(QStringLiteral("Cannot replace %1").arg(path));
    AtomicFile::Options options;
    options.createFolder = false;
    if (const std::optional<QString> error = AtomicFile::writeBytes(path, bytes, options))
        fail(*error);
    return path;
}

} // namespace nv
