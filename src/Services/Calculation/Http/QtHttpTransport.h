#pragma once

#include "Services/Calculation/Http/HttpTransport.h"

#include <QNetworkAccessManager>

namespace nv {

/// The plain client: sends each request with a QNetworkAccessManager owned by (and used only on) the
/// thread that made this object, the UI thread. Cancellation aborts the network reply.
///
/// Redirects are followed only within the same scheme, host and port, so a header such as the
/// authorization never reaches another server.
class QtHttpTransport final : public HttpTransport {
public:
    /// The largest answer body read, about five times the largest real answer (a magic-wheel track
    /// of every body at the most steps, 12 MB); a larger one fails the call.
    static constexpr qint64 largestAnswer = qint64(64) << 20;

    QtHttpTransport();

    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override;

    /// The phrase HTTP/1.1 gives a status code, for answers that carry none (HTTP/2 has no reason phrase).
    [[nodiscard]] static QString standardReasonPhrase(int statusCode);

private:
    QNetworkAccessManager m_manager;
};

} // namespace nv
