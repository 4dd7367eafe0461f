/*
 * Stands in for a server by answering from memory. A call to `send` records the request, takes its
 * answer from the queue, the responder or the 404 fallback, waits out the delay, and then ends as
 * cancelled, as a transport failure or as a response. A transport failure raises neither counter.
 */
#include "Services/Calculation/Http/FakeHttpTransport.h"

#include "Services/Calculation/Http/HttpRequestError.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace nv {

FakeHttpTransport::Answer FakeHttpTransport::Answer::json(QByteArray body, int statusCode,
                                                          QString reasonPhrase) {
    Answer answer;
    answer.statusCode = statusCode;
    answer.reasonPhrase = std::move(reasonPhrase);
    answer.headers.set("Content-Type", "application/json; charset=utf-8");
    answer.body = std::move(body);
    return answer;
}

FakeHttpTransport::Answer FakeHttpTransport::nextAnswer(const HttpRequest& request) {
    if (!m_queue.empty()) {
        Answer answer = std::move(m_queue.front());
        m_queue.pop_front();
        return answer;
    }
    if (m_responder)
        return m_responder(request);
    return Answer::json({}, 404, QStringLiteral("Not Found"));
}

QCoro::Task<HttpResponse> FakeHttpTransport::send(HttpRequest request, CancellationToken token) {
    // A call cancelled beforehand is not recorded or counted and uses up no queued answer.
    token.throwIfCancellationRequested();
    m_requests.append(request);
    Answer answer = nextAnswer(request);

    if (answer.delay.count() > 0) {
        QTimer wait;
        wait.setSingleShot(true);
        // The restart is queued because a timer may be started only on its own thread; queuing
        // also makes it run after the `wait.start` below, which would otherwise restore the full
        // delay.
        const CancellationRegistration wakeOnCancel = token.onCancel([&wait] {
            QMetaObject::invokeMethod(
                &wait, [&wait] { wait.start(0); }, Qt::QueuedConnection);
        });
        wait.start(answer.delay);
        co_await wait;
    }
    // Tested before the scripted failure, so a cancel wins over it.
    if (token.isCancellationRequested()) {
        ++m_aborted;
        throw OperationCanceledError();
    }
    if (!answer.transportError.isEmpty())
        throw HttpRequestError(answer.transportError);

    ++m_completed;
    HttpResponse response;
    response.statusCode = answer.statusCode;
    response.reasonPhrase = answer.reasonPhrase;
    response.headers = answer.headers;
    response.body = answer.body;
    co_return response;
}

} // namespace nv
