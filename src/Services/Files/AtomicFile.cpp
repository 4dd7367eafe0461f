#include "Services/Files/AtomicFile.h"

#include "Services/Files/UserDataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace nv {

namespace {

// Where the system cannot make an unnamed temporary file, QSaveFile names it "<name>.XXXXXX" (six
// letters) beside the target, and a kill before the rename leaves it there. Only in the program's own
// folder is such a name surely ours; one younger than a minute may belong to another copy of the
// program that is writing the file right now.
void removeLeftovers(const QFileInfo& target)
{
    if (!UserDataFolder::holds(target.absoluteFilePath()))
        return;
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-60);
    const QFileInfoList entries =
        target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QStringView suffix = QStringView(name).sliced(prefix.size());
        const bool letters = std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        });
        if (letters && entry.lastModified().toUTC() < settled)
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace

std::optional<QString> AtomicFile::writeText(const QString& path, const QString& text, const Options& options)
{
    QByteArray bytes;
    if (options.byteOrderMark)
        bytes.append("\xEF\xBB\xBF", 3);
    bytes.append(text.toUtf8());
    return writeBytes(path, bytes, options);
}

std::optional<QString> AtomicFile::writeBytes(const QString& path, const QByteArray& bytes, const Options& options)
{
    const QFileInfo info(path);
    if (options.createFolder && !QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
    removeLeftovers(info);

    QSaveFile file(path);
    // QSaveFile opens its temporary file with the default mode; the permissions are narrowed right
    // after opening and before the first byte, so a secret is never readable by others, not even
    // for a moment.
    // Unbuffered: a buffered QSaveFile flushes inside commit(), where a short write goes unnoticed and
    // the cut-off file replaces the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    if (options.ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return QStringLiteral("Cannot restrict the permissions of %1").arg(path);
    }
    // A write that stops short (a full disk, a size limit) sets no error of its own; writing the rest
    // again makes the system say why.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return QStringLiteral("Cannot write %1: %2").arg(path, error);
        }
        written += step;
    }
    if (!file.commit())
        return QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
    return std::nullopt;
}

} // namespace nv
