#pragma once

// What every fuzz target shares: a Qt application object for the readers that need one, silence for
// the warnings a refused file is meant to give, and a private folder for the readers that take a path.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace nv::fuzz {

inline void quietMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

/// A fresh folder for this process, with the per-user folder pointed into it; call it first.
inline QDir& scratch() {
    static QTemporaryDir dir;
    static QDir folder = [] {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("HOME", dir.path().toUtf8());
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        qInstallMessageHandler(quietMessages);
        return QDir(dir.path());
    }();
    return folder;
}

/// Writes `bytes` as the file `path` (replacing what was there and whatever a reader kept aside).
inline void writeFile(const QString& path, const uint8_t* data, size_t size) {
    QFile::remove(path + QStringLiteral(".bad"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
}

/// Stops the run with the two texts side by side: a value that reads back differently from how it
/// was written is a fault of the reader or of the writer.
inline void requireSame(const QByteArray& first, const QByteArray& second, const char* what) {
    if (first == second)
        return;
    std::fprintf(stderr, "fuzz: %s\n  first:  %s\n  second: %s\n", what, first.constData(), second.constData());
    std::abort();
}

} // namespace nv::fuzz
