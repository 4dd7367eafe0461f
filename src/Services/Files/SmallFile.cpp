#include "Services/Files/SmallFile.h"

#include <QFile>
#include <QFileInfo>

namespace nv {

SmallFile::Content SmallFile::read(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return {{}, Refusal::NotAFile, QStringLiteral("it is not a regular file")};
    const QString tooLarge = QStringLiteral("it is larger than %1 MB").arg(largestSize >> 20);
    if (info.size() > largestSize)
        return {{}, Refusal::TooLarge, tooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, Refusal::Unreadable, file.errorString()};
    // The size was only a promise: a file that grows while it is read still stops at the limit.
    QByteArray bytes = file.read(largestSize + 1);
    if (file.error() != QFileDevice::NoError)
        return {{}, Refusal::Unreadable, file.errorString()};
    if (bytes.size() > largestSize)
        return {{}, Refusal::TooLarge, tooLarge};
    return {std::move(bytes), Refusal::None, {}};
}

} // namespace nv
