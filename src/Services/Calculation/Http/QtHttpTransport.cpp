#include "Services/Calculation/Http/QtHttpTransport.h"

#include "Services/Calculation/Http/HttpRequestError.h"

#include <QCoro/QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace nv {

QtHttpTransport::QtHttpTransport() {
    m_manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

QCoro::Task<HttpResponse> QtHttpTransport::send(HttpRequest request, CancellationToken token) {
    token.throwIfCancellationRequested();

    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers.fields())
        networkRequest.setRawHeader(name, value);

    // Deleted later: the coroutine resumes inside the reply's own finished signal.
    const auto deleteLater = [](QNetworkReply* r) { r->deleteLater(); };
    std::unique_ptr<QNetworkReply, decltype(deleteLater)> reply(nullptr, deleteLater);
    if (request.method == "GET")
        reply.reset(m_manager.get(networkRequest));
    else if (request.method == "POST")
        reply.reset(m_manager.post(networkRequest, request.body));
    else
        reply.reset(m_manager.sendCustomRequest(networkRequest, request.method, request.body));

    // The answer is held whole in memory, so one that outgrows every real answer is cut off while it
    // streams in: an endless or hostile body must not grow the program without end. The mark lives on
    // the reply, which outlives this frame until its deferred delete.
    static constexpr char tooLarge[] = "nvTooLarge";
    const auto checkSize = [target = reply.get()] {
        const QVariant announced = target->header(QNetworkRequest::ContentLengthHeader);
        if (target->bytesAvailable() > largestAnswer || announced.toLongLong() > largestAnswer) {
            target->setProperty(tooLarge, true);
            target->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), checkSize);
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), checkSize);

    {
        // A cancel may come from any thread; the reply is only touched on its own, so the abort is
        // queued to it. Should the answer complete before the abort runs, the token check below still
        // ends the call as cancelled.
        QNetworkReply* const target = reply.get();
        const CancellationRegistration abortOnCancel = token.onCancel(
            [target] { QMetaObject::invokeMethod(target, &QNetworkReply::abort, Qt::QueuedConnection); });
        if (!reply->isFinished())
            co_await qCoro(reply.get(), &QNetworkReply::finished);
    }
    token.throwIfCancellationRequested();
    if (reply->property(tooLarge).toBool())
        throw HttpRequestError::answerTooLarge(largestAnswer);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt flags 4xx and 5xx answers as errors too; any answer with a status line is an answer.
    if (!status.isValid()) {
        if (reply->error() == QNetworkReply::OperationCanceledError)
            throw OperationCanceledError();
        throw HttpRequestError(reply->errorString());
    }

    // Below 100 Qt's codes are failures of the connection itself: an answer cut off after its status
    // line is no answer, however well its first bytes read.
    if (const QNetworkReply::NetworkError error = reply->error(); error > 0 && error < 100) {
        if (error == QNetworkReply::OperationCanceledError)
            throw OperationCanceledError();
        throw HttpRequestError(reply->errorString());
    }

    HttpResponse response;
    response.statusCode = status.toInt();
    response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    if (response.reasonPhrase.isEmpty())
        response.reasonPhrase = standardReasonPhrase(response.statusCode);
    for (const auto& [name, value] : reply->rawHeaderPairs())
        response.headers.add(name, value);
    response.body = reply->readAll();
    co_return response;
}

QString QtHttpTransport::standardReasonPhrase(int statusCode) {
    switch (statusCode) {
    case 200:
        return QStringLiteral("OK");
    case 201:
        return QStringLiteral("Created");
    case 202:
        return QStringLiteral("Accepted");
    case 204:
        return QStringLiteral("No Content");
    case 400:
        return QStringLiteral("Bad Request");
    case 401:
        return QStringLiteral("Unauthorized");
    case 403:
        return QStringLiteral("Forbidden");
    case 404:
        return QStringLiteral("Not Found");
    case 405:
        return QStringLiteral("Method Not Allowed");
    case 408:
        return QStringLiteral("Request Timeout");
    case 409:
        return QStringLiteral("Conflict");
    case 413:
        return QStringLiteral("Payload Too Large");
    case 415:
        return QStringLiteral("Unsupported Media Type");
    case 422:
        return QStringLiteral("Unprocessable Entity");
    case 429:
        return QStringLiteral("Too Many Requests");
    case 500:
        return QStringLiteral("Internal Server Error");
    case 501:
        return QStringLiteral("Not Implemented");
    case 502:
        return QStringLiteral("Bad Gateway");
    case 503:
        return QStringLiteral("Service Unavailable");
    case 504:
        return QStringLiteral("Gateway Timeout");
    default:
        return {};
    }
}

} // namespace nv
