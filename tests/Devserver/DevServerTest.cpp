#include "NvTest.h"

#include "DevServer.h"
#include "PasswordHash.h"
#include "ProblemDocument.h"
#include "UserStore.h"

#include "Models/Account/LoginRequest.h"
#include "Models/Account/RefreshRequest.h"
#include "Models/Account/TokenResponse.h"

#include <httplib.h>

#include <QDir>

#include <memory>
#include <stdexcept>

using namespace nv::devserver;

namespace {

const std::string email = "ann@example.com";
// The two blanks at the end belong to the password. A sign-in without them has to fail, which
// shows that the server does not trim passwords.
const std::string password = "correct horse  ";

// Writes the accounts to a file in the scratch folder and returns its path, because the server is
// given a path and not a store. The second account is an administrator without a display name; it
// also serves to show that one account's failures leave another alone.
std::string usersFile() {
    const std::string path = QDir(nv::test::scratchFolder()).filePath("users.tsv").toStdString();
    UserStore store;
    store.put({email, PasswordHash::make(password, 1000), "Ann Perera", false});
    store.put({"admin@example.com", PasswordHash::make("root pw", 1000), "", true});
    store.save(path);
    return path;
}

// The last two values are the device's id and name, which these tests never look at again.
std::string login(const std::string& who, const std::string& pw) {
    return nv::CalcWire::encode(nv::LoginRequest{QString::fromStdString(who), QString::fromStdString(pw),
                                                 QStringLiteral("d-1"), QStringLiteral("desk")})
        .toStdString();
}

std::string refreshBody(const std::string& token) {
    return nv::CalcWire::encode(nv::RefreshRequest{QString::fromStdString(token)}).toStdString();
}

// A server on a free loopback port for one test, stopped when it goes.
struct RunningServer {
    // Members are destroyed in reverse order, so the client goes before the server it is connected
    // to.
    std::unique_ptr<DevServer> server;
    std::unique_ptr<httplib::Client> client;

    explicit RunningServer(ServerConfig config) {
        // Port 0 lets the system pick a free port, so tests can run side by side. The real number
        // is known only once start() returns, which is why the client is made last. The config is
        // a copy, so the caller's stays unchanged.
        config.port = 0;
        server = std::make_unique<DevServer>(config);
        const int port = server->start();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }

    httplib::Result post(const std::string& path, const std::string& body, const std::string& bearer = {}) {
        httplib::Headers headers;
        // An empty bearer sends no Authorization header at all, which is a different case from
        // sending a wrong token.
        if (!bearer.empty())
            headers.emplace("Authorization", "Bearer " + bearer);
        return client->Post(path.c_str(), headers, body, "application/json; charset=utf-8");
    }

    httplib::Result get(const std::string& path, const std::string& bearer = {}) {
        httplib::Headers headers;
        if (!bearer.empty())
            headers.emplace("Authorization", "Bearer " + bearer);
        return client->Get(path.c_str(), headers);
    }
};

ServerConfig accountsConfig() {
    ServerConfig c;
    c.usersFile = usersFile();
    // Low enough that a test can reach the limit with three wrong passwords.
    c.maxFailedSignIns = 3;
    return c;
}

// The calculation itself answered: a result, or a bad-request problem for the empty body.
bool reachedCalculation(const httplib::Result& r) {
    // A request that got no answer is false here too, as are 401, 404 and an injected 500. A 400
    // counts because it means the request got past authorization to the check of its body.
    return r && (r->status == 200 || r->status == 400);
}

// The tokens of a sign-in or renewal answer, as the program reads them.
struct Tokens {
    std::string access;
    std::string refresh;
};

// Reads the body without looking at the status. A token missing from the answer becomes an empty
// string.
Tokens tokensOf(const httplib::Result& r) {
    const auto t = nv::CalcWire::decode<nv::TokenResponse>(QByteArray::fromStdString(r->body));
    return {t.accessToken.value_or(QString()).toStdString(),
            t.refreshToken.value_or(QString()).toStdString()};
}

ProblemDocument problemOf(const httplib::Result& r) {
    return nv::CalcWire::decode<ProblemDocument>(QByteArray::fromStdString(r->body));
}

// A problem without a detail gives an empty string, so tests can check for a non-empty text in one
// step.
std::string detailOf(const httplib::Result& r) {
    return problemOf(r).detail.value_or(QString()).toStdString();
}

} // namespace

class DevServerTest : public QObject {
    Q_OBJECT
private slots:
    void infoAnswersAsConfigured_data() {
        QTest::addColumn<bool>("users");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accounts") << true << false << R"({"accounts":true,"authRequired":true})";
        QTest::newRow("fixed key") << false << true << R"({"accounts":false,"authRequired":true})";
        QTest::newRow("open server") << false << false << R"({"accounts":false,"authRequired":false})";
    }

    void infoAnswersAsConfigured() {
        QFETCH(bool, users);
        QFETCH(bool, key);
        ServerConfig c;
        if (users)
            c.usersFile = usersFile();
        if (key)
            c.apiKey = std::string("k");
        // The server is open only when neither accounts nor a key protect it, which is the third
        // row.
        c.open = !users && !key;
        RunningServer s(c);
        const auto r = s.get("/api/v1/info");
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        // The text is compared as a whole, so the order of the members and the absence of blanks
        // count.
        QTEST(QString::fromStdString(r->body), "expected");
    }

    void signInGivesTokensAndTheAccount() {
        RunningServer s(accountsConfig());
        // The address has outer blanks and capitals, yet must find the account stored in lower
        // case without blanks. Unlike the password, it is normalized before the lookup.
        const auto r = s.post("/api/v1/auth/login", login("  Ann@Example.com ", password));
        QVERIFY(r);
        QCOMPARE(r->status, 200);
        const auto tokens = tokensOf(r);
        QVERIFY(tokens.access.size() >= 40);
        QVERIFY(tokens.refresh != tokens.access);
        // The tokens differ from run to run, so the expected body is put together from the ones
        // just read; everything around them is fixed.
        QCOMPARE(r->body, "{\"tokenType\":\"Bearer\",\"accessToken\":\"" + tokens.access +
                              "\",\"expiresIn\":900,\"refreshToken\":\"" + tokens.refresh + "\"}");

        // The access token alone identifies the account, and the address comes back in its stored
        // form.
        const auto me = s.get("/api/v1/auth/me", tokens.access);
        QCOMPARE(me->status, 200);
        QCOMPARE(QString::fromStdString(me->body),
                 QStringLiteral(R"({"email":"ann@example.com","displayName":"Ann Perera","isAdmin":false})"));
    }

    void meNeedsAValidAccessToken_data() {
        QTest::addColumn<QString>("bearer");
        QTest::newRow("none") << "";
        QTest::newRow("made up") << "abc";
    }

    void meNeedsAValidAccessToken() {
        QFETCH(QString, bearer);
        RunningServer s(accountsConfig());
        const auto r = s.get("/api/v1/auth/me", bearer.toStdString());
        QCOMPARE(r->status, 401);
        QVERIFY(!detailOf(r).empty());
    }

    // Both kinds of token come from the same sign-in, so the server has to tell them apart: the
    // refresh token is good for renewal only.
    void refreshTokenIsNotAccessToken() {
        RunningServer s(accountsConfig());
        const auto tokens = tokensOf(s.post("/api/v1/auth/login", login(email, password)));
        QCOMPARE(s.get("/api/v1/auth/me", tokens.refresh)->status, 401);
    }

    void wrongPasswordGivesAProblemDocument_data() {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("pw");
        // This is the right password without its two trailing blanks.
        QTest::newRow("wrong password") << QString::fromStdString(email) << "correct horse";
        QTest::newRow("unknown address") << "bob@example.com" << QString::fromStdString(password);
        QTest::newRow("another account's password") << QString::fromStdString(email) << "root pw";
    }

    void wrongPasswordGivesAProblemDocument() {
        QFETCH(QString, who);
        QFETCH(QString, pw);
        RunningServer s(accountsConfig());
        const auto r = s.post("/api/v1/auth/login", login(who.toStdString(), pw.toStdString()));
        QCOMPARE(r->status, 401);
        QCOMPARE(r->get_header_value("Content-Type"), std::string("application/problem+json"));
        // The same body is expected for all three rows, so the answer does not tell whether the
        // address exists or only the password was wrong.
        QCOMPARE(r->body, std::string(R"({"type":"about:blank","title":"Sign-in failed","status":401,)"
                                      R"("detail":"The e-mail address or the password is wrong."})"));
    }

    void tooManyFailuresGive429_data() {
        QTest::addColumn<bool>("problemOn429");
        QTest::newRow("bare, so the client's own text shows") << false;
        QTest::newRow("with a problem document when asked") << true;
    }

    void tooManyFailuresGive429() {
        QFETCH(bool, problemOn429);
        auto c = accountsConfig();
        c.problemOn429 = problemOn429;
        RunningServer s(c);
        // Reaching the limit does not change the answer to the third failure: it is still 401, and
        // the throttling shows from the fourth attempt on.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(s.post("/api/v1/auth/login", login(email, "nope"))->status, 401);
        // Even the right password is refused now: the account is throttled, not the password.
        const auto r = s.post("/api/v1/auth/login", login(email, password));
        QCOMPARE(r->status, 429);
        // The wait has to be at least one second; a 0 would invite the client to try again at
        // once.
        QVERIFY(std::stoi(r->get_header_value("Retry-After")) >= 1);
        QCOMPARE(r->body.empty(), !problemOn429);
        // Other accounts still sign in.
        QCOMPARE(s.post("/api/v1/auth/login", login("admin@example.com", "root pw"))->status, 200);
    }

    // Each renewal replaces both tokens. A used refresh token answers 403, while one that was
    // never issued answers 401, so a client can tell an ended session from a meaningless token.
    void refreshRotatesAndTheOldTokenIsRefused() {
        RunningServer s(accountsConfig());
        const auto first = tokensOf(s.post("/api/v1/auth/login", login(email, password)));
        const auto renewed = s.post("/api/v1/auth/refresh", refreshBody(first.refresh));
        QCOMPARE(renewed->status, 200);
        const auto second = tokensOf(renewed);
        QVERIFY(second.refresh != first.refresh);
        QVERIFY(second.access != first.access);
        QCOMPARE(s.get("/api/v1/auth/me", second.access)->status, 200);

        const auto replay = s.post("/api/v1/auth/refresh", refreshBody(first.refresh));
        QCOMPARE(replay->status, 403);
        QCOMPARE(problemOf(replay).status, 403);
        QVERIFY(!detailOf(replay).empty());
        QCOMPARE(s.post("/api/v1/auth/refresh", refreshBody("never-issued"))->status, 401);
        // This comes after the replay on purpose: presenting the old token again must not end the
        // session that the new one belongs to.
        QCOMPARE(s.post("/api/v1/auth/refresh", refreshBody(second.refresh))->status, 200);
    }

    void logoutEndsTheSession() {
        RunningServer s(accountsConfig());
        const auto tokens = tokensOf(s.post("/api/v1/auth/login", login(email, password)));
        const auto r = s.post("/api/v1/auth/logout", "", tokens.access);
        QCOMPARE(r->status, 204);
        QCOMPARE(s.get("/api/v1/auth/me", tokens.access)->status, 401);
        // The server still recognizes the refresh token after logout, hence 403 as for a used one
        // and not the 401 of an unknown one.
        QCOMPARE(s.post("/api/v1/auth/refresh", refreshBody(tokens.refresh))->status, 403);
    }

    // A body that cannot be read as the expected request gives 400, not 401: cut-off JSON, a
    // missing password, a number where text belongs, and an array in place of an object.
    void malformedSignInIsABadRequest() {
        RunningServer s(accountsConfig());
        QCOMPARE(s.post("/api/v1/auth/login", "{\"email\":")->status, 400);
        QCOMPARE(s.post("/api/v1/auth/login", R"({"email":"ann@example.com"})")->status, 400);
        QCOMPARE(s.post("/api/v1/auth/login", R"({"email":5,"password":"x"})")->status, 400);
        QCOMPARE(s.post("/api/v1/auth/refresh", "[]")->status, 400);
    }

    // The case rule here is about the JSON member names: "EMAIL" and "Password" are accepted, and
    // an unknown member is skipped even when it holds nested values.
    void signInNamesMatchWithoutRegardToCase() {
        RunningServer s(accountsConfig());
        // "correct horse  " with its blanks, the address with an escaped letter.
        const auto r = s.post("/api/v1/auth/login",
                              R"({"EMAIL":"ann@example.com","Password":"correct horse  ","extra":[1,{}]})");
        QCOMPARE(r->status, 200);
        QVERIFY(!tokensOf(r).access.empty());
    }

    void calculationsNeedAuthorization() {
        auto c = accountsConfig();
        // With a fixed key set beside the accounts, either one opens the calculations.
        c.apiKey = std::string("fixed-key");
        RunningServer s(c);
        const auto tokens = tokensOf(s.post("/api/v1/auth/login", login(email, password)));
        // The count guards the loop below: a path added or dropped makes the test fail until the
        // number is changed on purpose.
        QCOMPARE(DevServer::calculationPaths().size(), std::size_t(19));
        for (const auto& path : DevServer::calculationPaths()) {
            const auto refused = s.post(path, "{}");
            QCOMPARE(refused->status, 401);
            QCOMPARE(refused->get_header_value("WWW-Authenticate"), std::string("Bearer"));
            // One extra character at the end must be refused, so the key has to match in full and
            // not just as a prefix.
            QCOMPARE(s.post(path, "{}", "fixed-keyX")->status, 401);
            QCOMPARE(s.post(path, "{}", tokens.refresh)->status, 401);
            QVERIFY(reachedCalculation(s.post(path, "{}", "fixed-key")));
            QVERIFY(reachedCalculation(s.post(path, "{}", tokens.access)));
        }
    }

    void openServerNeedsNoAuthorization() {
        ServerConfig c;
        c.open = true;
        RunningServer s(c);
        QVERIFY(reachedCalculation(s.post("/api/v1/chart", "{}")));
        // Without a users file the sign-in path does not exist, so the answer is 404 and not 401.
        QCOMPARE(s.post("/api/v1/auth/login", login(email, password))->status, 404);
    }

    void injectedFailures() {
        ServerConfig c;
        c.apiKey = std::string("k");
        c.control = true;
        RunningServer s(c);
        // Control requests carry no key although the server has one: they are accepted without
        // authorization. The query goes out as written, so values have to be fit for a URL
        // already.
        auto control = [&](const std::string& query) {
            return s.post("/_control/inject?" + query, "")->status;
        };

        // times=1 limits the rule to one answer; the second chart request below must reach the
        // calculation again.
        QCOMPARE(control("path=/api/v1/chart&status=429&body=empty&retryAfter=30&times=1"), 204);
        auto r = s.post("/api/v1/chart", "{}", "k");
        QCOMPARE(r->status, 429);
        QCOMPARE(r->get_header_value("Retry-After"), std::string("30"));
        QVERIFY(r->body.empty());
        QVERIFY(reachedCalculation(s.post("/api/v1/chart", "{}", "k"))); // used up after one answer

        QCOMPARE(control("path=/api/v1/dasa&status=500&body=html"), 204);
        r = s.post("/api/v1/dasa", "{}", "k");
        QCOMPARE(r->status, 500);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the body begins with the doctype.
        QVERIFY(r->body.rfind("<!DOCTYPE html>", 0) == 0);

        // A successful status with a JSON null for a body lets a client be tested against an
        // answer that parses but holds nothing.
        QCOMPARE(control("path=/api/v1/varga&status=200&body=null"), 204);
        r = s.post("/api/v1/varga", "{}", "k");
        QCOMPARE(r->status, 200);
        QCOMPARE(r->body, std::string("null"));

        QCOMPARE(control("path=/api/v1/vastu&status=503&title=Down&detail=Maintenance"), 204);
        r = s.post("/api/v1/vastu", "{}", "k");
        QCOMPARE(r->status, 503);
        QCOMPARE(detailOf(r), std::string("Maintenance"));
        QCOMPARE(problemOf(r).title.value_or(QString()), QStringLiteral("Down"));

        // Status 0 replaces nothing: the request is only held back, then the calculation answers
        // as usual. The check below allows 10 ms less than the delay for timer differences.
        QCOMPARE(control("path=/api/v1/analysis&status=0&delayMs=150"), 204);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(reachedCalculation(s.post("/api/v1/analysis", "{}", "k")));
        QVERIFY(timer.elapsed() >= 140);

        QCOMPARE(control("path=/api/v1/chart&status=99"), 400);
        // Clearing removes rules that are still pending but leaves the hit counts alone, as the
        // counts below show.
        QCOMPARE(s.post("/_control/clear", "")->status, 204);
        QVERIFY(reachedCalculation(s.post("/api/v1/dasa", "{}", "k")));

        // Injected answers count as hits too: dasa had one injected 500 and one real answer, chart
        // one injected 429 and one real answer.
        QCOMPARE(s.get("/_control/hits?path=/api/v1/dasa")->body, std::string("2\n"));
        QCOMPARE(s.get("/_control/hits?path=/api/v1/chart")->body, std::string("2\n"));
        QCOMPARE(s.post("/_control/reset-hits", "")->status, 204);
        QCOMPARE(s.get("/_control/hits?path=/api/v1/chart")->body, std::string("0\n"));
    }

    void controlPathIsOffUnlessAsked() {
        ServerConfig c;
        c.apiKey = std::string("k");
        RunningServer s(c);
        // Without the control flag the path is unknown, and the refused rule must leave the next
        // chart request untouched.
        QCOMPARE(s.post("/_control/inject?path=/api/v1/chart&status=500", "")->status, 404);
        QVERIFY(reachedCalculation(s.post("/api/v1/chart", "{}", "k")));
    }

    void refusesToBindAnythingButLoopback_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("any address") << "0.0.0.0";
        QTest::newRow("any IPv6 address") << "::";
        QTest::newRow("a LAN address") << "192.168.1.10";
        QTest::newRow("a name, never resolved") << "localhost";
        // The name begins with a loopback address, so comparing only the start of the text would
        // wrongly accept it.
        QTest::newRow("looks like loopback") << "127.0.0.1.example.com";
    }

    void refusesToBindAnythingButLoopback() {
        QFETCH(QString, address);
        ServerConfig c;
        c.open = true;
        c.port = 0;
        c.bindAddress = address.toStdString();
        // The server is made directly, not through RunningServer, because the exception is
        // expected from bind() and no client is needed.
        DevServer server(c);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, server.bind());
        QVERIFY(!DevServer::isLoopbackAddress(c.bindAddress));
    }

    void loopbackAddresses() {
        QVERIFY(DevServer::isLoopbackAddress("127.0.0.1"));
        QVERIFY(DevServer::isLoopbackAddress("127.8.9.10"));
        QVERIFY(DevServer::isLoopbackAddress("::1"));
    }
};

NV_TEST_CLASS(DevServerTest)
#include "DevServerTest.moc"
