#pragma once

#include <QString>

#include <stdexcept>

namespace nv {

/// A JSON read or write that broke a rule. It names where: the JSON path of the offending value
/// ("$.girl.tathKalaChart"), and on read its line and byte position (both counted from 1; the byte
/// position is within the line). what() gives the whole text for a status bar or a log.
class JsonError : public std::runtime_error {
public:
    JsonError(const QString& message, const QString& path, int line = 0, int bytePosition = 0);

    const QString& message() const { return m_message; }
    const QString& path() const { return m_path; }
    /// 0 for a write error.
    int line() const { return m_line; }
    int bytePosition() const { return m_bytePosition; }
    QString text() const { return QString::fromUtf8(what()); }

private:
    QString m_message;
    QString m_path;
    int m_line;
    int m_bytePosition;
};

} // namespace nv
