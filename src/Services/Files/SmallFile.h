#pragma once

#include <QByteArray>
#include <QString>

namespace nv {

/// Reads a whole file of one of the program's own small formats: a horoscope file or a per-user file.
/// Only a regular file is opened, so a pipe or device picked or planted by mistake never blocks the
/// window, and no more than `largestSize` bytes are read, so a huge file is refused instead of swamping
/// memory and start-up.
class SmallFile {
public:
    /// Far above any file the program writes (a few kilobytes), far below what would slow it down.
    static constexpr qint64 largestSize = qint64(1) << 20;

    enum class Refusal { None, NotAFile, TooLarge, Unreadable };

    struct Content {
        QByteArray bytes;
        Refusal refusal = Refusal::None;
        /// Why the file was refused, for a warning or the status line; empty when it was read.
        QString reason;
    };

    /// The whole content of an existing file, or why it cannot be had.
    [[nodiscard]] static Content read(const QString& path);
};

} // namespace nv
