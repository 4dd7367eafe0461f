#pragma once

#include "Services/Calculation/Http/HttpTransport.h"

#include <QUrl>

#include <chrono>
#include <memory>

namespace nv {

/// The top of a transport stack: resolves request paths against the server's base address and holds
/// the whole call to a time limit, from sending the request to having read the complete answer
/// (authorization renewals and resends below included).
///
/// The base address is checked when the client is made: it must be an absolute http(s) address, and
/// plain http is accepted only for this computer, so passwords, tokens and keys never travel in clear.
class HttpClient {
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{120'000};

    /// Throws std::invalid_argument with a message for the user when the address is refused.
    HttpClient(const QUrl& baseAddress, std::shared_ptr<HttpTransport> transport,
               std::chrono::milliseconds timeLimit = DefaultTimeLimit);

    [[nodiscard]] const QUrl& baseAddress() const { return m_baseAddress; }
    [[nodiscard]] std::chrono::milliseconds timeLimit() const { return m_timeLimit; }

    /// A path such as "/api/v1/chart" replaces any path of the base address; it may not name another
    /// server (std::invalid_argument).
    [[nodiscard]] QUrl resolve(const QUrl& reference) const;

    /// Sends through the stack. At the time limit the exchange is aborted and `HttpTimeoutError`
    /// thrown; cancelling `token` aborts it with `OperationCanceledError`.
    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token);

    /// Throws std::invalid_argument unless `address` may carry credentials (see the class comment).
    static void checkBaseAddress(const QUrl& address);
    [[nodiscard]] static bool isLoopbackHost(const QString& host);

private:
    QUrl m_baseAddress;
    std::shared_ptr<HttpTransport> m_transport;
    std::chrono::milliseconds m_timeLimit;
};

} // namespace nv
