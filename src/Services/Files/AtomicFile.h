#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace nv {

/// Writes whole files so that a crash or a failed write never leaves half a file: the content goes
/// to a temporary file beside the target, which then replaces it in one rename. Writing a file in the
/// per-user folder also removes what an earlier write of that file, killed before its rename, left
/// beside it; beside any other file nothing is removed.
class AtomicFile
{
public:
    struct Options
    {
        bool byteOrderMark = false;
        /// Create the file readable and writable by its owner only, before any byte is written.
        bool ownerOnly = false;
        /// Create the parent folder when it is missing.
        bool createFolder = true;
    };

    /// Writes `text` as UTF-8. Returns an error text, or none on success.
    [[nodiscard]] static std::optional<QString> writeText(const QString& path, const QString& text,
                                                          const Options& options);
    [[nodiscard]] static std::optional<QString> writeText(const QString& path, const QString& text)
    {
        return writeText(path, text, Options{});
    }
    /// Writes `bytes` as they are. Returns an error text, or none on success.
    [[nodiscard]] static std::optional<QString> writeBytes(const QString& path, const QByteArray& bytes,
                                                           const Options& options);
};

} // namespace nv
