#pragma once

#include "Services/Calculation/Http/HttpRequestError.h"

#include <chrono>

namespace nv {

/// The whole call, from sending to having read the answer, took longer than the client allows.
/// Unlike a cancellation it is reported to the user.
class HttpTimeoutError : public HttpRequestError {
public:
    explicit HttpTimeoutError(std::chrono::milliseconds limit)
        : HttpRequestError(QStringLiteral("The server did not answer within %1 seconds.")
                               .arg(QString::number(double(limit.count()) / 1000.0))) {}
};

} // namespace nv
