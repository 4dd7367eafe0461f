#pragma once

#include "Core/Serialization/JsonError.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Files/SmallFile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <optional>

namespace nv {

/// Reads a per-user JSON file the way every store must: a missing file or one holding `null` gives
/// none, quietly; a file that is not a regular one, is too large (SmallFile) or cannot be opened or
/// decoded is kept aside (with its one warning) and gives none, so the defaults that follow can never
/// overwrite it.
class PerUserFile
{
public:
    using Prepare = std::function<QByteArray(const QByteArray&)>;

    template <class T, class Context>
    static std::optional<T> readJson(const QString& path, const Prepare& prepare = {})
    {
        if (!QFileInfo::exists(path))
            return std::nullopt;
        const SmallFile::Content content = SmallFile::read(path);
        if (content.refusal != SmallFile::Refusal::None) {
            FileKeepAside::keepAside(path, content.reason);
            return std::nullopt;
        }
        try {
            const QByteArray& bytes = content.bytes;
            return Context::template decode<std::optional<T>>(prepare ? prepare(bytes) : bytes);
        } catch (const JsonError& error) {
            FileKeepAside::keepAside(path, QString::fromUtf8(error.what()));
            return std::nullopt;
        }
    }

    /// Encodes `value` and writes it atomically. Returns the error text, or none; `what` names the
    /// record in it ("The window state could not be written: …"). A failure leaves the old file as it was.
    template <class Context, class T>
    [[nodiscard]] static std::optional<QString> writeJson(const QString& path, const T& value, const QString& what)
    {
        QByteArray text;
        try {
            text = Context::encode(value);
        } catch (const JsonError& error) {
            return QStringLiteral("%1 could not be written: %2").arg(what, QString::fromUtf8(error.what()));
        }
        return AtomicFile::writeBytes(path, text, AtomicFile::Options{});
    }
};

} // namespace nv
