/*
 * Drives the account client through sign-in, renewal, calculation and sign-out without a network.
 * A rig holds two scripted transports: one answers the account calls, the other stands behind the
 * client's authorization handler and shows which calculations got through. Answers are taken in
 * the order they were queued, so a test queues them in the order the client will ask. The checks
 * then read the returned text or exception, the recorded requests and the bytes of the account
 * file.
 */
#include "NvTest.h"

#include "../AwaitInTest.h"
#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"
#include "Services/Calculation/Http/HttpRequestError.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using namespace nv;
using nv::test::awaitTask;
using Answer = FakeHttpTransport::Answer;

namespace {

// A lifetime of 900 s outlasts a test, while 0 makes the token stale on arrival, so the next
// calculation has to renew first.
Answer tokens(qint64 expiresIn = 900) {
    return Answer::json("{\"tokenType\":\"Bearer\",\"accessToken\":\"a-1\",\"expiresIn\":" +
                        QByteArray::number(expiresIn) + ",\"refreshToken\":\"r-1\"}");
}

Answer me() {
    return Answer::json(R"({"email":"ann@example.com","displayName":null,"isAdmin":false})");
}

// The client over a scripted server and an account file in a fresh folder.
struct Rig {
    // Kept apart from calcServer so that a renewal is never counted as a calculation that got
    // through.
    std::shared_ptr<FakeHttpTransport> server = std::make_shared<FakeHttpTransport>();
    // Must stay above client, whose initializer reads both server and accountFile; members are
    // initialized in the order they are declared.
    QString accountFile = QDir(nv::test::scratchFolder()).filePath("account.json");
    AccountClient client{std::make_shared<HttpClient>(QUrl("http://127.0.0.1:1"), server),
                         std::make_shared<AccountTokenStore>(accountFile)};
    std::shared_ptr<FakeHttpTransport> calcServer = std::make_shared<FakeHttpTransport>();

    // The handler forwards authorized requests to this inner transport, so a request refused
    // locally leaves calcServer untouched.
    Rig() { client.handler()->setInner(calcServer); }

    // Gives an empty array when the file cannot be opened, so a check that some text is absent
    // means little without another check that expected text is present.
    QByteArray file() const {
        QFile f(accountFile);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Counts by path alone; each comparison adds 0 or 1.
    int count(const QString& path) const {
        int n = 0;
        for (const auto& r : server->requests())
            n += r.url.path() == path;
        return n;
    }
    // One sign-in uses two answers, first the tokens and then the account details. An empty
    // optional means success, any text is the message for the user. The method returns void
    // because QCOMPARE leaves by a plain return.
    void signIn(qint64 expiresIn = 900) {
        server->enqueue(tokens(expiresIn));
        server->enqueue(me());
        QCOMPARE(awaitTask(client.loginAsync("a", "b", {})), std::nullopt);
    }
    // Sends straight through the authorization handler, so the result is either the answer of
    // calcServer or the one the handler made up itself.
    HttpResponse calculate() {
        return awaitTask(
            client.handler()->send(HttpRequest{"POST", QUrl("http://127.0.0.1:1/api/v1/x"), {}, "{}"}, {}));
    }
};

} // namespace

class AccountClientTest : public QObject {
    Q_OBJECT
private slots:
    void serverInformation_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<bool>("open");
        QTest::newRow("accounts") << QByteArray(R"({"accounts":true,"authRequired":true})") << true << false;
        QTest::newRow("open") << QByteArray(R"({"accounts":false,"authRequired":false})") << false << true;
        // Without authRequired the server does not count as open, even though it has no accounts:
        // only an explicit false opens it.
        QTest::newRow("no authRequired") << QByteArray(R"({"accounts":false})") << false << false;
        // Text is not converted to a boolean, so "true" does not switch accounts on and "no" does
        // not make the server open.
        QTest::newRow("accounts as text")
            << QByteArray(R"({"accounts":"true","authRequired":"no"})") << false << false;
    }
    void serverInformation() {
        QFETCH(QByteArray, body);
        QFETCH(bool, accounts);
        QFETCH(bool, open);
        Rig rig;
        rig.server->enqueue(Answer::json(body));
        QCOMPARE(awaitTask(rig.client.serverHasAccountsAsync({})), accounts);
        // Reads what the awaited call above learned, so it has to come second.
        QCOMPARE(rig.client.isOpenServer(), open);
    }

    // Two failures that must not pass for a server without accounts: a body that is JSON but not
    // an object, and an error status whose body would parse well.
    void badServerInformationReachesTheCaller() {
        Rig rig;
        rig.server->enqueue(Answer::json("[1]"));
        QVERIFY(nv::test::isA<JsonError>(nv::test::failureOf(rig.client.serverHasAccountsAsync({}))));
        rig.server->enqueue(Answer::json("{}", 503, "Service Unavailable"));
        QVERIFY(nv::test::isA<HttpRequestError>(nv::test::failureOf(rig.client.serverHasAccountsAsync({}))));
    }

    void failedSignInTexts_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, int status, const char* reason, const QByteArray& body,
                            const char* text) {
            QTest::newRow(name) << status << QString::fromUtf8(reason) << body << QString::fromUtf8(text);
        };
        row("detail", 401, "Unauthorized", R"({"title":"T","detail":"D"})", "D");
        // A detail that is present but empty still wins over the title, so the message is empty
        // text and not "T".
        row("empty detail", 401, "Unauthorized", R"({"title":"T","detail":""})", "");
        // The title is used when detail is missing; with no body at all, status 429 has a fixed
        // text of its own.
        row("429 title", 429, "Too Many Requests", R"({"title":"Slow down"})", "Slow down");
        row("429 empty", 429, "Too Many Requests", "", "Too many attempts; please wait a minute.");
        row("plain text", 401, "Unauthorized", "go away", "The server answered 401 Unauthorized.");
        // A detail that is a number does not count, and the title beside it is not used either, so
        // the text is built from status and reason: 400 and "Bad Request".
        row("detail not text", 400, "Bad Request", R"({"detail":5,"Title":"x"})",
            "The server answered 400 Bad Request.");
        row("JSON array", 400, "Bad Request", R"(["detail"])", "The server answered 400 Bad Request.");
    }
    void failedSignInTexts() {
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        Rig rig;
        // One answer is enough, because a refused sign-in stops before it asks for the account
        // details.
        rig.server->enqueue(Answer{status, reason, {}, body});
        QCOMPARE(awaitTask(rig.client.loginAsync("a@b.lk", "pw", {})), text);
        QCOMPARE(rig.client.currentAccount(), std::nullopt);
        // The account file is written even though the sign-in failed, with an explicit null for
        // the token.
        QVERIFY(rig.file().contains("\"refreshToken\":null"));
    }

    void signInSendsTrimmedAddressAndUntouchedPassword() {
        Rig rig;
        rig.signIn();
        rig.server->enqueue(tokens());
        rig.server->enqueue(me());
        QCOMPARE(awaitTask(rig.client.loginAsync("  ann@example.com\t", "  pw  ", {})), std::nullopt);
        // The sign-in of the rig made requests 0 and 1, so this login is request 2 and its account
        // details are request 3.
        const HttpRequest& login = rig.server->requests().at(2);
        QCOMPARE(login.url.path(), QStringLiteral("/api/v1/auth/login"));
        // Only the start of the body is compared, since the device id that follows is generated
        // afresh for each account file.
        QVERIFY(
            login.body.startsWith("{\"email\":\"ann@example.com\",\"password\":\"  pw  \",\"deviceId\":\""));
        QVERIFY(!rig.server->requests().at(3).headers.value("X-NV-Culture"));
        QCOMPARE(rig.server->requests().at(3).headers.value("Authorization"), QByteArray("Bearer a-1"));
    }

    // The second step of the sign-in fails here. The caller gets a message, yet the tokens from
    // the first step stay stored and usable, and the access token is handed out without another
    // answer being queued.
    void accountDetailsMissingKeepsTheTokens() {
        Rig rig;
        rig.server->enqueue(tokens());
        rig.server->enqueue(Answer::json("{}", 404, "Not Found"));
        QCOMPARE(awaitTask(rig.client.loginAsync("a", "b", {})),
                 QStringLiteral("Signed in, but the account details could not be read."));
        QVERIFY(rig.file().contains("\"refreshToken\":\"r-1\""));
        QCOMPARE(awaitTask(rig.client.accessTokenAsync(false, {})), QStringLiteral("a-1"));
    }

    void noTokensInASuccessfulAnswerIsAnError() {
        Rig rig;
        // The status is a success, so this is thrown as an exception and not returned as a text
        // the way a refused sign-in is.
        rig.server->enqueue(Answer::json("null"));
        QCOMPARE(
            nv::test::messageIf<HttpRequestError>(nv::test::failureOf(rig.client.loginAsync("a", "b", {}))),
            QStringLiteral("The server returned no tokens."));
    }

    void zeroLifetimeRenewsBeforeEveryRequest() {
        Rig rig;
        rig.signIn(0);
        // The renewed token also has lifetime 0, so the second calculation must renew again: two
        // calculations, two renewals.
        rig.server->setResponder([](const HttpRequest&) { return tokens(0); });
        rig.calcServer->setResponder([](const HttpRequest&) { return Answer::json("{}"); });
        QCOMPARE(rig.calculate().statusCode, 200);
        QCOMPARE(rig.calculate().statusCode, 200);
        QCOMPARE(rig.count("/api/v1/auth/refresh"), 2);
    }

    // Three calculations with a stale token. Status 500 leaves the refresh token in place for a
    // later try, status 401 erases it, and after that no renewal is attempted. Each time the
    // calculation is answered locally with 401 and the user is asked to sign in.
    void failedRenewalKeepsTheTokenUnlessRefused() {
        Rig rig;
        rig.signIn(0);
        QSignalSpy asked(&rig.client, &AccountClient::signInRequired);
        rig.server->enqueue(Answer{500, "Internal Server Error", {}, {}});
        // The handler makes this 401 itself, with an empty body and a plain text type; the reason
        // travels in the signal instead.
        const HttpResponse local = rig.calculate();
        QCOMPARE(local.statusCode, 401);
        QVERIFY(local.body.isEmpty());
        QCOMPARE(local.headers.value("Content-Type"), QByteArray("text/plain; charset=utf-8"));
        QCOMPARE(rig.calcServer->requests().size(), 0);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toString(), QStringLiteral("The server answered 500 Internal Server Error."));
        QVERIFY(rig.file().contains("\"refreshToken\":\"r-1\""));

        rig.server->enqueue(Answer::json(R"({"detail":"Gone"})", 401, "Unauthorized"));
        QCOMPARE(rig.calculate().statusCode, 401);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1][0].toString(), QStringLiteral("Gone"));
        QVERIFY(rig.file().contains("\"refreshToken\":null"));

        // With no refresh token left there is nothing to ask the server.
        QCOMPARE(rig.calculate().statusCode, 401);
        QCOMPARE(asked[2][0].toString(), QStringLiteral("Please sign in."));
        // The first two calculations each cost one renewal call; the third ended before reaching
        // the server, so the count stays at 2.
        QCOMPARE(rig.count("/api/v1/auth/refresh"), 2);
    }

    // A connection that fails during renewal is thrown to the caller, unlike an error status,
    // which becomes a local 401. It says nothing about the token, so the token is kept.
    void unreachableServerDuringRenewalReachesTheCaller() {
        Rig rig;
        rig.signIn(0);
        Answer down;
        down.transportError = QStringLiteral("Connection refused");
        rig.server->enqueue(down);
        QVERIFY(nv::test::isA<HttpRequestError>(nv::test::failureOf(rig.client.handler()->send(
            HttpRequest{"POST", QUrl("http://127.0.0.1:1/api/v1/x"), {}, {}}, {}))));
        QVERIFY(rig.file().contains("\"refreshToken\":\"r-1\""));
        QVERIFY(!awaitTask(rig.client.tryResumeAsync({}))); // swallowed there
    }

    void signOutWithTheServerDownForgets() {
        Rig rig;
        // A damaged account file kept aside from an earlier run may hold a refresh token too.
        QFile bad(rig.accountFile + ".bad");
        // The text is cut off in mid-object on purpose: a copy that cannot be parsed must be
        // deleted on sign-out too.
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(R"({"refreshToken":"r-0",)");
        bad.close();
        rig.signIn();
        Answer down;
        down.transportError = QStringLiteral("Connection refused");
        rig.server->enqueue(down);
        awaitTask(rig.client.logoutAsync({}));
        // The server is still told, with the access token and an empty body, before everything is
        // forgotten; the failed connection does not surface from logoutAsync.
        QCOMPARE(rig.server->requests().last().headers.value("Authorization"), QByteArray("Bearer a-1"));
        QVERIFY(rig.server->requests().last().body.isEmpty());
        QVERIFY(rig.file().contains("\"refreshToken\":null"));
        QVERIFY(!QFile::exists(rig.accountFile + ".bad"));
        QCOMPARE(rig.client.currentAccount(), std::nullopt);
    }

    void renewalAnsweredAfterSignOutDoesNotSignBackIn() {
        Rig rig;
        rig.signIn(0);
        Answer late = Answer::json(
            R"({"tokenType":"Bearer","accessToken":"a-2","expiresIn":900,"refreshToken":"r-2"})");
        late.delay = std::chrono::milliseconds(300);
        rig.server->enqueue(late);               // the renewal a calculation starts
        rig.server->enqueue(Answer::json("{}")); // the sign-out
        // A QCoro task runs at once up to its first suspension, so the renewal takes the delayed
        // answer before the sign-out takes the next one. Swapping the two calls would swap the
        // answers.
        auto calculation = rig.client.handler()->send(
            HttpRequest{"POST", QUrl("http://127.0.0.1:1/api/v1/x"), {}, "{}"}, {});
        awaitTask(rig.client.logoutAsync({}));
        // The renewal brings a-2 and r-2 some 300 ms later, when the sign-out is done. Both must
        // be dropped: the calculation ends in 401 and r-2 never reaches the file.
        QCOMPARE(awaitTask(std::move(calculation)).statusCode, 401);
        QCOMPARE(rig.calcServer->requests().size(), 0);
        QVERIFY(rig.file().contains("\"refreshToken\":null"));
        QVERIFY(!rig.file().contains("r-2"));
    }

    void cancelledSignOutStillForgets() {
        Rig rig;
        rig.signIn();
        Answer slow = Answer::json("{}");
        slow.delay = std::chrono::milliseconds(5000);
        rig.server->enqueue(slow);
        CancellationSource cancel;
        // Scheduled before the sign-out starts, because failureOf waits for the result. The
        // cancellation after 20 ms comes long before the answer due after 5000 ms.
        nv::test::later(std::chrono::milliseconds(20), [&] { cancel.cancel(); });
        // The caller does see the cancellation, but the token is erased all the same.
        QVERIFY(nv::test::isA<OperationCanceledError>(
            nv::test::failureOf(rig.client.logoutAsync(cancel.token()))));
        QVERIFY(rig.file().contains("\"refreshToken\":null"));
    }
};

NV_TEST_CLASS(AccountClientTest)
#include "AccountClientTest.moc"
