/*
 * Builds the full `what()` text for the base class and keeps the parts separately for the
 * accessors.
 */
#include "Core/Serialization/JsonError.h"

namespace nv {

namespace {
std::string compose(const QString& message, const QString& path, int line, int bytePosition) {
    QString text = message + QStringLiteral(" Path: ") + path;
    // The arguments fill only this literal, so a "%1" inside the message or path stays untouched.
    if (line > 0)
        text += QStringLiteral(", line %1, byte %2.").arg(line).arg(bytePosition);
    else
        text += QLatin1Char('.');
    return text.toStdString();
}
} // namespace

JsonError::JsonError(const QString& message, const QString& path, int line, int bytePosition)
    : std::runtime_error(compose(message, path, line, bytePosition))
    , m_message(message)
    , m_path(path)
    , m_line(line)
    , m_bytePosition(bytePosition) {}

} // namespace nv
