#pragma once

// The stand-in server that the ctest fixture "devserver" starts: its address and key are files in
// NV_DEVSERVER_DIR.

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace nv::test {

inline QByteArray devServerFile(const char* name) {
    QFile file(QDir(qEnvironmentVariable("NV_DEVSERVER_DIR")).filePath(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

/// Points NV_API_URL and NV_API_KEY at the running fixture; false when it is not running.
[[nodiscard]] inline bool pointAtDevServer() {
    const QByteArray url = devServerFile("url");
    const QByteArray key = devServerFile("key");
    if (url.isEmpty() || key.isEmpty())
        return false;
    qputenv("NV_API_URL", url);
    qputenv("NV_API_KEY", key);
    return true;
}

} // namespace nv::test
