#pragma once

#include "Services/Calculation/Http/HttpTransport.h"

#include <memory>

namespace nv {

/// The fixed-key layer: gives every request the authorization "Bearer" and the configured key, with
/// the white space around it removed, replacing any authorization the request had.
class ApiKeyTransport final : public HttpTransport {
public:
    /// Throws std::invalid_argument when the key is blank or could not be a header value.
    ApiKeyTransport(const QString& apiKey, std::shared_ptr<HttpTransport> inner);

    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override;

private:
    QByteArray m_authorization;
    std::shared_ptr<HttpTransport> m_inner;
};

} // namespace nv
