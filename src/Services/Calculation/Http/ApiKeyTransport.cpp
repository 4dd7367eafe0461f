/*
 * Wraps another transport and adds a bearer authorization header to each request before passing it
 * on; the key is checked and the header value built once, at construction.
 */
#include "Services/Calculation/Http/ApiKeyTransport.h"

#include <stdexcept>

namespace nv {

ApiKeyTransport::ApiKeyTransport(const QString& apiKey, std::shared_ptr<HttpTransport> inner)
    : m_inner(std::move(inner)) {
    const QString key = apiKey.trimmed();
    if (key.isEmpty())
        throw std::invalid_argument("The API key (NV_API_KEY) is empty.");
    // A line break would let the key end the header and start another one.
    for (const QChar c : key) {
        // Surrounding white space is already trimmed, so this rejects control characters inside
        // the key, such as a tab.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            throw std::invalid_argument("The API key (NV_API_KEY) contains control characters.");
    }
    if (!m_inner)
        throw std::invalid_argument("ApiKeyTransport needs an inner transport.");
    m_authorization = "Bearer " + key.toUtf8();
}

QCoro::Task<HttpResponse> ApiKeyTransport::send(HttpRequest request, CancellationToken token) {
    request.headers.set("Authorization", m_authorization);
    // Returns the inner transport's task directly; its response and errors reach the caller
    // unchanged.
    return m_inner->send(std::move(request), std::move(token));
}

} // namespace nv
