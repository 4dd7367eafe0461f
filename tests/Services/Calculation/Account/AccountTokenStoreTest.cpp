/*
 * Checks how the device id and refresh token are kept between runs, comparing the exact file bytes
 * and permission bits after loads and saves. With a keyring that answers, the token is stored
 * there under the device id and the file holds null; otherwise the file holds the token. Most
 * keyring cases use an in-memory one that a test switches off and on between calls, so the order
 * of those steps is the case being tested. The last test talks to the desktop keyring and is
 * skipped where none answers.
 */
#include "NvTest.h"

#include "../AwaitInTest.h"
#include "Services/Calculation/Account/SecretServiceKeyring.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Files/FileKeepAside.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <sys/stat.h>

#include <map>

using namespace nv;
using nv::test::awaitTask;

namespace {

// Only the permission bits are kept; 0 stands for a file that cannot be examined and so never
// equals 0600.
mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when f goes out of scope, so the bytes are on disk before a store reads them.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QFileDevice::Permissions ownerOnly() {
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// A keyring in memory that can be switched off.
class MemoryKeyring final : public SecretKeyring {
public:
    // Switching this off leaves entries in place, as with a keyring that is away for a while and
    // comes back with its old contents.
    bool running = true;
    std::map<QString, QString> entries;

    // The key is taken by value so that it lives in the coroutine frame. A keyring that is off
    // gives the default result, while one that is on gives true even for an unknown key; the store
    // depends on telling "no answer" from "no secret".
    QCoro::Task<ReadResult> readAsync(QString key) override {
        if (!running)
            co_return ReadResult{};
        const auto it = entries.find(key);
        co_return ReadResult{true, it == entries.end() ? std::nullopt : std::optional<QString>(it->second)};
    }
    // The result says whether the secret was really taken; false tells the store to keep it
    // elsewhere.
    QCoro::Task<bool> writeAsync(QString key, QString secret) override {
        if (running)
            entries[key] = secret;
        co_return running;
    }
    // Removing a key that is not there still succeeds as long as the keyring runs.
    QCoro::Task<bool> removeAsync(QString key) override {
        if (running)
            entries.erase(key);
        co_return running;
    }
};

} // namespace

class AccountTokenStoreTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseWritesANewDeviceIdOwnerOnly() {
        // Neither folder exists yet, so the first load has to create both.
        const QString path = QDir(nv::test::scratchFolder()).filePath("not/yet/account.json");
        AccountTokenStore store(path);
        const auto state = awaitTask(store.loadAsync());
        QVERIFY(QRegularExpression("^[0-9a-f]{32}$").match(*state.deviceId).hasMatch());
        QCOMPARE(state.refreshToken, std::nullopt);
        QCOMPARE(contentOf(path),
                 R"({"deviceId":")" + state.deviceId->toUtf8() + R"(","refreshToken":null})");
        QCOMPARE(modeOf(path), mode_t(0600));
        QCOMPARE(awaitTask(store.loadAsync()), state); // kept for good
    }

    void readsAnyCaseAndNarrowsTheBits() {
        const QString path = QDir(nv::test::scratchFolder()).filePath("account.json");
        writeFile(path, R"({"other":[1],"RefreshToken":"r-1","DeviceId":"abc"})");
        // Owner read and write plus read for group and others makes 0644; the save below must
        // bring it down to 0600.
        QFile::setPermissions(path, ownerOnly() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        AccountTokenStore store(path);
        const auto state = awaitTask(store.loadAsync());
        QCOMPARE(state, (AccountTokenStore::State{QStringLiteral("abc"), QStringLiteral("r-1")}));
        awaitTask(store.saveAsync({state.deviceId, std::nullopt}));
        // Saving writes the store's own spelling of the keys, and the unknown key "other" is not
        // carried over.
        QCOMPARE(contentOf(path), QByteArray(R"({"deviceId":"abc","refreshToken":null})"));
        QCOMPARE(modeOf(path), mode_t(0600));
    }

    // In all three rows no usable device id can be read. A refresh token beside it is then not
    // taken over, even where it could be read.
    void unusableFileIsKeptAsideAndReplaced_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("not JSON") << QByteArray("{\"deviceId\":\"abc\",");
        QTest::newRow("empty device id") << QByteArray(R"({"deviceId":"","refreshToken":"r"})");
        QTest::newRow("no device id") << QByteArray(R"({"refreshToken":"r"})");
    }
    void unusableFileIsKeptAsideAndReplaced() {
        QFETCH(QByteArray, text);
        const QString path = QDir(nv::test::scratchFolder()).filePath("account.json");
        writeFile(path, text);
        QFile::setPermissions(path, ownerOnly() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // The temporary store lives to the end of the full expression, and awaitTask has finished
        // by then.
        const auto state = awaitTask(AccountTokenStore(path).loadAsync());
        QCOMPARE(state.deviceId->size(), 32);
        QCOMPARE(state.refreshToken, std::nullopt);
        // The copy keeps the original bytes unchanged, while its mode is narrowed from 0644.
        QCOMPARE(contentOf(path + ".bad"), text);
        QCOMPARE(modeOf(path + ".bad"), mode_t(0600)); // it may hold a refresh token
    }

    // As in every per-user file: null is no file, so no copy is kept and nobody is warned.
    void nullReadsAsNoFile() {
        const QString path = QDir(nv::test::scratchFolder()).filePath("account.json");
        writeFile(path, "null");
        // The spy has to exist before the load, or an early warning would be missed.
        QSignalSpy warnings(&FileWarnings::instance(), &FileWarnings::warningRaised);
        const auto state = awaitTask(AccountTokenStore(path).loadAsync());
        QCOMPARE(state.deviceId->size(), 32);
        QCOMPARE(state.refreshToken, std::nullopt);
        QVERIFY(!QFile::exists(path + ".bad"));
        QCOMPARE(warnings.count(), 0);
    }

    void defaultPathFollowsTheVariable() {
        qputenv("NV_ACCOUNT_FILE", " rel/acc.json");
        // The value is used as given, with its leading space and as a relative path; an empty
        // value counts as not set.
        QCOMPARE(AccountTokenStore::defaultPath(), QStringLiteral(" rel/acc.json"));
        qputenv("NV_ACCOUNT_FILE", "");
        QVERIFY(AccountTokenStore::defaultPath().endsWith("/Nerivale/account.json"));
        qunsetenv("NV_ACCOUNT_FILE");
    }

    // A regular file stands where the folder should be, so the folder cannot be made. Loading
    // needs to write a new device id and therefore throws instead of returning an id that would
    // not last.
    void unwritableFolderReachesTheCaller() {
        const QString blocker = QDir(nv::test::scratchFolder()).filePath("file");
        writeFile(blocker, "x");
        AccountTokenStore store(blocker + "/account.json");
        QVERIFY(nv::test::isA<std::runtime_error>(nv::test::failureOf(store.loadAsync())));
    }

    void forgettingWhileTheKeyringIsAwayForgetsForGood() {
        const QString path = QDir(nv::test::scratchFolder()).filePath("account.json");
        auto keyring = std::make_shared<MemoryKeyring>();
        AccountTokenStore store(path, keyring);
        awaitTask(store.saveAsync({QStringLiteral("dev"), QStringLiteral("secret-1")}));
        keyring->running = false;
        // The keyring cannot erase secret-1 now, so its entry under "dev" stays behind. The store
        // gives up that device id, and after the keyring returns the load looks under a new id and
        // does not find the old token.
        awaitTask(store.saveAsync({QStringLiteral("dev"), std::nullopt}));
        keyring->running = true;
        const auto state = awaitTask(store.loadAsync());
        QCOMPARE(state.refreshToken, std::nullopt);
        QVERIFY(state.deviceId != QStringLiteral("dev"));
    }

    // The token goes to the keyring where one answers, to the file where none does, and a token left
    // in the file moves to the keyring once it answers again.
    void keyringHoldsTheTokenWhenItAnswers() {
        const QString path = QDir(nv::test::scratchFolder()).filePath("account.json");
        auto keyring = std::make_shared<MemoryKeyring>();
        AccountTokenStore store(path, keyring);
        awaitTask(store.saveAsync({QStringLiteral("dev"), QStringLiteral("secret-1")}));
        QCOMPARE(contentOf(path), QByteArray(R"({"deviceId":"dev","refreshToken":null})"));
        QCOMPARE(keyring->entries.at("dev"), QStringLiteral("secret-1"));
        QCOMPARE(awaitTask(store.loadAsync()).refreshToken, QStringLiteral("secret-1"));

        keyring->running = false;
        awaitTask(store.saveAsync({QStringLiteral("dev"), QStringLiteral("secret-2")}));
        QCOMPARE(contentOf(path), QByteArray(R"({"deviceId":"dev","refreshToken":"secret-2"})"));
        keyring->running = true;
        // The keyring still holds the older secret-1 under the same id. The token in the file is
        // newer and must win, then replace the keyring entry and leave null in the file.
        QCOMPARE(awaitTask(store.loadAsync()).refreshToken, QStringLiteral("secret-2"));
        QCOMPARE(contentOf(path), QByteArray(R"({"deviceId":"dev","refreshToken":null})"));
        QCOMPARE(keyring->entries.at("dev"), QStringLiteral("secret-2"));

        awaitTask(store.saveAsync({QStringLiteral("dev"), std::nullopt}));
        // Saving without a token removes the entry itself rather than storing an empty one.
        QVERIFY(keyring->entries.empty());
        QCOMPARE(awaitTask(store.loadAsync()).refreshToken, std::nullopt);
    }

    // The desktop keyring itself; ctest runs this once more inside a private bus with a keyring daemon.
    void tokenGoesToARunningKeyring() {
        auto keyring = std::make_shared<SecretServiceKeyring>(QStringLiteral("Nerivale test"));
        // The key need not exist: answered only tells whether a keyring responded.
        if (!awaitTask(keyring->readAsync(QStringLiteral("probe"))).answered) {
            // With this variable set, a silent keyring is a failure, so a run meant to test the
            // daemon cannot pass by skipping.
            if (qEnvironmentVariableIsSet("NV_REQUIRE_KEYRING"))
                QFAIL("The keyring daemon of this run did not answer.");
            QSKIP("No Secret Service keyring answers here.");
        }
        const QString path = QDir(nv::test::scratchFolder()).filePath("account.json");
        AccountTokenStore store(path, keyring);
        // The generated device id becomes the key in the real keyring, which keeps this entry
        // apart from those of other runs.
        const auto fresh = awaitTask(store.loadAsync());
        awaitTask(store.saveAsync({fresh.deviceId, QStringLiteral("kept-in-keyring")}));
        QCOMPARE(contentOf(path),
                 R"({"deviceId":")" + fresh.deviceId->toUtf8() + R"(","refreshToken":null})");
        QCOMPARE(awaitTask(keyring->readAsync(*fresh.deviceId)).secret, QStringLiteral("kept-in-keyring"));
        QCOMPARE(awaitTask(store.loadAsync()).refreshToken, QStringLiteral("kept-in-keyring"));
        // Tests the removal and also leaves no entry behind in the keyring.
        awaitTask(store.saveAsync({fresh.deviceId, std::nullopt}));
        QCOMPARE(awaitTask(keyring->readAsync(*fresh.deviceId)).secret, std::nullopt);
    }
};

NV_TEST_CLASS(AccountTokenStoreTest)
#include "AccountTokenStoreTest.moc"
