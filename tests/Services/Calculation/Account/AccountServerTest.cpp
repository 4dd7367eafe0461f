/*
 * Runs the account client, its token file and the calculation gateway over real HTTP against a
 * development server started inside the test. A calculation passes from the gateway through the
 * client's authorization handler to a recording transport and on to the server. Tests usually sign
 * in first, then move the client's clock or inject a server failure, and then calculate. Status
 * 400 shows that authorization succeeded, while the hit counters and recorded headers show how
 * many calls it took and which token they carried.
 */
#include "NvTest.h"

#include "../AwaitInTest.h"
#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "DevServer.h"
#include "PasswordHash.h"
#include "UserStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <sys/stat.h>

using namespace nv;
using namespace nv::devserver;
using namespace std::chrono_literals;
using nv::test::awaitTask;
using nv::test::failureOf;

namespace {

// The mask drops the file type bits, so a regular file with mode 0100600 gives 0600. A failed stat
// gives 0, which makes a check for 0600 fail when the file is missing.
mode_t permissionsOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

const QString email = QStringLiteral("ann@example.com");
// The outer spaces matter: a client that trimmed the password could not sign in.
const QString password = QStringLiteral(" pass word ");
const std::string calcPath = DevServer::calculationPaths().front();

// Keeps what went past the authorization layer.
class RecordingTransport final : public HttpTransport {
public:
    explicit RecordingTransport(std::shared_ptr<HttpTransport> inner)
        : m_inner(std::move(inner)) {}
    QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override {
        // The copy must be taken before the request is moved on, or an empty one would be kept.
        sent.append(request);
        return m_inner->send(std::move(request), std::move(token));
    }
    QList<HttpRequest> sent;

private:
    std::shared_ptr<HttpTransport> m_inner;
};

ServerConfig accountsConfig() {
    const std::string path = QDir(nv::test::scratchFolder()).filePath("users.tsv").toStdString();
    UserStore users;
    users.put({email.toStdString(), PasswordHash::make(password.toStdString(), 1000), "Ann", false});
    // The users have to be on disk before a server is started with this path.
    users.save(path);
    ServerConfig config;
    config.usersFile = path;
    // Two wrong passwords use up the allowance, so the third attempt is turned away even with the
    // right one.
    config.maxFailedSignIns = 2;
    return config;
}

// The stand-in server, the account client over an account file in a fresh folder (named through
// NV_ACCOUNT_FILE, with no keyring) and the calculation gateway behind the authorization layer.
struct ServerRig {
    // Declared first and so destroyed last, after the client and the gateway that talk to it.
    std::unique_ptr<DevServer> server;
    QUrl base;
    QString accountFile;
    std::shared_ptr<AccountClient> client;
    std::shared_ptr<RecordingTransport> wire;
    std::shared_ptr<RemoteCalcService> calc;
    // Taken once for each rig. The client's time therefore stands still until a test changes
    // offsetSeconds, which makes expiry exact to the second.
    QDateTime start = QDateTime::currentDateTimeUtc();
    qint64 offsetSeconds = 0;

    explicit ServerRig(ServerConfig config,
                       std::chrono::milliseconds accountLimit = AccountClient::DefaultTimeLimit) {
        // Port 0 lets the system choose a free port; start() returns the chosen one for the base
        // address.
        config.port = 0;
        server = std::make_unique<DevServer>(config);
        base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->start()));
        accountFile = QDir(nv::test::scratchFolder()).filePath("cfg/account.json");
        // The variable is set only while the default path is worked out and is removed straight
        // after, so later tests in the same process do not see it.
        qputenv("NV_ACCOUNT_FILE", accountFile.toUtf8());
        auto store = std::make_shared<AccountTokenStore>(AccountTokenStore::defaultPath());
        qunsetenv("NV_ACCOUNT_FILE");
        client = std::make_shared<AccountClient>(
            std::make_shared<HttpClient>(base, std::make_shared<QtHttpTransport>(), accountLimit), store);
        // The clock captures this rig by address, so the rig must not be moved once it is built.
        client->setClock([this] { return start.addSecs(offsetSeconds); });
        wire = std::make_shared<RecordingTransport>(std::make_shared<QtHttpTransport>());
        // The recorder sits below the handler, so it sees requests with the Authorization header
        // already added, and sees none that the handler refused.
        client->handler()->setInner(wire);
        calc = std::make_shared<RemoteCalcService>(std::make_shared<HttpClient>(base, client->handler()));
    }

    QByteArray file() const {
        QFile f(accountFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Looks for the explicit null that the store writes. A file that cannot be read has no such
    // text and counts as holding a token.
    bool fileHoldsToken() const { return !file().contains("\"refreshToken\":null"); }
    long long hits(const std::string& path) const { return server->injector().hits(path); }
    QCoro::Task<std::optional<QByteArray>> calculate() {
        return calc->postWireAsync(QString::fromStdString(calcPath), "{}", {});
    }
    void signIn() { QCOMPARE(awaitTask(client->loginAsync(email, password, {})), std::nullopt); }
};

// The stand-in reads an authorized calculation and refuses the empty body with 400; anything else means
// authorization failed.
std::optional<int> statusOf(const std::exception_ptr& failure) {
    try {
        // A null pointer means the call succeeded. That case and exceptions of other types both
        // end in an empty optional, so a comparison with 400 fails for them.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const HttpRequestError& e) {
        return e.statusCode();
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

class AccountServerTest : public QObject {
    Q_OBJECT
private slots:
    void firstResumeCreatesTheFileWithoutAServerCall() {
        ServerRig rig(accountsConfig());
        QVERIFY(awaitTask(rig.client->serverHasAccountsAsync({})));
        QVERIFY(!rig.client->isOpenServer());
        QVERIFY(!awaitTask(rig.client->tryResumeAsync({})));
        // The pattern is anchored at both ends and so fixes the key order, the missing spaces and
        // a device id of 32 lowercase hex digits.
        QVERIFY(QRegularExpression(R"(^\{"deviceId":"[0-9a-f]{32}","refreshToken":null\}$)")
                    .match(QString::fromUtf8(rig.file()))
                    .hasMatch());
        QCOMPARE(permissionsOf(rig.accountFile), mode_t(0600));
        QCOMPARE(rig.hits("/api/v1/auth/refresh"), 0);
    }

    void signInStoresTheTokenAndResumes() {
        ServerRig rig(accountsConfig());
        // One wrong attempt stays under the limit of two, so the right password is still accepted
        // afterwards.
        QCOMPARE(awaitTask(rig.client->loginAsync(email, QStringLiteral("wrong"), {})),
                 QStringLiteral("The e-mail address or the password is wrong."));
        QVERIFY(!rig.fileHoldsToken());
        QCOMPARE(awaitTask(rig.client->loginAsync("  " + email + " ", password, {})), std::nullopt);
        QCOMPARE(rig.client->currentAccount()->email, email);
        QVERIFY(rig.fileHoldsToken());
        QVERIFY(!rig.file().contains('\n'));

        // A new run resumes from the stored refresh token.
        auto again = std::make_shared<AccountClient>(
            std::make_shared<HttpClient>(rig.base, std::make_shared<QtHttpTransport>()),
            std::make_shared<AccountTokenStore>(rig.accountFile));
        QVERIFY(awaitTask(again->tryResumeAsync({})));
        QCOMPARE(again->currentAccount()->email, email);
    }

    void tooManyAttemptsAndUnreachableServer() {
        ServerRig rig(accountsConfig());
        for (int i = 0; i < 2; ++i)
            awaitTask(rig.client->loginAsync(email, QStringLiteral("wrong"), {}));
        QCOMPARE(awaitTask(rig.client->loginAsync(email, password, {})),
                 QStringLiteral("Too many attempts; please wait a minute."));

        rig.server->stop();
        const auto text = awaitTask(rig.client->loginAsync(email, password, {}));
        // Only the two ends are compared, because the part in brackets is the reason given by the
        // network layer. An unreachable server gives a text here, not an exception.
        QVERIFY2(text && text->startsWith("Cannot reach the Nerivale server (") && text->endsWith(")."),
                 qPrintable(text.value_or("<none>")));
        QVERIFY(!rig.fileHoldsToken());
    }

    void renewsOnlyUnderAMinuteLeft() {
        ServerRig rig(accountsConfig()); // access tokens live 900 s
        rig.signIn();
        // At 839 s the token has 61 s left and is used as it is. At 841 s it has 59 s left, and
        // one renewal comes before the calculation.
        rig.offsetSeconds = 900 - 61;
        QCOMPARE(statusOf(failureOf(rig.calculate())), 400);
        QCOMPARE(rig.hits("/api/v1/auth/refresh"), 0);
        rig.offsetSeconds = 900 - 59;
        QCOMPARE(statusOf(failureOf(rig.calculate())), 400);
        QCOMPARE(rig.hits("/api/v1/auth/refresh"), 1);
        QVERIFY(rig.wire->sent[0].headers.value("Authorization") !=
                rig.wire->sent[1].headers.value("Authorization"));
        QVERIFY(rig.wire->sent[1].headers.value("Authorization")->startsWith("Bearer "));
    }

    void concurrentRequestsShareOneRenewal() {
        ServerRig rig(accountsConfig());
        rig.signIn();
        // Far beyond the 900 s lifetime, so both calculations find the token stale.
        rig.offsetSeconds = 5000;
        std::exception_ptr first, second;
        int done = 0;
        // The captures live in the lambda object, not in the coroutine, so run has to stay alive
        // until both tasks are done.
        auto run = [&](std::exception_ptr& out) -> QCoro::Task<void> {
            try {
                co_await rig.calculate();
            } catch (...) {
                out = std::current_exception();
            }
            ++done;
        };
        const QCoro::Task<void> a = run(first);
        const QCoro::Task<void> b = run(second);
        // Runs the event loop until both have finished. Both were started before it turned, so the
        // second one meets a renewal already under way and must wait for it.
        QTRY_COMPARE_WITH_TIMEOUT(done, 2, 10000);
        QCOMPARE(statusOf(first), 400);
        QCOMPARE(statusOf(second), 400);
        QCOMPARE(rig.hits("/api/v1/auth/refresh"), 1);
    }

    void refusedRenewalErasesTheTokenAndAsksForSignIn() {
        ServerRig rig(accountsConfig());
        rig.signIn();
        // Splitting at the quotes of {"deviceId":"abc", gives the parts {, deviceId, : and abc, so
        // part 3 is the id.
        const QString deviceId = QString::fromUtf8(rig.file()).section('"', 3, 3);
        InjectedFailure refused;
        refused.status = 403;
        refused.detail = "This device was signed out by the administrator.";
        rig.server->injector().set("/api/v1/auth/refresh", refused);
        QSignalSpy asked(rig.client.get(), &AccountClient::signInRequired);
        rig.offsetSeconds = 5000;

        const std::exception_ptr failure = failureOf(rig.calculate());
        // The client makes this 401 itself, as the hit count of 0 for the calculation path shows.
        QCOMPARE(statusOf(failure), 401);
        QCOMPARE(rig.hits(calcPath), 0);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), QStringLiteral("This device was signed out by the administrator."));
        // Only the token goes; the device keeps its id for the next sign-in.
        QCOMPARE(rig.file(), R"({"deviceId":")" + deviceId.toUtf8() + R"(","refreshToken":null})");
        QCOMPARE(rig.client->currentAccount(), std::nullopt);
    }

    void openServerGetsNoAuthorization() {
        ServerConfig open;
        open.open = true;
        ServerRig rig(open);
        // Must come before the calculation: this answer tells the client that the server is open
        // and that it may send without a token.
        QVERIFY(!awaitTask(rig.client->serverHasAccountsAsync({})));
        QVERIFY(rig.client->isOpenServer());
        QCOMPARE(statusOf(failureOf(rig.calculate())), 400);
        QCOMPARE(rig.wire->sent.size(), 1);
        QVERIFY(!rig.wire->sent[0].headers.value("Authorization"));
        QCOMPARE(rig.hits("/api/v1/auth/refresh"), 0);
    }

    void twiceRejectedTokenRenewsOnceAndResendsOnce() {
        ServerRig rig(accountsConfig());
        rig.signIn();
        InjectedFailure rejected;
        rejected.status = 401;
        // Covers the first send and the resend. By the clock the token is still good, so it is the
        // 401 from the server that starts the renewal; after the second 401 the client gives up,
        // which makes one renewal and two calculation calls.
        rejected.times = 2;
        rig.server->injector().set(calcPath, rejected);

        const std::exception_ptr failure = failureOf(rig.calculate());
        QCOMPARE(nv::test::messageIf<HttpRequestError>(failure),
                 QString::fromStdString(calcPath) +
                     ": The calculation server needs you to sign in (or a valid NV_API_KEY).");
        QCOMPARE(rig.hits("/api/v1/auth/refresh"), 1);
        QCOMPARE(rig.hits(calcPath), 2);
        QCOMPARE(rig.wire->sent.size(), 2);
        QVERIFY(rig.wire->sent[0].headers.value("Authorization") !=
                rig.wire->sent[1].headers.value("Authorization"));
    }

    void signOutForgetsEvenWhenTheServerHangs() {
        // The limit of 300 ms applies to the account calls, so the sign-out is cut off well before
        // the 1500 ms the server would hold it. The sign-in has to fit within the same limit.
        ServerRig rig(accountsConfig(), 300ms);
        rig.signIn();
        QVERIFY(rig.fileHoldsToken());
        InjectedFailure hang;
        hang.status = 0;
        hang.delayMs = 1500;
        rig.server->injector().set("/api/v1/auth/logout", hang);

        QElapsedTimer clock;
        clock.start();
        awaitTask(rig.client->logoutAsync({}));
        QVERIFY(clock.elapsed() < 1500);
        QVERIFY(!rig.fileHoldsToken());
        QCOMPARE(rig.client->currentAccount(), std::nullopt);
        // The access token in memory must be gone as well, not only the stored refresh token.
        QVERIFY(!awaitTask(rig.client->accessTokenAsync(false, {})));
    }
};

NV_TEST_CLASS(AccountServerTest)
#include "AccountServerTest.moc"
