/*
 * Checks the HTTP client: which base addresses it accepts, how it resolves paths, how a time limit
 * or the caller's cancellation ends a call, and how the key layer sets its header. Calls go from
 * the client, in one test through ApiKeyTransport, to a fake transport that records requests,
 * delays answers and counts aborted exchanges. No network is involved, so the delays chosen here
 * set the timing.
 */
#include "NvTest.h"

#include "AwaitInTest.h"

#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/HttpTimeoutError.h"

#include <QElapsedTimer>

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;
using Answer = FakeHttpTransport::Answer;

namespace {
Answer slowAnswer(std::chrono::milliseconds delay) {
    Answer a = Answer::json("{}");
    a.delay = delay;
    return a;
}

// Holds a path without a server; the client resolves it against its base address.
HttpRequest get(const char* path) {
    HttpRequest r;
    r.url = QUrl(QString::fromLatin1(path));
    return r;
}
} // namespace

class HttpClientTest : public QObject {
    Q_OBJECT
private slots:
    // The rows show the rule: https is accepted for a named host, plain http only for loopback.
    // That means 127.x.x.x, ::1 and localhost in any case. The whole host must match, so a name
    // that merely begins like a loopback address is refused.
    void baseAddress_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https anywhere") << "https://calc.example.com/" << true;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:5080" << true;
        QTest::newRow("http to another 127/8 address") << "http://127.10.20.30:5080/" << true;
        QTest::newRow("http to localhost any case") << "http://LocalHost:5080/" << true;
        QTest::newRow("http to ::1") << "http://[::1]:5080/" << true;
        QTest::newRow("http to a named server") << "http://calc.example.com/" << false;
        QTest::newRow("http to a LAN address") << "http://192.168.1.10:5080/" << false;
        QTest::newRow("http to a name that starts like loopback") << "http://127.0.0.1.example.com/" << false;
        QTest::newRow("http to localhost as a subdomain") << "http://localhost.example.com/" << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/" << false;
        QTest::newRow("not absolute") << "calc.example.com/api" << false;
        QTest::newRow("empty") << "" << false;
    }

    void baseAddress() {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        // The constructor itself refuses an address, so reaching the line after it means the
        // address was accepted.
        try {
            HttpClient client(QUrl(address), std::make_shared<FakeHttpTransport>());
            QVERIFY2(accepted, "address should have been refused");
        } catch (const std::invalid_argument& e) {
            QVERIFY2(!accepted, e.what());
            // The message has to tell the user which kind of address is expected.
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("https://")));
        }
    }

    void pathReplacesTheBasePath() {
        // The base has a path of its own. A reference with a leading slash replaces it entirely,
        // so /tenant/x/ is gone from the result.
        HttpClient client(QUrl(QStringLiteral("https://calc.example.com/tenant/x/")),
                          std::make_shared<FakeHttpTransport>());
        QCOMPARE(client.resolve(QUrl(QStringLiteral("/api/v1/chart"))),
                 QUrl(QStringLiteral("https://calc.example.com/api/v1/chart")));
        // A reference that names a server of its own never leaves the configured one.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)client.resolve(QUrl(QStringLiteral("//evil.example/api"))));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)client.resolve(QUrl(QStringLiteral("http://evil.example/api"))));
    }

    void wholeCallTimeLimitAbortsTheExchange() {
        auto server = std::make_shared<FakeHttpTransport>();
        server->enqueue(slowAnswer(10s));
        // The limit of 150 ms lies far below the 10 s answer, so the limit always comes first.
        HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:5080")), server, 150ms);
        QElapsedTimer clock;
        clock.start();
        const std::exception_ptr failure = failureOf(client.send(get("/api/v1/chart"), {}));
        QVERIFY(isA<HttpTimeoutError>(failure));
        // The limit is given in seconds, so 150 ms reads as 0.15.
        QCOMPARE(messageIf<HttpTimeoutError>(failure),
                 QStringLiteral("The server did not answer within 0.15 seconds."));
        // The lower bound leaves room for timers that fire early, and the upper one shows that the
        // 10 s answer was not waited for.
        QVERIFY(clock.elapsed() >= 100 && clock.elapsed() < 5000);
        // The exchange underneath must be stopped too, not just left behind by its caller.
        QCOMPARE(server->abortedCount(), 1);

        // The limit is per call: a quick call afterwards is not affected by the earlier one.
        server->enqueue(slowAnswer(20ms));
        QCOMPARE(awaitTask(client.send(get("/api/v1/chart"), {})).statusCode, 200);
    }

    void callerCancellationIsNoTimeout() {
        auto server = std::make_shared<FakeHttpTransport>();
        server->enqueue(slowAnswer(10s));
        HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:5080")), server, 5s);
        CancellationSource cancel;
        // Fires long before the 5 s limit, so the error must be a cancellation. The source is
        // captured by reference and has to live until the callback has run, which awaiting the
        // failure below ensures.
        later(20ms, [&] { cancel.cancel(); });
        const std::exception_ptr failure = failureOf(client.send(get("/api/v1/chart"), cancel.token()));
        QVERIFY(isA<OperationCanceledError>(failure));
        QCOMPARE(server->abortedCount(), 1);

        // Cancelled before it starts: nothing is sent.
        QVERIFY(isA<OperationCanceledError>(failureOf(client.send(get("/api/v1/chart"), cancel.token()))));
        // The token stays cancelled, so the one recorded request is the first call's.
        QCOMPARE(server->requests().size(), 1);
    }

    void fixedKeyLayerSendsTheTrimmedKey() {
        auto server = std::make_shared<FakeHttpTransport>();
        server->setResponder([](const HttpRequest&) { return Answer::json("{}"); });
        // Blanks and the line break around the key must not reach the header.
        auto keyed = std::make_shared<ApiKeyTransport>(QStringLiteral("  s3cr3t-key \n"), server);
        HttpClient client(QUrl(QStringLiteral("http://127.0.0.1:5080")), keyed);

        HttpRequest request = get("/api/v1/info");
        // The lower-case name checks that header names match in any case: the old value is
        // replaced, leaving one field instead of two.
        request.headers.set("authorization", "Bearer stale");
        awaitTask(client.send(request, {}));
        const HttpHeaders& sent = server->requests().at(0).headers;
        QCOMPARE(sent.value("Authorization"), QByteArray("Bearer s3cr3t-key"));
        QCOMPARE(sent.fields().size(), 1);

        // Nothing is left of this key after trimming, so the constructor throws.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ApiKeyTransport(QStringLiteral("  \t"), server));
        // Trimming cannot remove a line break inside the key, and it would begin a second header
        // line, so this is refused as well.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 ApiKeyTransport(QStringLiteral("key\r\nX-Evil: 1"), server));
    }
};

NV_TEST_CLASS(HttpClientTest)
#include "HttpClientTest.moc"
