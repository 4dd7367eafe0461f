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
    QtHttpTransport();

    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override;

    /// The phrase HTTP/1.1 gives a status code, for answers that carry none (HTTP/2 has no reason phrase).
    [[nodiscard]] static QString standardReasonPhrase(int statusCode);

private:
    QNetworkAccessManager m_manager;
};

} // namespace nv
