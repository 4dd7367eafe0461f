/*
 * Checks password hashing, the users file, session tokens, login throttling and command line
 * parsing by calling the classes directly, with no server running. Tests about time pass a
 * FakeClock to the object under test and move it by hand, so limits are checked to the exact
 * second without waiting. The tests of the users file write real files in the scratch folder and
 * read them back through UserStore. The command line tests turn Qt string lists into standard
 * strings and expect either a filled ServerConfig or an exception.
 */
#include "NvTest.h"

#include "LoginThrottle.h"
#include "PasswordHash.h"
#include "ServerConfig.h"
#include "TokenBook.h"
#include "UserStore.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <sys/stat.h>

using namespace nv::devserver;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the test says so.
struct FakeClock {
    // Starting 1000 hours in leaves room to subtract a window or a lifetime without going below
    // the clock's zero point.
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::time_point(1000h);
    // The returned function holds a pointer to this object, so the clock must outlive whatever
    // uses it. The tests declare the clock first, which means it is destroyed last.
    std::function<std::chrono::steady_clock::time_point()> function() {
        return [this] { return now; };
    }
};

// The lists hold only the arguments themselves, without a program name in front.
std::vector<std::string> args(const QStringList& list) {
    std::vector<std::string> out;
    for (const auto& a : list)
        out.push_back(a.toStdString());
    return out;
}

} // namespace

class AccountsTest : public QObject {
    Q_OBJECT
private slots:
    void passwordHashes() {
        const std::string stored = PasswordHash::make("pass word ", 1000);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The count passed to make shows up in the stored text.
        QVERIFY(stored.rfind("pbkdf2-sha256$1000$", 0) == 0);
        QVERIFY(stored.find("pass word") == std::string::npos);
        QVERIFY(PasswordHash::verify("pass word ", stored));
        // The trailing space belongs to the password: nothing is trimmed before hashing.
        QVERIFY(!PasswordHash::verify("pass word", stored));
        // Since two hashes of one password differ, a stored hash can be checked only through
        // verify, not by comparing texts.
        QVERIFY(stored != PasswordHash::make("pass word ", 1000)); // salted
        // Stored text that is no hash at all counts as a mismatch; an exception here would fail
        // the test.
        QVERIFY(!PasswordHash::verify("x", "plain-text-password"));
        QVERIFY(!PasswordHash::verify("x", "pbkdf2-sha256$10$AAAA$AAAA"));
        QVERIFY(PasswordHash::randomToken() != PasswordHash::randomToken());
        QVERIFY(PasswordHash::equalSecrets("abc", "abc"));
        QVERIFY(!PasswordHash::equalSecrets("abc", "abcd"));
    }

    void usersFileRoundTripOwnerOnly() {
        const std::string path = QDir(nv::test::scratchFolder()).filePath("users.tsv").toStdString();
        UserStore store;
        store.put({" Ann@Example.COM ", PasswordHash::make("a", 1000), "Ann", false});
        store.put({"bob@example.com", PasswordHash::make("b", 1000), "", true});
        store.put({"ANN@example.com", PasswordHash::make("new", 1000), "Ann P.", false}); // replaces Ann
        store.save(path);
        struct stat st {};
        QCOMPARE(::stat(path.c_str(), &st), 0);
        // The mask drops the file type bits that st_mode also holds; what remains must be read and
        // write for the owner and nothing for others.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));

        const auto loaded = UserStore::load(path);
        QCOMPARE(loaded.accounts().size(), std::size_t(2));
        QVERIFY(loaded.accounts() == store.accounts());
        const auto ann = loaded.find("ann@EXAMPLE.com");
        QVERIFY(ann);
        QCOMPARE(ann->displayName, std::string("Ann P."));
        // The hash must be the one from the last put, made from "new", and not the first one, made
        // from "a".
        QVERIFY(PasswordHash::verify("new", ann->passwordHash));
        QVERIFY(loaded.find("bob@example.com")->isAdmin);
        QVERIFY(!loaded.find("carl@example.com"));
    }

    void badUsersFileNamesTheLine() {
        const QString path = QDir(nv::test::scratchFolder()).filePath("users.tsv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# comment\n\nann@example.com\tpbkdf2-sha256$1000$AAAA$BBBB\tAnn\tuser\nbob@example.com "
                "secret\n");
        // Closing writes out the buffered text, which load needs to find on disk.
        f.close();
        try {
            (void)UserStore::load(path.toStdString());
            QFAIL("a malformed line was accepted");
        } catch (const std::runtime_error& e) {
            QVERIFY2(std::string(e.what()).find("users.tsv:4:") != std::string::npos, e.what());
        }
        // A missing file is an error as well and does not pass for an empty store.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)UserStore::load(path.toStdString() + ".missing"));
    }

    // Each record has one unusable field: an address without an at sign, a display name with a
    // tab, which is the separator in the users file, and an empty hash. They are refused by put,
    // before anything is saved.
    void unusableAccountsAreRefused() {
        UserStore store;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, store.put({"no-at-sign", "h", "", false}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, store.put({"a@b", "h", "tab\there", false}));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, store.put({"a@b", "", "", false}));
    }

    void accessTokensExpire() {
        FakeClock clock;
        TokenBook book(60s, 3600s, clock.function());
        const auto t = book.issue("ann@example.com");
        QCOMPARE(t.expiresIn, 60LL);
        // At 59 s the token still counts and at exactly 60 s it no longer does, so the lifetime
        // excludes its last instant.
        clock.now += 59s;
        QCOMPARE(book.accountOf(t.accessToken), std::optional<std::string>("ann@example.com"));
        clock.now += 1s;
        QVERIFY(!book.accountOf(t.accessToken));
        // The refresh token still renews the session.
        QVERIFY(book.refresh(t.refreshToken).status == TokenBook::RefreshStatus::Renewed);
    }

    void expiredRefreshTokenIsSpent() {
        FakeClock clock;
        TokenBook book(60s, 3600s, clock.function());
        const auto t = book.issue("ann@example.com");
        clock.now += 3600s;
        // An expired refresh token is still recognised and reported as Spent, while a token that
        // was never issued is Unknown.
        QVERIFY(book.refresh(t.refreshToken).status == TokenBook::RefreshStatus::Spent);
        QVERIFY(book.refresh("never issued").status == TokenBook::RefreshStatus::Unknown);
    }

    void signOutEndsOnlyThatSession() {
        TokenBook book(60s, 3600s);
        const auto desk = book.issue("ann@example.com");
        const auto laptop = book.issue("ann@example.com");
        // Signing out takes the access token but ends the refresh token issued with it too. The
        // second session of the same account goes on.
        book.signOut(desk.accessToken);
        QVERIFY(!book.accountOf(desk.accessToken));
        QVERIFY(book.refresh(desk.refreshToken).status == TokenBook::RefreshStatus::Spent);
        QVERIFY(book.accountOf(laptop.accessToken));
    }

    void throttleOpensAgainAfterTheWindow() {
        FakeClock clock;
        LoginThrottle throttle(3, 60s, clock.function());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!throttle.blockedFor("ann"));
            throttle.recordFailure("ann");
            clock.now += 10s;
        }
        // The failures fell at 0, 10 and 20 s and the clock now stands at 30 s, so 30 s are left
        // of the 60 s window that began with the first failure.
        QCOMPARE(throttle.blockedFor("ann"), std::optional<std::chrono::seconds>(30s));
        QVERIFY(!throttle.blockedFor("bob"));
        clock.now += 30s;
        QVERIFY(!throttle.blockedFor("ann"));
        // A sliding window would still hold the failures at 10 and 20 s, making this the third;
        // the success must leave the account open either way.
        throttle.recordFailure("ann");
        throttle.recordSuccess("ann");
        QVERIFY(!throttle.blockedFor("ann"));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environmentKey");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("port");
        // No port is given here, so 5080 is the default.
        QTest::newRow("key from the environment, trimmed") << QStringList{} << " env-key "
                                                           << "env-key" << 5080;
        QTest::newRow("--api-key wins over the environment")
            << QStringList{"--api-key", "arg-key", "--port", "6001"} << "env-key"
            << "arg-key" << 6001;
        // A users file makes a key unnecessary, and port 0 is accepted as a valid value.
        QTest::newRow("users file alone") << QStringList{"--users", "u.tsv", "--port", "0"} << ""
                                          << "" << 0;
    }

    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environmentKey);
        // An empty environment column stands for a variable that is not set and is passed as
        // nullopt, not as an empty key.
        const auto c = ServerConfig::fromArguments(
            args(arguments), environmentKey.isEmpty()
                                 ? std::nullopt
                                 : std::optional<std::string>(environmentKey.toStdString()));
        QTEST(QString::fromStdString(c.apiKey.value_or("")), "key");
        QTEST(c.port, "port");
        QCOMPARE(c.bindAddress, std::string("127.0.0.1"));
    }

    void badCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        // The rows about ports and the unknown switch include --open, so that a missing key cannot
        // be the reason for the refusal.
        QTest::newRow("no key, users or --open: no built-in key") << QStringList{};
        QTest::newRow("blank key") << QStringList{"--api-key", "  "};
        QTest::newRow("open with a key") << QStringList{"--open", "--api-key", "k"};
        QTest::newRow("port out of range") << QStringList{"--open", "--port", "70000"};
        // A conversion that stops at the first non-digit would read this as 80; the whole text has
        // to be a number.
        QTest::newRow("port not a number") << QStringList{"--open", "--port", "80x"};
        QTest::newRow("missing value") << QStringList{"--users"};
        QTest::newRow("unknown switch") << QStringList{"--open", "--verbose"};
    }

    void badCommandLine() {
        QFETCH(QStringList, arguments);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)ServerConfig::fromArguments(args(arguments), std::nullopt));
    }

    void addUserNeedsNoKey() {
        // The switch takes two values, the users file and the address. No key, --users or --open
        // is needed beside it.
        const auto c = ServerConfig::fromArguments(
            args({"--add-user", "u.tsv", "ann@example.com", "--display-name", "Ann", "--admin"}),
            std::nullopt);
        QVERIFY(c.addUser);
        QCOMPARE(c.addUser->email, std::string("ann@example.com"));
        QCOMPARE(c.addUser->displayName, std::string("Ann"));
        QVERIFY(c.addUser->admin);
    }
};

NV_TEST_CLASS(AccountsTest)
#include "AccountsTest.moc"
