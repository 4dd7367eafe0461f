#pragma once

#include "Services/Calculation/Http/HttpTransport.h"

#include <QList>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>

namespace nv {

/// An in-process server for tests and benchmarks: answers from a script, can take its time, and keeps
/// every request it was sent. Lives on the thread that awaits it.
class FakeHttpTransport final : public HttpTransport {
public:
    struct Answer {
        int statusCode = 200;
        QString reasonPhrase = QStringLiteral("OK");
        HttpHeaders headers;
        QByteArray body;
        /// How long the answer takes; cancellation ends the wait early.
        std::chrono::milliseconds delay{0};
        /// When not empty, the exchange fails below HTTP with this message (an unreachable server).
        QString transportError;

        static Answer json(QByteArray body, int statusCode = 200,
                           QString reasonPhrase = QStringLiteral("OK"));
    };
    using Responder = std::function<Answer(const HttpRequest&)>;

    /// Queued answers are used first, in order; then the responder; without either the answer is 404.
    void enqueue(Answer answer) { m_queue.push_back(std::move(answer)); }
    void setResponder(Responder responder) { m_responder = std::move(responder); }

    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override;

    [[nodiscard]] const QList<HttpRequest>& requests() const { return m_requests; }
    /// Exchanges that were stopped by their token before the answer was complete.
    [[nodiscard]] int abortedCount() const { return m_aborted; }
    [[nodiscard]] int completedCount() const { return m_completed; }

private:
    Answer nextAnswer(const HttpRequest& request);

    std::deque<Answer> m_queue;
    Responder m_responder;
    QList<HttpRequest> m_requests;
    int m_aborted = 0;
    int m_completed = 0;
};

} // namespace nv
