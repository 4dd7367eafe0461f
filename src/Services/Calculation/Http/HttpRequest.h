#pragma once

#include "Services/Calculation/Http/HttpHeaders.h"

#include <QByteArray>
#include <QUrl>

namespace nv {

/// One request as the transports pass it down. A relative `url` is resolved by `HttpClient` against
/// its base address before any transport sees it.
struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
};

} // namespace nv
