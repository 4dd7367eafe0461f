#pragma once

#include "Core/Serialization/JsonError.h"
#include "Services/Files/AtomicFile.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Files/SmallFile.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>

#include <optional>

namespace nv {

/// Reads a per-user JSON file the way every store must: a missing file or one holding `null` gives
/// none, quietly; a file that is not a regular one, is too large (SmallFile) or cannot be opened or
/// decoded is kept aside (with its one warning) and gives none, so the defaults that follow can never
/// overwrite it. The text is UTF-8 unless a byte-order mark at its start names another Unicode encoding,
/// as a hand-edited file saved as UTF-16 has.
class PerUserFile
{
public:
    template <class T, class Context>
    static std::optional<T> readJson(const QString& path)
    {
        if (!QFileInfo::exists(path))
            return std::nullopt;
        const SmallFile::Content content = SmallFile::read(path);
        if (content.refusal != SmallFile::Refusal::None) {
            FileKeepAside::keepAside(path, content.reason);
            return std::nullopt;
        }
        try {
            return Context::template decode<std::optional<T>>(asUtf8(content.bytes));
        } catch (const JsonError& error) {
            FileKeepAside::keepAside(path, QString::fromUtf8(error.what()));
            return std::nullopt;
        }
    }

    /// The bytes of a file as UTF-8 text without a byte-order mark.
    [[nodiscard]] static QByteArray asUtf8(const QByteArray& bytes)
    {
        const auto encoding = QStringConverter::encodingForData(bytes);
        if (!encoding || *encoding == QStringConverter::Utf8)
            return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
        QStringDecoder decoder(*encoding, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text.toUtf8();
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
