/*
 * Carries a request already written as JSON through one HTTP exchange and sorts the answer into
 * three outcomes: a body to decode, none for a JSON null, or an exception with a text for the
 * user. A chart request first looks in the cache under a key made from its body, and only a miss
 * reaches postWireAsync. The helpers at the top read answers that may hold anything, so an
 * unusable field or body counts as none.
 */
#include "Services/Calculation/Api/RemoteCalcService.h"

#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/CalcProbe.h"
#include "Core/Serialization/JsonError.h"
#include "Core/Serialization/JsonReader.h"
#include "Services/Localization/LocalizationService.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace nv {

namespace {

bool isJsonWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Looks past JSON white space at both ends without copying the body. A null followed by a newline
// counts; an empty body or the quoted string "null" does not.
bool isJsonNull(const QByteArray& body) {
    qsizetype begin = 0, end = body.size();
    while (begin < end && isJsonWhiteSpace(body[begin]))
        ++begin;
    while (end > begin && isJsonWhiteSpace(body[end - 1]))
        --end;
    return QByteArrayView(body).sliced(begin, end - begin) == "null";
}

// The "detail", else the "title" of a problem document. Any body that is not a JSON object (an HTML
// page, plain text, an array) has none, so the status still gets its own text.
std::optional<QString> problemText(const QByteArray& body) {
    std::optional<QString> detail, title;
    try {
        JsonReader reader(body);
        if (reader.type() != JsonReader::Type::Object)
            return std::nullopt;
        // Every member's value has to be consumed, so a "detail" that is not a string is skipped
        // like an unknown name. A repeated name keeps its last string.
        reader.readObject([&](std::string_view name) {
            if ((name == "detail" || name == "title") && reader.type() == JsonReader::Type::String)
                (name == "detail" ? detail : title) = reader.readString();
            else
                reader.skip();
        });
        reader.finish();
    } catch (const JsonError&) {
        // Gives up even a detail that was already read, so a body broken further on yields no
        // text.
        return std::nullopt;
    }
    return detail ? detail : title;
}

// Delta-seconds of a "Retry-After" field; an HTTP date or anything else gives none.
std::optional<qint64> retryAfterSeconds(const HttpResponse& answer) {
    const std::optional<QByteArray> field = answer.headers.value("Retry-After");
    if (!field)
        return std::nullopt;
    const QByteArray text = field->trimmed();
    // The digit test comes first because toLongLong would also accept a sign, as in "-5" or "+5".
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // A run of digits too long for 64 bits clears ok; with a 32-bit int, 2147483647 passes and
    // 2147483648 gives none.
    if (!ok || seconds > std::numeric_limits<int>::max())
        return std::nullopt;
    return seconds;
}

} // namespace

RemoteCalcService::RemoteCalcService(std::shared_ptr<HttpClient> client)
    : m_client(std::move(client)) {
    // Checked once here, so postWireAsync can use m_client without a test.
    if (!m_client)
        throw std::invalid_argument("RemoteCalcService needs an HTTP client.");
}

QCoro::Task<std::shared_ptr<const TathKalaCalculationResult>>
RemoteCalcService::calculateChartAsync(TathKalaCalculationRequest request, Settings settings,
                                       CancellationToken token) {
    // Written now: the key is the exact wire text, so a chart asked with any setting changed is new.
    QByteArray body = CalcWire::encode(ChartWireRequest{std::move(request), std::move(settings)});
    // The coroutine keeps a reference to m_chartCache, so this service must outlive the returned
    // task.
    return calculateCachedAsync(m_chartCache, QStringLiteral("/api/v1/chart"), std::move(body),
                                std::move(token));
}

QByteArray RemoteCalcService::cacheKey(const QByteArray& body) {
    // The caller builds the key before the exchange, so a chart is stored under the language in
    // which it was asked for, even if the language changes during the wait.
    return body + '|' + LocalizationService::currentCulture().toUtf8();
}

QCoro::Task<std::optional<QByteArray>> RemoteCalcService::postWireAsync(QString path, QByteArray body,
                                                                        CancellationToken token) {
    // Counted and held back on the calling thread; the exchange itself lies outside the probe's scope.
    { const CalcProbe::Scope probe = CalcProbe::enter(path, u"RemoteCalcService"); }

    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(path, QUrl::StrictMode);
    request.headers.set("Content-Type", "application/json; charset=utf-8");
    request.headers.set("X-NV-Culture", LocalizationService::currentCulture().toUtf8());
    request.body = std::move(body);

    // path is the coroutine's own copy, so it is still valid for the error text after the wait.
    // Whatever send throws passes through unchanged.
    HttpResponse answer = co_await m_client->send(std::move(request), std::move(token));
    if (!answer.isSuccess())
        throw errorOf(path, answer);
    if (isJsonNull(answer.body))
        co_return std::nullopt;
    co_return std::move(answer.body);
}

HttpRequestError RemoteCalcService::errorOf(const QString& path, const HttpResponse& answer) {
    QString text;
    // The three listed statuses have fixed texts and ignore the body. Any other prefers the
    // server's problem text, then the reason phrase, then the bare number: a 503 with neither
    // gives "The calculation server answered 503."
    switch (answer.statusCode) {
    case 401:
        text = QStringLiteral("The calculation server needs you to sign in (or a valid NV_API_KEY).");
        break;
    case 413:
        text = QStringLiteral("The request is too large for the calculation server.");
        break;
    case 429:
        if (const std::optional<qint64> seconds = retryAfterSeconds(answer))
            text = QStringLiteral("Too many calculation requests; try again in %1 s.").arg(*seconds);
        else
            text = QStringLiteral("Too many calculation requests; try again shortly.");
        break;
    default:
        if (const std::optional<QString> problem = problemText(answer.body))
            text = *problem;
        else if (answer.reasonPhrase.isEmpty())
            text = QStringLiteral("The calculation server answered ") + QString::number(answer.statusCode) +
                   QLatin1Char('.');
        else
            text = QStringLiteral("The calculation server answered ") + QString::number(answer.statusCode) +
                   QLatin1Char(' ') + answer.reasonPhrase + QLatin1Char('.');
    }
    return HttpRequestError(path + QStringLiteral(": ") + text, answer.statusCode);
}

} // namespace nv
