#pragma once

#include "Services/Calculation/Http/HttpTransport.h"

#include <QList>

#include <exception>
#include <memory>

namespace nv::test {

/// Sits just above the network transport and keeps each request exactly as it goes out, with how its
/// exchange ended, so a test can see what was on the wire.
class RecordingTransport final : public HttpTransport {
public:
    struct Exchange {
        HttpRequest request;
        std::exception_ptr error; // null once the answer was read
        bool finished = false;
    };

    explicit RecordingTransport(std::shared_ptr<HttpTransport> inner)
        : m_inner(std::move(inner)) {}

    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override {
        const qsizetype index = m_exchanges.size();
        m_exchanges.append({request, nullptr, false});
        std::exception_ptr error;
        std::optional<HttpResponse> answer;
        try {
            answer = co_await m_inner->send(std::move(request), std::move(token));
        } catch (...) {
            error = std::current_exception();
        }
        m_exchanges[index].error = error;
        m_exchanges[index].finished = true;
        if (error)
            std::rethrow_exception(error);
        co_return std::move(*answer);
    }

    [[nodiscard]] const QList<Exchange>& exchanges() const { return m_exchanges; }

private:
    std::shared_ptr<HttpTransport> m_inner;
    QList<Exchange> m_exchanges;
};

} // namespace nv::test
