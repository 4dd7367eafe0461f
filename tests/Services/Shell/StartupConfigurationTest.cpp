/*
 * Checks what the program settles at startup: the server address, whether it runs with an account
 * or a fixed key, the version text and the logo. The address and the key come from environment
 * variables, so those tests hold a guard object that sets the variable before the call and
 * restores it when the test function ends. The client tests hand in a factory of fake transports,
 * which shows how many were made and what was sent through them. Build entries are passed in as
 * small metadata maps instead of being read from the running program.
 */
#include "NvTest.h"

#include "../../Services/Calculation/AwaitInTest.h"
#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"
#include "Services/Shell/AppBrand.h"
#include "Services/Shell/CalcEdition.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QResource>

using namespace nv;

namespace {

// Sets or removes an environment variable for one test and puts the old value back afterwards.
class EnvironmentValue {
public:
    // The old value is captured in the initialiser list, before set() overwrites it. An unset
    // variable is remembered as nullopt, so it is removed again later and not left behind as an
    // empty one.
    EnvironmentValue(const char* name, const std::optional<QByteArray>& value)
        : m_name(name)
        , m_old(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {
        set(value);
    }
    // This also runs when a failed QCOMPARE or QVERIFY returns early from the test function, so
    // one failure does not leak its variable into the next row.
    ~EnvironmentValue() { set(m_old); }

private:
    // nullopt removes the variable, while an empty array goes to qputenv, which lets rows tell
    // "unset" from "empty".
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// A null pointer stands for an unset variable and "" for one that is set but empty.
std::optional<QByteArray> env(const char* value) {
    return value ? std::optional(QByteArray(value)) : std::nullopt;
}

// The entry exists even when the value is empty, so a row with QString() tests a present key with
// no text, not a missing key.
BuildMetadata withEntry(const QString& key, const QString& value) {
    return BuildMetadata({{key, value}});
}

// Looks through the files mapped into this process for the folder Qt keeps its image plugins in.
// Where /proc/self/maps cannot be opened the answer is false, the same as "not loaded".
bool imageFormatPluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class StartupConfigurationTest : public QObject {
    Q_OBJECT
private slots:
    void serverAddress_data() {
        QTest::addColumn<std::optional<QByteArray>>("environment");
        QTest::addColumn<QString>("buildEntry");
        QTest::addColumn<QString>("expected");
        const QString built = QStringLiteral("https://calc.example.org/");
        QTest::newRow("variable wins over the build entry")
            << env("https://other.example.org") << built << QStringLiteral("https://other.example.org");
        // The spaces at both ends must survive: the address is not trimmed, unlike the API key in
        // modeAndAuthorization.
        QTest::newRow("variable taken unchanged")
            << env(" http://127.0.0.1:9/x ") << QString() << QStringLiteral(" http://127.0.0.1:9/x ");
        QTest::newRow("empty variable falls to the build entry") << env("") << built << built;
        QTest::newRow("unset variable falls to the build entry") << env(nullptr) << built << built;
        QTest::newRow("empty build entry falls to the local server")
            << env("") << QString() << QStringLiteral("http://127.0.0.1:5080");
        QTest::newRow("neither: the local server")
            << env(nullptr) << QString() << QStringLiteral("http://127.0.0.1:5080");
    }
    void serverAddress() {
        QFETCH(std::optional<QByteArray>, environment);
        QFETCH(QString, buildEntry);
        QFETCH(QString, expected);
        // The guard needs a name: an unnamed temporary would restore the old value before apiUrl
        // reads the variable.
        const EnvironmentValue variable("NV_API_URL", environment);
        QCOMPARE(CalcEdition::apiUrl(withEntry(QStringLiteral("NvApiUrl"), buildEntry)), expected);
    }

    void buildEntryKeyIsComparedExactly() {
        const EnvironmentValue variable("NV_API_URL", std::nullopt);
        QCOMPARE(CalcEdition::apiUrl(withEntry(QStringLiteral("nvapiurl"), QStringLiteral("https://x.org"))),
                 CalcEdition::localDefault);
    }

    void modeAndAuthorization_data() {
        QTest::addColumn<std::optional<QByteArray>>("key");
        QTest::addColumn<bool>("accountMode");
        QTest::addColumn<QByteArray>("authorization");
        QTest::newRow("unset: account mode") << env(nullptr) << true << QByteArray();
        QTest::newRow("empty: account mode") << env("") << true << QByteArray();
        QTest::newRow("spaces only: account mode") << env("   ") << true << QByteArray();
        QTest::newRow("spaces around the key are dropped") << env("  k ") << false << QByteArray("Bearer k");
    }
    // Builds the clients once per key and checks which of the two shapes comes out: with an
    // account client and two transports, or with a single transport that sends the key itself.
    void modeAndAuthorization() {
        QFETCH(std::optional<QByteArray>, key);
        QFETCH(bool, accountMode);
        QFETCH(QByteArray, authorization);
        // Fixing the address keeps a value set on the developer's machine from changing the
        // result.
        const EnvironmentValue url("NV_API_URL", env("http://127.0.0.1:5999"));
        const EnvironmentValue apiKey("NV_API_KEY", key);
        QList<std::shared_ptr<FakeHttpTransport>> transports;
        const auto clients = CalcEdition::build(
            BuildMetadata(),
            [&transports] {
                // The list shares ownership of each transport, so its recorded requests can still
                // be read after the clients have taken it.
                transports << std::make_shared<FakeHttpTransport>();
                transports.last()->setResponder(
                    [](const HttpRequest&) { return FakeHttpTransport::Answer::json("{}"); });
                return transports.last();
            },
            std::make_shared<AccountTokenStore>(QDir(nv::test::scratchFolder()).filePath("account.json")));

        QVERIFY(clients.calculationHttp);
        QCOMPARE(clients.calculationHttp->timeLimit(), std::chrono::milliseconds(120'000));
        QCOMPARE(clients.calculationHttp->baseAddress(), QUrl("http://127.0.0.1:5999"));
        QCOMPARE(bool(clients.account), accountMode);
        if (accountMode) {
            QCOMPARE(clients.accountHttp->timeLimit(), std::chrono::milliseconds(30'000));
            QCOMPARE(clients.accountHttp->baseAddress(), QUrl("http://127.0.0.1:5999"));
            // Two plain transports: one under the account client, one under its authorization layer.
            QCOMPARE(transports.size(), 2);
            QVERIFY(clients.calculationHttp != clients.accountHttp);
            // Account rows end here, so their empty authorization column is not compared with
            // anything.
            return;
        }
        QVERIFY(!clients.accountHttp);
        QCOMPARE(transports.size(), 1);
        HttpRequest request{"POST", QUrl("/api/v1/chart"), {}, "{}"};
        // The request must have finished before the recorded headers are read. Its URL is only a
        // path, with the host left to the client's base address.
        nv::test::awaitTask(clients.calculationHttp->send(std::move(request), CancellationToken()));
        QCOMPARE(transports[0]->requests().size(), 1);
        // A missing header reads as empty and so fails against the expected text. For the key "  k
        // " the header must be "Bearer k", with the outer spaces gone.
        QCOMPARE(transports[0]->requests()[0].headers.value("Authorization").value_or(QByteArray()),
                 authorization);
    }

    void refusedServerAddress_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::newRow("not absolute") << QByteArray("calc.example.org");
        QTest::newRow("plain http to another computer") << QByteArray("http://calc.example.org");
        QTest::newRow("other scheme") << QByteArray("ftp://calc.example.org");
    }
    void refusedServerAddress() {
        QFETCH(QByteArray, address);
        const EnvironmentValue url("NV_API_URL", address);
        int made = 0;
        // The factory counts its calls, and the count must still be 0 after the exception: the
        // address is refused before any transport is made.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)CalcEdition::build(
                                                            BuildMetadata(),
                                                            [&made] {
                                                                ++made;
                                                                return std::make_shared<FakeHttpTransport>();
                                                            },
                                                            nullptr));
        QCOMPARE(made, 0);
    }

    void version_data() {
        QTest::addColumn<QString>("informational");
        QTest::addColumn<QString>("assembly");
        QTest::addColumn<QString>("expected");
        QTest::newRow("suffix after plus dropped") << "1.4.2-beta+sha.abc"
                                                   << "1.4.2"
                                                   << "1.4.2-beta";
        QTest::newRow("no plus: whole text") << "1.4.2-rc1"
                                             << "1.4.2"
                                             << "1.4.2-rc1";
        // Cutting at the last plus would give "2.0+a", so this row pins the cut to the first one.
        QTest::newRow("only the first plus counts") << "2.0+a+b"
                                                    << ""
                                                    << "2.0";
        QTest::newRow("no informational: three assembly fields") << ""
                                                                 << "3.1.4.1"
                                                                 << "3.1.4";
        // Missing fields are filled with zero up to three: "3.1" becomes "3.1.0".
        QTest::newRow("short assembly version padded") << ""
                                                       << "3.1"
                                                       << "3.1.0";
        QTest::newRow("neither: empty") << ""
                                        << ""
                                        << "";
    }
    void version() {
        QFETCH(QString, informational);
        QFETCH(QString, assembly);
        QFETCH(QString, expected);
        // Both keys are present in every row, so an empty text has to count as absent for the
        // assembly version to be used.
        const BuildMetadata metadata({{QStringLiteral("InformationalVersion"), informational},
                                      {QStringLiteral("AssemblyVersion"), assembly}});
        QCOMPARE(AppBrand::version(metadata), expected);
    }

    // Every start reads the logo for the window icon: guessing its format would load all image plugins.
    void logoReadWithoutImagePlugins() {
        // This has to be asked before the logo is read. Once the plugins are mapped, the final
        // check could no longer tell who loaded them.
        if (imageFormatPluginsLoaded())
            QSKIP("an earlier test in this process loaded the image format plugins");
        const QImage image = AppBrand::logoImage();
        QVERIFY(!image.isNull());
        QVERIFY(!AppBrand::logo().availableSizes().isEmpty());
        QVERIFY2(!imageFormatPluginsLoaded(), "reading the logo loaded the image format plugins");
    }

    // The window icon comes from the stored pixels, which must be the PNG's (redrawn, both are written) and
    // of the logo's size: else every start would fall back to decoding the PNG.
    void logoPixelsAreThePngs() {
        const QResource pixels(AppBrand::logoPixelsPath);
        QVERIFY(pixels.isValid());
        // Four bytes per pixel. The cast comes first so that the whole product is computed in 64
        // bits.
        QCOMPARE(pixels.uncompressedSize(), qint64(AppBrand::logoSide) * AppBrand::logoSide * 4);
        QImageReader png(AppBrand::logoPath, "png");
        png.setAutoDetectImageFormat(false);
        // The decoded PNG is brought to the format that logoImage() returns, so that the
        // comparison is between like pixels. A failed read gives a null image, which the next
        // check catches before two null images could compare equal.
        const QImage expected = png.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!expected.isNull());
        const QImage image = AppBrand::logoImage();
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image, expected);
    }
};

NV_TEST_CLASS(StartupConfigurationTest)
#include "StartupConfigurationTest.moc"
