#pragma once

#include "Services/Calculation/Http/HttpHeaders.h"

#include <QByteArray>
#include <QString>

namespace nv {

/// A complete answer: status line, header fields and the whole body, already received.
struct HttpResponse {
    int statusCode = 0;
    QString reasonPhrase;
    HttpHeaders headers;
    QByteArray body;

    [[nodiscard]] bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }
};

} // namespace nv
