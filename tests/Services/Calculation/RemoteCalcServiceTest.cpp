/*
 * Checks the remote service against a fake transport held in memory: which text a failure gets,
 * which answers are refused, what a request carries, and how the chart cache keys, orders and
 * evicts its entries. The fake gives out queued answers first and otherwise asks its responder. It
 * also records the requests, so their count tells whether a chart came from the cache or from the
 * server. The language is shared by the whole process and goes into both the culture header and
 * the cache key, so it is set to English before and after each test.
 */
#include "NvTest.h"

#include "AwaitInTest.h"
#include "TestRecords.h"

#include "Models/Vastu/EkadasaVargaResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/VastuRequest.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"
#include "Core/Serialization/JsonError.h"
#include "Services/Localization/LocalizationService.h"

#include <QElapsedTimer>

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;
using Answer = FakeHttpTransport::Answer;

namespace {

// Bodies differ in the number alone, so the number decides whether two calls share a cache entry:
// chartBody(7) gives {"request":{"n":7},"settings":{}}.
QByteArray chartBody(int n) {
    return QByteArrayLiteral("{\"request\":{\"n\":") + QByteArray::number(n) + "},\"settings\":{}}";
}

// The chart operation as the gateway will run it once its records exist: same path, same cache.
QCoro::Task<std::shared_ptr<const TestChart>> chart(RemoteCalcService& service, ChartCache<TestChart>& cache,
                                                    int n, CancellationToken token = {}) {
    // Hands on the service's own task, so the service and the cache must live until that task has
    // been awaited.
    return service.calculateCachedAsync(cache, QStringLiteral("/api/v1/chart"), chartBody(n), token);
}

// `count` copies of `element` as a JSON array.
QByteArray array(qsizetype count, const QByteArray& element) {
    QByteArrayList elements;
    for (qsizetype i = 0; i < count; ++i)
        elements << element;
    // Joining puts commas between the elements only, so array(2, "1") gives [1,1] and a count of 0
    // gives [].
    return '[' + elements.join(',') + ']';
}

} // namespace

class RemoteCalcServiceTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeHttpTransport> m_server;
    std::shared_ptr<RemoteCalcService> m_service;

private slots:
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        m_server = std::make_shared<FakeHttpTransport>();
        // Used whenever the queue is empty. The body comes back as base64, which has no quotes or
        // backslashes, so it can stand inside the JSON string as it is and still differ for each
        // request.
        m_server->setResponder([](const HttpRequest& r) {
            return Answer::json("{\"name\":\"" + r.body.toBase64() + "\",\"ascendant\":4}");
        });
        // The base address has a path of its own, so that requestCarriesPathBodyAndCulture can
        // show that the operation's path replaces it instead of being appended.
        auto client =
            std::make_shared<HttpClient>(QUrl(QStringLiteral("http://127.0.0.1:5080/calc/base/")), m_server);
        m_service = std::make_shared<RemoteCalcService>(client);
    }

    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void unsuccessfulAnswerText_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");

        // Holds both texts, so each row that sends it shows which one wins, or that neither is
        // used: 401, 413 and 429 have fixed texts, while 500 takes the detail.
        const QByteArray problem = R"({"title":"Bad input","detail":"Latitude out of range"})";
        QTest::newRow("401 ignores the problem body")
            << "/api/v1/chart" << 401 << "Unauthorized" << QByteArray() << problem
            << "/api/v1/chart: The calculation server needs you to sign in (or a valid NV_API_KEY).";
        QTest::newRow("413 on the chart path")
            << "/api/v1/chart" << 413 << "Payload Too Large" << QByteArray() << problem
            << "/api/v1/chart: The request is too large for the calculation server.";
        QTest::newRow("429 retry after 30 s")
            << "/api/v1/chart" << 429 << "Too Many Requests" << QByteArray("30") << QByteArray()
            << "/api/v1/chart: Too many calculation requests; try again in 30 s.";
        // Zero is a valid number of seconds and is shown as such; it is not treated like a missing
        // header.
        QTest::newRow("429 retry after 0 s")
            << "/api/v1/chart" << 429 << "Too Many Requests" << QByteArray("0") << problem
            << "/api/v1/chart: Too many calculation requests; try again in 0 s.";
        // HTTP allows a date in Retry-After as well. It is not turned into seconds, so the text is
        // the same as without the header.
        QTest::newRow("429 retry after an HTTP date")
            << "/api/v1/chart" << 429 << "Too Many Requests" << QByteArray("Wed, 21 Oct 2026 07:28:00 GMT")
            << QByteArray() << "/api/v1/chart: Too many calculation requests; try again shortly.";
        QTest::newRow("429 without retry after")
            << "/api/v1/chart" << 429 << "Too Many Requests" << QByteArray() << QByteArray()
            << "/api/v1/chart: Too many calculation requests; try again shortly.";
        QTest::newRow("500 detail wins over title")
            << "/api/v1/chart" << 500 << "Internal Server Error" << QByteArray() << problem
            << "/api/v1/chart: Latitude out of range";
        QTest::newRow("500 title alone")
            << "/api/v1/varga" << 500 << "Internal Server Error" << QByteArray()
            << QByteArray(R"({"title":"Division not supported"})") << "/api/v1/varga: Division not supported";
        // Only a string counts as a detail. The number 42 is passed over and the title is used.
        QTest::newRow("500 numeric detail falls back to title")
            << "/api/v1/chart" << 500 << "Internal Server Error" << QByteArray()
            << QByteArray(R"({"detail":42,"title":"Ephemeris failure"})")
            << "/api/v1/chart: Ephemeris failure";
        // An empty detail is still a string, so the title is not consulted and the message ends
        // after the colon and the space.
        QTest::newRow("500 empty detail is kept as it is")
            << "/api/v1/chart" << 500 << "Internal Server Error" << QByteArray()
            << QByteArray(R"({"detail":"","title":"Ignored"})") << "/api/v1/chart: ";
        QTest::newRow("500 HTML page uses the status line")
            << "/api/v1/dasa" << 500 << "Internal Server Error" << QByteArray()
            << QByteArray("<html><body>Oops</body></html>")
            << "/api/v1/dasa: The calculation server answered 500 Internal Server Error.";
        // The body is valid JSON, but an array has no title or detail to look up, so the status
        // line is used.
        QTest::newRow("502 JSON array is no problem document")
            << "/api/v1/dasa" << 502 << "Bad Gateway" << QByteArray() << QByteArray(R"(["detail"])")
            << "/api/v1/dasa: The calculation server answered 502 Bad Gateway.";
        QTest::newRow("404 empty body")
            << "/api/v1/vastu" << 404 << "Not Found" << QByteArray() << QByteArray()
            << "/api/v1/vastu: The calculation server answered 404 Not Found.";
        // With an empty reason phrase the space before it goes too: the text ends in "599." and
        // not in "599 .".
        QTest::newRow("599 without reason phrase")
            << "/api/v1/vastu" << 599 << "" << QByteArray() << QByteArray()
            << "/api/v1/vastu: The calculation server answered 599.";
    }

    void unsuccessfulAnswerText() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QByteArray, retryAfter);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);

        Answer answer = Answer::json(body, status, reason);
        // An empty column stands for no header at all, which is what the row without Retry-After
        // needs.
        if (!retryAfter.isEmpty())
            answer.headers.set("Retry-After", retryAfter);
        m_server->enqueue(answer);

        const std::exception_ptr failure =
            failureOf(m_service->postAsync<TestChart>(path, TestRequest{"x"}, {}));
        QCOMPARE(messageIf<HttpRequestError>(failure), expected);
        // Rethrown to reach the status code. A null failure cannot get here: messageIf gives "<no
        // error>" for it, and the comparison above would have left the test.
        try {
            std::rethrow_exception(failure);
        } catch (const HttpRequestError& e) {
            QCOMPARE(e.statusCode(), std::optional<int>(status));
        }
        QCOMPARE(m_server->requests().size(), 1); // never retried
    }

    void nullAnswerIsNoResult() {
        // The blanks around the word show that null is recognised as a JSON value and not by
        // comparing the raw bytes.
        m_server->enqueue(Answer::json(" null\n"));
        const std::exception_ptr failure =
            failureOf(m_service->postAsync<TestChart>(QStringLiteral("/api/v1/dasa"), TestRequest{"x"}, {}));
        QCOMPARE(messageIf<HttpRequestError>(failure),
                 QStringLiteral("/api/v1/dasa: the server returned no result"));
        try {
            std::rethrow_exception(failure);
        } catch (const HttpRequestError& e) {
            // No status is attached, since the complaint is about the body and not about how the
            // server answered.
            QCOMPARE(e.statusCode(), std::nullopt);
        }

        // Where null is allowed (the KP horary chart) it is simply no result.
        m_server->enqueue(Answer::json("null"));
        const auto horary = awaitTask(m_service->postNullableAsync<TestChart>(
            QStringLiteral("/api/v1/kp/horary"), TestRequest{"x"}, {}));
        QVERIFY(!horary.has_value());
    }

    void answerIsDecoded() {
        // Names on the wire begin in lower case although TestChart registers "Name" and
        // "Ascendant"; the wire context makes the change in both directions.
        m_server->enqueue(Answer::json(R"({"name":"Kumbha","ascendant":11.5})"));
        const TestChart result =
            awaitTask(m_service->postAsync<TestChart>(QStringLiteral("/api/v1/vastu"), TestRequest{"x"}, {}));
        QCOMPARE(result.name, QStringLiteral("Kumbha"));
        QCOMPARE(result.ascendant, 11.5);
    }

    void unreadableAnswerGivesTheCodecError() {
        m_server->enqueue(Answer::json("<html/>"));
        const std::exception_ptr failure =
            failureOf(m_service->postAsync<TestChart>(QStringLiteral("/api/v1/vastu"), TestRequest{"x"}, {}));
        // A decoding failure comes through as the codec's own type. Callers that catch
        // HttpRequestError alone do not see it.
        QVERIFY(isA<JsonError>(failure));
        QVERIFY(!isA<HttpRequestError>(failure));
    }

    // Each of these paths' answers is bounded by what the server's contract says it holds; an answer
    // beyond that, even one far under the transport's cap, would swell the program by gigabytes when
    // decoded and shown. It is refused with the usual texts.
    void answersBeyondTheirPathsBoundsAreRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("refusal");
        // Two limits are at work in these rows: one on the size of the body in bytes, with this
        // text, and one on the number of elements in a list, found while decoding. Where a row
        // sits exactly on a limit its refusal is empty, which means that the call must succeed.
        const QString tooLarge = QStringLiteral("The server's answer is larger than 1 MB and was not read.");
        const QByteArray factor = R"({"index":1,"factorName":"Aya","isAuspicious":true})";
        QTest::newRow("Vastu's eleven factors are read") << "/api/v1/vastu" << "{\"items\":" + array(11, factor) + '}' << "";
        QTest::newRow("Vastu with a twelfth factor")
            << "/api/v1/vastu" << "{\"items\":" + array(12, factor) + '}' << "more than 11 elements";
        // A single string of 3 << 20 = 3,145,728 characters: there is no long list in it, so only
        // the size in bytes can be the reason for the refusal.
        QTest::newRow("Vastu of 3 MB") << "/api/v1/vastu"
                                       << "{\"yoniVargaGuidance\":\"" + QByteArray(3 << 20, 'a') + "\"}" << tooLarge;
        QTest::newRow("Sound yoni with 1001 words")
            << "/api/v1/sound-yoni" << array(1001, R"({"word":"a"})") << "more than 1000 elements";
        const QByteArray period = R"({"name":"Su","startDate":"2000-01-01T00:00:00","endDate":"2001-01-01T00:00:00"})";
        QTest::newRow("a dasa list of 1001 periods") << "/api/v1/dasa" << array(1001, period) << "more than 1000 elements";
        // One period is 79 bytes, 80 with its comma, so 250,000 of them make about 20 MB. The size
        // is the reported reason because it is checked before the list is decoded.
        QTest::newRow("sub-periods of 20 MB") << "/api/v1/dasa/children" << array(250'000, period) << tooLarge;
        QTest::newRow("the magic wheel's twelve bodies are read")
            << "/api/v1/magic-wheel/positions" << array(12, "359.5") << "";
        QTest::newRow("a thirteenth magic wheel body")
            << "/api/v1/magic-wheel/positions" << array(13, "359.5") << "more than 12 elements";
    }
    void answersBeyondTheirPathsBoundsAreRefused() {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QString, refusal);
        m_server->enqueue(Answer::json(body));
        std::exception_ptr failure;
        // The fake returns the queued body whatever is asked, so the path's job here is to pick
        // the call whose result type and bounds apply. The last branch serves the magic wheel
        // rows.
        if (path == QLatin1String("/api/v1/vastu"))
            failure = failureOf(m_service->postAsync<EkadasaVargaResult>(path, VastuRequest{}, {}));
        else if (path == QLatin1String("/api/v1/sound-yoni"))
            failure = failureOf(m_service->analyzeSoundYoniAsync(QStringLiteral("නම"), {}));
        else if (path == QLatin1String("/api/v1/dasa"))
            failure = failureOf(m_service->calculateDasaAsync(DasaRequest{}, {}));
        else if (path == QLatin1String("/api/v1/dasa/children"))
            failure = failureOf(m_service->calculateDasaChildrenAsync(DasaChildrenRequest{}, {}));
        else
            failure = failureOf(m_service->calculateMagicWheelPositionsAsync(2451545, nullptr, {}));
        if (refusal.isEmpty()) {
            // This is the text messageIf gives for a null failure, so the comparison also prints
            // the real message when the call fails after all.
            QCOMPARE(messageIf<HttpRequestError>(failure), QStringLiteral("<no error>"));
        } else {
            // The refusal decides the type to look for: too many bytes is an HttpRequestError,
            // raised before decoding, while too many elements is a JsonError.
            const QString message = refusal == QStringLiteral("The server's answer is larger than 1 MB and was not read.")
                                        ? messageIf<HttpRequestError>(failure)
                                        : messageIf<JsonError>(failure);
            QVERIFY2(message.contains(refusal), qPrintable(message));
        }
    }

    void unreachableServerErrorPassesUnchanged() {
        Answer refused;
        refused.transportError = QStringLiteral("Connection refused");
        m_server->enqueue(refused);
        const std::exception_ptr failure =
            failureOf(m_service->postAsync<TestChart>(QStringLiteral("/api/v1/dasa"), TestRequest{"x"}, {}));
        // The transport's text arrives without the path in front, unlike the texts made from an
        // answer's status.
        QCOMPARE(messageIf<HttpRequestError>(failure), QStringLiteral("Connection refused"));
    }

    void requestCarriesPathBodyAndCulture() {
        awaitTask(m_service->postAsync<TestChart>(QStringLiteral("/api/v1/dasa"), TestRequest{"Anura"}, {}));
        // Changed between two otherwise equal calls on the same service, which shows that the
        // culture is read for each request and not once when the service is built.
        LocalizationService::apply(QStringLiteral("si-LK"));
        awaitTask(m_service->postAsync<TestChart>(QStringLiteral("/api/v1/dasa"), TestRequest{"Anura"}, {}));

        QCOMPARE(m_server->requests().size(), 2);
        const HttpRequest& first = m_server->requests().at(0);
        QCOMPARE(first.method, QByteArray("POST"));
        // The path replaces the base address's own path.
        QCOMPARE(first.url, QUrl(QStringLiteral("http://127.0.0.1:5080/api/v1/dasa")));
        QCOMPARE(first.body, QByteArray(R"({"name":"Anura"})"));
        QCOMPARE(first.headers.value("content-type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(first.headers.value("X-NV-Culture"), QByteArray("en"));
        QCOMPARE(m_server->requests().at(1).headers.value("X-NV-Culture"), QByteArray("si-LK"));
    }

    void seventeenthChartEvictsTheLeastRecentlyUsed() {
        ChartCache<TestChart> cache;
        // The numbers 0 to 16 are 17 different keys for 16 places, so storing chart 16 pushes out
        // chart 0.
        for (int n = 0; n < 17; ++n)
            awaitTask(chart(*m_service, cache, n));
        QCOMPARE(m_server->requests().size(), 17);
        QCOMPARE(cache.size(), 16);

        awaitTask(chart(*m_service, cache, 16)); // newest: answered from memory
        QCOMPARE(m_server->requests().size(), 17);
        awaitTask(chart(*m_service, cache, 0)); // oldest was pushed out
        QCOMPARE(m_server->requests().size(), 18);
    }

    void aHitMovesToTheFront() {
        ChartCache<TestChart> cache;
        const auto first = awaitTask(chart(*m_service, cache, 0));
        // Charts 0 to 15 fill the cache, with 0 as the oldest. The hit below moves 0 to the front
        // and leaves 1 as the next to go.
        for (int n = 1; n < 16; ++n)
            awaitTask(chart(*m_service, cache, n));
        const auto again = awaitTask(chart(*m_service, cache, 0));
        QCOMPARE(again.get(), first.get()); // the same chart object, not a copy
        QCOMPARE(m_server->requests().size(), 16);

        for (int n = 16; n < 31; ++n) // 15 misses: chart 0 survives them, chart 1 does not
            awaitTask(chart(*m_service, cache, n));
        awaitTask(chart(*m_service, cache, 0));
        // 16 requests filled the cache and charts 16 to 30 added 15, which makes 31. Chart 0 added
        // none, because the 15 evictions took charts 1 to 15.
        QCOMPARE(m_server->requests().size(), 31);
        awaitTask(chart(*m_service, cache, 1));
        QCOMPARE(m_server->requests().size(), 32);
    }

    void eachLanguageIsItsOwnEntry() {
        ChartCache<TestChart> cache;
        const auto english = awaitTask(chart(*m_service, cache, 7));
        LocalizationService::apply(QStringLiteral("si-LK"));
        const auto sinhala = awaitTask(chart(*m_service, cache, 7));
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(cache.size(), 2);
        // The key is the request body, a bar and the culture, with the latest entry in front. The
        // body itself does not name the language, so without the culture a Sinhala user could be
        // given the English chart.
        QCOMPARE(cache.keys().front(), chartBody(7) + "|si-LK");
        QVERIFY(english.get() != sinhala.get());

        LocalizationService::apply(QStringLiteral("en"));
        const auto englishAgain = awaitTask(chart(*m_service, cache, 7));
        QCOMPARE(englishAgain.get(), english.get());
        QCOMPARE(m_server->requests().size(), 2); // a hit sends nothing
    }

    void concurrentMissesBothReachTheServer() {
        m_server->setResponder([](const HttpRequest&) {
            Answer a = Answer::json(R"({"name":"Mesha"})");
            // The delay keeps the first request unanswered while the second call looks in the
            // cache, so both calls miss.
            a.delay = 30ms;
            return a;
        });
        ChartCache<TestChart> cache;
        // A QCoro task starts running when it is called, not when it is awaited, so both requests
        // are under way before the first await.
        auto a = chart(*m_service, cache, 3);
        auto b = chart(*m_service, cache, 3);
        const auto chartA = awaitTask(std::move(a));
        const auto chartB = awaitTask(std::move(b));
        QCOMPARE(m_server->requests().size(), 2);
        // Calls in flight are not merged, and storing does not look for an equal key, so the same
        // key stands in the list twice.
        QCOMPARE(cache.keys(), QList<QByteArray>({chartBody(3) + "|en", chartBody(3) + "|en"}));
        QVERIFY(chartA.get() != chartB.get());
    }

    void cancelledChartAbortsAndCachesNothing() {
        m_server->setResponder([](const HttpRequest&) {
            Answer a = Answer::json(R"({"name":"Late"})");
            // Far longer than the 5 s checked below, so a call that waited for its answer could
            // not pass for one that was cancelled after 20 ms.
            a.delay = 10s;
            return a;
        });
        ChartCache<TestChart> cache;
        CancellationSource cancel;
        later(20ms, [&] { cancel.cancel(); });
        QElapsedTimer clock;
        clock.start();
        const std::exception_ptr failure = failureOf(chart(*m_service, cache, 1, cancel.token()));
        QVERIFY(isA<OperationCanceledError>(failure));
        QVERIFY(clock.elapsed() < 5000);
        // Shows that the cancellation reached the transport; the service did not merely stop
        // waiting for a request that went on.
        QCOMPARE(m_server->abortedCount(), 1);
        QCOMPARE(cache.size(), 0);
    }

    void failedChartCachesNothing() {
        ChartCache<TestChart> cache;
        // Only the first call gets the 503. The second finds the queue empty and is answered by
        // the responder, so the same key then succeeds and is stored.
        m_server->enqueue(Answer::json({}, 503, QStringLiteral("Service Unavailable")));
        QVERIFY(isA<HttpRequestError>(failureOf(chart(*m_service, cache, 1))));
        QCOMPARE(cache.size(), 0);
        awaitTask(chart(*m_service, cache, 1));
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(cache.size(), 1);
    }

    void currentServiceUnsetSaysSo() {
        // The current service belongs to the whole process, so the test empties it itself before
        // checking the error, and again at the end so that it does not keep this test's service
        // alive.
        CalcServices::setCurrent(nullptr);
        try {
            (void)CalcServices::current();
            QFAIL("expected an error");
        } catch (const std::logic_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("No calculation service configured (CalcServices.Current)."));
        }
        CalcServices::setCurrent(m_service);
        QCOMPARE(CalcServices::current().get(), m_service.get());
        CalcServices::setCurrent(nullptr);
    }
};

NV_TEST_CLASS(RemoteCalcServiceTest)
#include "RemoteCalcServiceTest.moc"
