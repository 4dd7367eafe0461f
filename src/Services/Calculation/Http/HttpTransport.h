#pragma once

#include "Core/Async/CancellationToken.h"
#include "Services/Calculation/Http/HttpRequest.h"
#include "Services/Calculation/Http/HttpResponse.h"

#include <QCoro/QCoroTask>

namespace nv {

/// One step of the road a request travels to a server. The plain client sends it; layers such as the
/// fixed-key and account authorization wrap another transport, change the request and pass it on.
///
/// `send` is awaited on the thread that owns the transport (the UI thread). Any status is an answer,
/// not an error; an exchange that fails below HTTP throws `HttpRequestError`, and one stopped through
/// `token` throws `OperationCanceledError`. A token cancelled before `send` returns always ends the
/// call with `OperationCanceledError`, even when the answer happened to complete meanwhile.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) = 0;
};

} // namespace nv
