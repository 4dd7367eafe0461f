#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace nv {

/// A request that did not give a usable answer: the server could not be reached, or it answered with
/// an unsuccessful status (then `statusCode` holds it). The message is meant for the user.
class HttpRequestError : public std::runtime_error {
public:
    explicit HttpRequestError(const QString& message, std::optional<int> statusCode = std::nullopt)
        : std::runtime_error(message.toStdString())
        , m_statusCode(statusCode) {}

    /// An answer refused for its size, beyond `largestBytes` (whole megabytes).
    [[nodiscard]] static HttpRequestError answerTooLarge(qint64 largestBytes) {
        return HttpRequestError(
            QStringLiteral("The server's answer is larger than %1 MB and was not read.").arg(largestBytes >> 20));
    }

    [[nodiscard]] QString message() const { return QString::fromUtf8(what()); }
    [[nodiscard]] std::optional<int> statusCode() const { return m_statusCode; }

private:
    std::optional<int> m_statusCode;
};

} // namespace nv
