/*
 * Runs the Qt transport against a real HTTP server on the loopback interface, so status lines,
 * headers, cut-off bodies, cancelling and time limits are seen over an actual socket. Each test
 * gets a fresh server and transport. The handlers run on the server's threads while the test waits
 * in awaitTask or failureOf; the two sides meet through the server's atomics, its mutex and its
 * condition variable. Handlers that would run long watch a release flag, which the server's
 * destructor sets so that teardown stays short.
 */
#include "NvTest.h"

#include "AwaitInTest.h"

#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/HttpTimeoutError.h"
#include "Services/Calculation/Http/QtHttpTransport.h"

#include <httplib.h>

#include <QElapsedTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace nv;
using namespace nv::test;
using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 on its own thread. Slow handlers wait until the test lets them go (or a few
// seconds pass), so stopping the server never waits long.
class LocalServer {
public:
    LocalServer() {
        server.Post("/api/v1/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_header("X-Seen-Culture", req.get_header_value("X-NV-Culture"));
            res.set_header("X-Seen-Type", req.get_header_value("Content-Type"));
            res.set_header("X-Seen-Auth", req.get_header_value("Authorization"));
            res.set_content(req.method + " " + req.path + " " + req.body, "text/plain");
        });
        server.Post("/api/v1/dasa", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html><body>Internal error</body></html>", "text/html");
        });
        server.Post("/api/v1/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait begins, so a test that reads a non-zero count knows its
            // request is being held in this handler.
            ++started;
            std::unique_lock lock(mutex);
            // The predicate is checked before sleeping too, so a release that came before this
            // request is not lost.
            released.wait_for(lock, 5s, [this] { return isReleased.load(); });
            res.set_content("{}", "application/json");
        });
        // Sends a byte every 30 ms for 3 s: never idle, so only a limit on the whole call stops it.
        server.Post("/api/v1/trickle", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json",
                                             [this](size_t offset, httplib::DataSink& sink) {
                                                 // One byte goes out per call, so the offset counts
                                                 // the calls: 100 of them at 30 ms each make the 3 s.
                                                 if (offset >= 100 || isReleased) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 std::this_thread::sleep_for(30ms);
                                                 return sink.write(" ", 1);
                                             });
        });
        // Promises 100 bytes, sends a number's first digits and hangs up.
        server.Post("/api/v1/solar-return", [](const httplib::Request&, httplib::Response& res) {
            // Returning false after four bytes makes httplib drop the connection, which leaves the
            // client 96 bytes short of the promised 100.
            res.set_content_provider(100, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("2451", 4);
                return false;
            });
        });
        // The system picks a free port, so test programs running side by side do not collide. It
        // has to be bound before the thread starts listening on it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop() that comes before the accept loop is running can go unnoticed, and the join in
        // the destructor would then hang.
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);
    }

    ~LocalServer() {
        {
            // The flag is set under the mutex although it is atomic. Otherwise it could change
            // between a waiter's check and its going to sleep, and that waiter would miss the
            // notification and sit out its 5 s.
            std::lock_guard lock(mutex);
            isReleased = true;
        }
        released.notify_all();
        // Comes after the release, because the listening thread ends only once its running
        // handlers have returned.
        server.stop();
        thread.join();
    }

    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)); }

    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> started{0};
    std::mutex mutex;
    std::condition_variable released;
    std::atomic<bool> isReleased{false};
};

HttpRequest post(const char* path, QByteArray body = {}) {
    HttpRequest r;
    r.method = "POST";
    r.url = QUrl(QString::fromLatin1(path));
    r.body = std::move(body);
    return r;
}

} // namespace

class QtHttpTransportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<LocalServer> m_server;
    std::shared_ptr<QtHttpTransport> m_transport;

private slots:
    void init() {
        m_server = std::make_unique<LocalServer>();
        m_transport = std::make_shared<QtHttpTransport>();
    }

    void cleanup() {
        // Client side first, then the server. After unreachableServerIsARequestError the server is
        // already gone, and resetting an empty pointer does nothing.
        m_transport.reset();
        m_server.reset();
    }

    void postRoundTrips() {
        HttpClient client(m_server->base(), m_transport);
        // The Sinhala letter takes three bytes in UTF-8, so a length counted in characters or a
        // changed encoding would show in the echoed body.
        HttpRequest request = post("/api/v1/echo", R"({"text":"ක"})");
        request.headers.set("Content-Type", "application/json; charset=utf-8");
        request.headers.set("X-NV-Culture", "si-LK");
        const HttpResponse answer = awaitTask(client.send(request, {}));
        QCOMPARE(answer.statusCode, 201);
        QCOMPARE(answer.reasonPhrase, QStringLiteral("Created"));
        QCOMPARE(answer.headers.value("x-seen-culture"), QByteArray("si-LK"));
        QCOMPARE(answer.headers.value("X-Seen-Type"), QByteArray("application/json; charset=utf-8"));
        QCOMPARE(answer.body, QByteArray(R"(POST /api/v1/echo {"text":"ක"})"));
    }

    void serverErrorIsAnAnswerWithItsText() {
        auto client = std::make_shared<HttpClient>(m_server->base(), m_transport);
        RemoteCalcService service(client);
        const std::exception_ptr failure =
            failureOf(service.postWireAsync(QStringLiteral("/api/v1/dasa"), "{}", {}));
        QCOMPARE(messageIf<HttpRequestError>(failure),
                 QStringLiteral("/api/v1/dasa: The calculation server answered 500 Internal Server Error."));
    }

    void answerCutOffMidBodyIsAFailure() {
        HttpClient client(m_server->base(), m_transport);
        // The four bytes 2451 are a valid JSON number by themselves, so a shortened body that got
        // through would decode to a plausible value.
        const std::exception_ptr failure = failureOf(client.send(post("/api/v1/solar-return"), {}));
        QVERIFY2(failure, "the first digits of a number were taken for the whole answer");
        QVERIFY(isA<HttpRequestError>(failure));
    }

    void eventLoopStaysResponsiveWhileWaiting() {
        // The server answers only once the UI thread's timer has ticked five times during the wait
        // (or after 5 s): a blocked event loop would show as a slow answer.
        HttpClient client(m_server->base(), m_transport);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&] {
            // Testing for equality releases the handler once, however many ticks follow.
            if (++ticks == 5) {
                std::lock_guard lock(m_server->mutex);
                m_server->isReleased = true;
                m_server->released.notify_all();
            }
        });
        ticker.start(10ms);
        QElapsedTimer clock;
        clock.start();
        const HttpResponse answer = awaitTask(client.send(post("/api/v1/slow"), {}));
        QCOMPARE(answer.statusCode, 200);
        QVERIFY(ticks >= 5);
        // Five ticks of 10 ms free the handler after some 50 ms. Without them it answers after 5
        // s, so 4000 ms tells the two cases apart.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
    }

    void cancellingAbortsTheReply() {
        HttpClient client(m_server->base(), m_transport);
        CancellationSource cancel;
        QElapsedTimer clock;
        clock.start();
        // Cancel only once the server holds the request: on a loaded machine a fixed delay may fire
        // before the request has even arrived.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (m_server->started.load() > 0)
                cancel.cancel();
        });
        poll.start(10ms);
        const std::exception_ptr failure = failureOf(client.send(post("/api/v1/slow"), cancel.token()));
        QVERIFY(isA<OperationCanceledError>(failure));
        // One arrival means the cancelled request was not sent a second time.
        QCOMPARE(m_server->started.load(), 1);
        QVERIFY(clock.elapsed() < 3000);
    }

    void timeLimitCoversTheWholeCall() {
        HttpClient client(m_server->base(), m_transport, 300ms);
        QElapsedTimer clock;
        clock.start();
        const std::exception_ptr failure = failureOf(client.send(post("/api/v1/trickle"), {}));
        QVERIFY2(isA<HttpTimeoutError>(failure), qPrintable(messageIf<HttpTimeoutError>(failure)));
        // The full trickle takes about 3 s, so ending below 2500 ms shows that the 300 ms limit
        // stopped it and not the end of the body.
        QVERIFY(clock.elapsed() < 2500);
    }

    void unreachableServerIsARequestError() {
        // Read first, because the port is kept in the server object that the next line destroys.
        const QUrl base = m_server->base();
        m_server.reset(); // nobody listens on that port any more
        HttpClient client(base, m_transport);
        const std::exception_ptr failure = failureOf(client.send(post("/api/v1/echo"), {}));
        QVERIFY(isA<HttpRequestError>(failure));
        QVERIFY(!isA<HttpTimeoutError>(failure));
        QVERIFY(!messageIf<HttpRequestError>(failure).isEmpty());
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file: its
// generated code must be compiled where the class is visible.
NV_TEST_CLASS(QtHttpTransportTest)
#include "QtHttpTransportTest.moc"
