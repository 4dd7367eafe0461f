/*
 * Guards the top of the transport stack. The constructor refuses an unfit base address, so
 * `resolve` can rely on an absolute one. `send` resolves the path, then passes the request down
 * with a token of its own, which the caller's token and a timer can both cancel, and afterwards
 * works out which of them ended the call.
 */
#include "Services/Calculation/Http/HttpClient.h"

#include "Services/Calculation/Http/HttpTimeoutError.h"

#include <QHostAddress>
#include <QTimer>

#include <stdexcept>

namespace nv {

HttpClient::HttpClient(const QUrl& baseAddress, std::shared_ptr<HttpTransport> transport,
                       std::chrono::milliseconds timeLimit)
    : m_baseAddress(baseAddress)
    , m_transport(std::move(transport))
    , m_timeLimit(timeLimit) {
    checkBaseAddress(m_baseAddress);
    if (!m_transport)
        throw std::invalid_argument("HttpClient needs a transport.");
}

bool HttpClient::isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void HttpClient::checkBaseAddress(const QUrl& address) {
    // The display form leaves out a password in the address, so the messages below do not reveal
    // it.
    const QString shown = address.toDisplayString();
    if (!address.isValid() || address.isRelative() || address.host().isEmpty())
        throw std::invalid_argument(
            QStringLiteral("The server address \"%1\" is not an absolute http:// or https:// address.")
                .arg(shown)
                .toStdString());
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return;
    if (scheme != QLatin1String("http"))
        throw std::invalid_argument(
            QStringLiteral(
                "The server address \"%1\" must begin with https:// (or http:// for this computer).")
                .arg(shown)
                .toStdString());
    if (!isLoopbackHost(address.host()))
        throw std::invalid_argument(
            QStringLiteral(
                "The server address \"%1\" uses plain http://, which is allowed only for this computer "
                "(localhost, 127.x.x.x, ::1). Use https:// so that passwords, tokens and keys are "
                "not sent in clear.")
                .arg(shown)
                .toStdString());
}

QUrl HttpClient::resolve(const QUrl& reference) const {
    // The authority test is needed because "//other/path" has no scheme and so counts as relative,
    // yet names another server.
    if (!reference.isRelative() || !reference.authority().isEmpty())
        throw std::invalid_argument(QStringLiteral("\"%1\" is not a path on the server.")
                                        .arg(reference.toDisplayString())
                                        .toStdString());
    return m_baseAddress.resolved(reference);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request, CancellationToken token) {
    token.throwIfCancellationRequested();
    request.url = resolve(request.url);

    // The transports see one token that either the caller or the time limit cancels.
    CancellationSource exchange;
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&] {
        timedOut = true;
        exchange.cancel();
    });
    // Declared after `exchange`, so it is destroyed before the source its callback refers to.
    const CancellationRegistration callerCancel = token.onCancel([&exchange] { exchange.cancel(); });
    limit.start(m_timeLimit);

    std::exception_ptr failure;
    try {
        co_return co_await m_transport->send(std::move(request), exchange.token());
    } catch (const OperationCanceledError&) {
        // Both causes arrive as the same exception, so it is kept until they are told apart below;
        // other errors, such as `HttpRequestError`, pass straight through to the caller.
        failure = std::current_exception();
    }
    // When the limit and the caller both cancelled, the caller wins and sees a cancellation, not a
    // timeout.
    if (timedOut && !token.isCancellationRequested())
        throw HttpTimeoutError(m_timeLimit);
    std::rethrow_exception(failure);
}

} // namespace nv
