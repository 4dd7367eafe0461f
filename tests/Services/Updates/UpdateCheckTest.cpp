/*
 * Runs the update check against a loopback HTTP feed and looks at what lands in the staging
 * folder, which lines are reported and how many requests were made. A typical test packs a small
 * archive, signs it with a fresh Ed25519 key, describes it in a JSON feed, serves both and waits
 * for the check to end. The staged result is then compared with the original or handed on to be
 * unpacked. Feed and package must be in the server's map before the check starts, because the
 * server thread reads that map without a lock.
 */
#include "NvTest.h"

#include "../../Services/Calculation/AwaitInTest.h"
#include "Services/Updates/AppUpdates.h"
#include "Services/Updates/UpdateApplier.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

#include <httplib.h>
#include <openssl/evp.h>

#include <atomic>
#include <map>
#include <thread>
#include <unistd.h>

using namespace nv;

namespace {

// An Ed25519 key pair made for the test.
struct SigningKey {
    // Owned here and freed by the destructor, so pass the struct by reference: a copy would free
    // the same key twice. It starts null because EVP_PKEY_keygen allocates a key when it is handed
    // a null one.
    EVP_PKEY* key = nullptr;
    SigningKey() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(context);
        EVP_PKEY_keygen(context, &key);
        EVP_PKEY_CTX_free(context);
    }
    ~SigningKey() { EVP_PKEY_free(key); }
    QByteArray publicKeyBase64() const {
        // A raw Ed25519 public key is 32 bytes, which gives 44 Base64 characters. `size` goes in
        // as the room available and comes back as the length written.
        unsigned char raw[32];
        size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key, raw, &size);
        return QByteArray(reinterpret_cast<const char*>(raw), int(size)).toBase64();
    }
    QByteArray sign(const QByteArray& data) const {
        unsigned char signature[64];
        size_t size = sizeof signature;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // Ed25519 does its own hashing, so no digest is named, and the data has to be signed in
        // one EVP_DigestSign call instead of being fed in pieces.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(data.constData()),
                       size_t(data.size()));
        EVP_MD_CTX_free(context);
        return QByteArray(reinterpret_cast<const char*>(signature), int(size));
    }
};

// A loopback feed: fixed bodies by path, with a count of the requests.
class FeedServer {
public:
    FeedServer() {
        // The pattern takes in every path, and the hit is counted before the lookup, so a request
        // answered with 404 counts as well.
        m_server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            ++hits;
            const auto found = bodies.find(request.path);
            if (found == bodies.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second.toStdString(), "application/octet-stream");
        });
        // The system picks a free port. It is bound before the thread starts, so url() can give
        // the right address as soon as the constructor returns.
        port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Stopping a server that has not begun to listen would leave it listening for good.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~FeedServer() {
        // Stopping makes listen_after_bind return, which lets the join finish. Without the join,
        // destroying a running std::thread would end the program.
        m_server.stop();
        m_thread.join();
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }

    // Filled by the test and read by the server thread; finish writing before a check begins. The
    // counter below is atomic because both threads use it.
    std::map<std::string, QByteArray> bodies;
    std::atomic<int> hits{0};
    int port = 0;

private:
    httplib::Server m_server;
    std::thread m_thread;
};

QByteArray tarball(const QString& fileName, const QByteArray& content) {
    const QString folder = nv::test::scratchFolder();
    QFile file(QDir(folder).filePath(fileName));
    file.open(QIODevice::WriteOnly);
    file.write(content);
    file.close();
    const QString archive = QDir(nv::test::scratchFolder()).filePath("package.tar.gz");
    // With -C the entry is stored under its bare name, so it unpacks straight into the target
    // folder. The call waits for tar to exit, so the archive can be read right after it; the
    // source file was closed first so that its buffered content is on disk.
    QProcess::execute("tar", {"-czf", archive, "-C", folder, fileName});
    QFile packed(archive);
    packed.open(QIODevice::ReadOnly);
    return packed.readAll();
}

// Checksum and signature come from separate arguments, so a test can pair a package with a
// signature that does not belong to it. The address "pkg" is relative: beside /feed.json it means
// /pkg, where the tests put the package.
QByteArray feedJson(const QByteArray& package, const QByteArray& signature, const char* version = "9.0.0") {
    return QStringLiteral(R"({"version":"%1","package":"pkg","sha256":"%2","signature":"%3"})")
        .arg(QLatin1String(version),
             QLatin1String(QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex()),
             QLatin1String(signature.toBase64()))
        .toUtf8();
}

UpdateSettings settingsFor(const QString& feed, const QByteArray& key, bool installed = true) {
    UpdateSettings settings;
    settings.feedUrl = feed;
    settings.publicKey = key;
    settings.installFolder = nv::test::scratchFolder();
    settings.stagingFolder = QDir(nv::test::scratchFolder()).filePath("updates");
    settings.currentVersion = QVersionNumber(1, 0, 0);
    // An empty marker file is what makes the folder count as an installed copy. Without it a check
    // of a good address is expected to end silently, with no request made.
    if (installed) {
        QFile marker(QDir(settings.installFolder).filePath(UpdateManager::installedMarker));
        marker.open(QIODevice::WriteOnly);
    }
    return settings;
}

QStringList runCheck(const UpdateSettings& settings) {
    QStringList lines;
    // The callback writes to a local by reference, so the check has to be over before this
    // function returns.
    nv::test::awaitTask(AppUpdates::checkAsync(settings, [&lines](const QString& line) { lines << line; }));
    return lines;
}

QString stagedFile(const UpdateSettings& settings) {
    return QDir(settings.stagingFolder).filePath(UpdateManager::stagedFileName);
}

} // namespace

// Qt Test runs a slot once for each row of its _data partner, so keys, server and settings are
// built anew for each row.
class UpdateCheckTest : public QObject {
    Q_OBJECT
private slots:
    void unparsableFeedWritesExactlyOneStandardErrorLine() {
        // Standard error goes to a file for the length of the check.
        QTemporaryFile capture;
        QVERIFY(capture.open());
        // Text still buffered from earlier goes to the real standard error before the descriptor
        // is switched; otherwise it would be counted as the check's output.
        fflush(stderr);
        const int saved = dup(STDERR_FILENO);
        dup2(capture.handle(), STDERR_FILENO);
        // No line callback is given here, so the report takes its default way out. The copy is not
        // marked as installed, yet a line is still expected: a bad address is reported all the
        // same.
        nv::test::awaitTask(AppUpdates::checkAsync(settingsFor(QStringLiteral("::bad::"), {}, false)));
        // Flushed again before the old descriptor returns, so that the line ends up in the capture
        // file.
        fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);

        capture.seek(0);
        const QByteArray written = capture.readAll();
        // Trimming keeps the final newline from adding an empty second entry. Empty output would
        // also split into one entry, which is why the prefix is checked too.
        const QList<QByteArray> lines = written.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith("[NV updates] "), written.constData());
        QVERIFY(written.endsWith('\n'));
    }

    void noFeedConfiguredStartsNoCheck() {
        qunsetenv("NV_UPDATE_URL");
        QVERIFY(!AppUpdates::feedUrl(BuildMetadata()));
        // The background check takes no metadata argument, so with an address built into this
        // program the next expectation would not hold.
        if (BuildMetadata::program().value(QStringLiteral("NvUpdateUrl")))
            QSKIP("this build carries a feed address");
        QVERIFY(!AppUpdates::startBackgroundCheck());
        // A variable that is set but empty counts as not set, and the address in the metadata is
        // used. A filled one, tried next, wins over the metadata.
        qputenv("NV_UPDATE_URL", "");
        QCOMPARE(AppUpdates::feedUrl(
                     BuildMetadata({{QStringLiteral("NvUpdateUrl"), QStringLiteral("https://u.org/f")}})),
                 QStringLiteral("https://u.org/f"));
        qputenv("NV_UPDATE_URL", "https://v.org/f");
        QCOMPARE(AppUpdates::feedUrl(
                     BuildMetadata({{QStringLiteral("NvUpdateUrl"), QStringLiteral("https://u.org/f")}})),
                 QStringLiteral("https://v.org/f"));
        qunsetenv("NV_UPDATE_URL");
    }

    void refusedFeedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain http to another computer") << "http://updates.example.org/feed.json";
        QTest::newRow("relative") << "feed.json";
        QTest::newRow("other scheme") << "file:///tmp/feed.json";
    }
    void refusedFeedAddresses() {
        QFETCH(QString, address);
        // The copy is marked as installed, so the refusal has to come from the address. Plain http
        // itself is accepted for the loopback server in the other tests.
        const QStringList lines = runCheck(settingsFor(address, {}));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("[NV updates] "));
    }

    void copyThatIsNotInstalledNeverContactsTheFeed() {
        FeedServer server;
        const QStringList lines = runCheck(settingsFor(server.url("/feed.json"), {}, false));
        QVERIFY(lines.isEmpty());
        QCOMPARE(server.hits.load(), 0);
    }

    void package_data() {
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<bool>("staged");
        QTest::newRow("good package is staged") << "" << true;
        QTest::newRow("bytes changed after signing") << "bytes" << false;
        QTest::newRow("signed by another key") << "key" << false;
        QTest::newRow("feed lists another checksum") << "checksum" << false;
    }
    // Each tampered row breaks one link: "bytes" keeps the checksum right but not the signature,
    // "key" signs the right bytes with a stranger's key, and "checksum" leaves package and
    // signature matching but lists the hash of a longer package.
    void package() {
        QFETCH(QString, tamper);
        QFETCH(bool, staged);
        const SigningKey key;
        const SigningKey stranger;
        const QByteArray package = tarball("nerivale.txt", "new program");
        QByteArray served = package;
        QByteArray signature = (tamper == "key" ? stranger : key).sign(package);
        QByteArray feed = feedJson(package, signature);
        if (tamper == "bytes")
            served[served.size() / 2] = char(served[served.size() / 2] ^ 0x55);
        if (tamper == "checksum")
            feed = feedJson(package + "x", signature);
        if (tamper == "bytes") // the feed describes the changed bytes, the signature the original ones
            feed = feedJson(served, signature);
        FeedServer server;
        server.bodies["/feed.json"] = feed;
        server.bodies["/pkg"] = served;

        const UpdateSettings settings = settingsFor(server.url("/feed.json"), key.publicKeyBase64());
        const QStringList lines = runCheck(settings);
        QCOMPARE(QFile::exists(stagedFile(settings)), staged);
        if (staged) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
            QFile kept(QDir(settings.stagingFolder).filePath("package-9.0.0.tar.gz"));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), package);
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY(lines[0].startsWith("[NV updates] "));
            // A refused package must leave nothing behind, whether the folder was never made or
            // was emptied again.
            QVERIFY(!QDir(settings.stagingFolder).exists() || QDir(settings.stagingFolder).isEmpty());
        }
    }

    void nothingIsDownloaded_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<int>("expectedLines");
        QTest::newRow("same version: up to date") << QByteArray("1.0.0") << true << 0;
        QTest::newRow("older version: up to date") << QByteArray("0.9") << true << 0;
        QTest::newRow("build without a key only checks") << QByteArray("9.0.0") << false << 1;
    }
    // One hit means the feed was fetched and /pkg was not. The installed version is 1.0.0, so
    // 1.0.0 and 0.9 are no news and stay silent, while 9.0.0 without a key is reported in one
    // line.
    void nothingIsDownloaded() {
        QFETCH(QByteArray, version);
        QFETCH(bool, withKey);
        QFETCH(int, expectedLines);
        const SigningKey key;
        const QByteArray package = "p";
        FeedServer server;
        server.bodies["/feed.json"] = feedJson(package, key.sign(package), version.constData());
        server.bodies["/pkg"] = package;
        const UpdateSettings settings =
            settingsFor(server.url("/feed.json"), withKey ? key.publicKeyBase64() : QByteArray());
        QCOMPARE(runCheck(settings).size(), expectedLines);
        QCOMPARE(server.hits.load(), 1);
        QVERIFY(!QFile::exists(stagedFile(settings)));
    }

    void feedFailuresAreOneLine_data() {
        QTest::addColumn<QByteArray>("feed");
        QTest::newRow("not found") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("<html>");
        // Version 9 is newer than the installed 1.0.0, so this feed cannot pass quietly as up to
        // date.
        QTest::newRow("no signature") << QByteArray(R"({"version":"9","package":"pkg","sha256":"00"})");
    }
    void feedFailuresAreOneLine() {
        QFETCH(QByteArray, feed);
        FeedServer server;
        // The empty row registers no body, so the server answers 404.
        if (!feed.isEmpty())
            server.bodies["/feed.json"] = feed;
        const QStringList lines =
            runCheck(settingsFor(server.url("/feed.json"), SigningKey().publicKeyBase64()));
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].startsWith("[NV updates] "));
    }

    void stagedPackageIsVerifiedAgainAndUnpacked_data() {
        QTest::addColumn<bool>("tamperAfterStaging");
        QTest::newRow("unchanged: unpacked") << false;
        QTest::newRow("changed in the staging folder: refused") << true;
    }
    void stagedPackageIsVerifiedAgainAndUnpacked() {
        QFETCH(bool, tamperAfterStaging);
        const SigningKey key;
        const QByteArray package = tarball("payload.txt", "version nine");
        FeedServer server;
        server.bodies["/feed.json"] = feedJson(package, key.sign(package));
        server.bodies["/pkg"] = package;
        const UpdateSettings settings = settingsFor(server.url("/feed.json"), key.publicKeyBase64());
        QVERIFY(runCheck(settings).isEmpty());
        if (tamperAfterStaging) {
            QFile kept(QDir(settings.stagingFolder).filePath("package-9.0.0.tar.gz"));
            QVERIFY(kept.open(QIODevice::WriteOnly));
            // The replacement is a sound archive, so a refusal comes from verification and not
            // from a failure to unpack. The file is closed at the end of this block, before the
            // package is applied.
            kept.write(tarball("payload.txt", "something else"));
        }
        const auto error =
            UpdateApplier::apply(stagedFile(settings), key.publicKeyBase64(), settings.installFolder);
        const QString unpacked = QDir(settings.installFolder).filePath("payload.txt");
        QCOMPARE(bool(error), tamperAfterStaging);
        QCOMPARE(QFile::exists(unpacked), !tamperAfterStaging);
        // Applying removes the staged file once it succeeds; after a refusal the file is still
        // there.
        QCOMPARE(QFile::exists(stagedFile(settings)), tamperAfterStaging);
    }
};

NV_TEST_CLASS(UpdateCheckTest)
#include "UpdateCheckTest.moc"
