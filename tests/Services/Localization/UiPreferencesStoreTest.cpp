/*
 * Checks how the UI preferences are loaded from, saved to and updated in a JSON file. Usable text
 * gives preferences with defaults for absent members; unusable text gives plain defaults, moves
 * the file to a ".bad" name and raises one warning. Save and update report failure through their
 * return value, where nullopt means success. The tests rely on starting with a scratch folder that
 * has no preferences left in it.
 */
#include "NvTest.h"

#include "Services/Files/FileKeepAside.h"
#include "Services/Localization/UiPreferencesStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <cmath>
#include <limits>

using namespace nv;

namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: a failed open marks the test as failed, but the calling
// test runs on.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Only builds the path. A test that writes its own bytes there has to create the "Nerivale" folder
// first, while save creates it by itself.
QString freshPath() {
    return QDir(test::scratchFolder()).filePath(QStringLiteral("Nerivale/ui-preferences.json"));
}

UiPreferences prefs(const QString& language, const QString& theme, std::optional<double> scale) {
    UiPreferences p;
    p.language = language;
    p.theme = theme;
    p.fontScale = scale;
    return p;
}

} // namespace

// Makes the type usable as a test data column.
Q_DECLARE_METATYPE(nv::UiPreferences)

class UiPreferencesStoreTest : public QObject {
    Q_OBJECT
private slots:
    void missingFileGivesDefaultsAndCreatesNothing() {
        const QString path = freshPath();
        const UiPreferences loaded = UiPreferencesStore(path).load();
        QCOMPARE(loaded, prefs(QStringLiteral("en"), QStringLiteral("nv-dark"), std::nullopt));
        QVERIFY(!QFileInfo::exists(path));
        // Loading must not create the folder either; that is left to the first save.
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }

    void defaultPathIsInThePerUserFolder() {
        // Only the end of the path is compared, since the per-user folder before it differs
        // between machines and accounts.
        QVERIFY(UiPreferencesStore::getPreferencesPath().endsWith(
            QLatin1String("/Nerivale/ui-preferences.json")));
        QCOMPARE(UiPreferencesStore().path(), UiPreferencesStore::getPreferencesPath());
    }

    void savedTextIsTheGoldenText_data() {
        QTest::addColumn<UiPreferences>("preferences");
        QTest::addColumn<QString>("golden");
        QTest::newRow("defaults, no FontScale member")
            << prefs(QStringLiteral("en"), QStringLiteral("nv-dark"), std::nullopt) << "defaults.json";
        QTest::newRow("every member") << prefs(QStringLiteral("si-LK"), QStringLiteral("nv-light"), 1.15)
                                      << "sinhala-light-scaled.json";
    }
    void savedTextIsTheGoldenText() {
        QFETCH(UiPreferences, preferences);
        QFETCH(QString, golden);
        const QString path = freshPath();
        const UiPreferencesStore store(path);
        QCOMPARE(store.save(preferences), std::nullopt); // also creates the missing folder
        // Comparing bytes also fixes the order of members, the indentation and the line ends,
        // which a comparison of parsed JSON would let through.
        QCOMPARE(readAll(path), readAll(test::dataPath(QStringLiteral("ui-preferences/") + golden)));
        QCOMPARE(store.load(), preferences);
    }

    // The rows up to the lower-case names are valid JSON and leave the file in place; the rows
    // from the empty file on are damaged, so the file is expected under its ".bad" name.
    void load_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<UiPreferences>("expected");
        QTest::addColumn<bool>("keptAside");
        const UiPreferences defaults;
        QTest::newRow("only Theme") << QByteArray(R"({"Theme": "nv-light"})")
                                    << prefs(QStringLiteral("en"), QStringLiteral("nv-light"), std::nullopt)
                                    << false;
        QTest::newRow("null FontScale")
            << QByteArray(R"({"FontScale": null, "Language": "si-LK"})")
            << prefs(QStringLiteral("si-LK"), QStringLiteral("nv-dark"), std::nullopt) << false;
        QTest::newRow("null Theme keeps the default theme")
            << QByteArray(R"({"Theme": null})") << defaults << false;
        QTest::newRow("unknown members are skipped")
            << QByteArray(R"({"Width": [1, {"a": 2}], "FontScale": 1.25})")
            << prefs(QStringLiteral("en"), QStringLiteral("nv-dark"), 1.25) << false;
        // The escape \xBF ends at the brace, because a brace is not a hexadecimal digit.
        QTest::newRow("UTF-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBF{\"Language\": \"si-LK\"}")
            << prefs(QStringLiteral("si-LK"), QStringLiteral("nv-dark"), std::nullopt) << false;
        // The WriteBom flag puts FF FE in front, and those bytes are what tells the reader that
        // the text is UTF-16.
        QTest::newRow("UTF-16 with its byte-order mark")
            << QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(
                   QStringLiteral(R"({"Theme": "x"})")))
            << prefs(QStringLiteral("en"), QStringLiteral("x"), std::nullopt) << false;
        // A bare null is valid JSON, so it counts as an intact file that sets nothing.
        QTest::newRow("the text null") << QByteArray("null") << defaults << false;
        QTest::newRow("lower-case names are other members")
            << QByteArray(R"({"language": "si-LK", "theme": "nv-light"})") << defaults << false;
        // An empty file is treated as damage, unlike a missing one, which gives defaults without a
        // warning.
        QTest::newRow("empty file") << QByteArray() << defaults << true;
        QTest::newRow("not JSON") << QByteArray("Language=si-LK") << defaults << true;
        // A known member of the wrong type spoils the whole file; the text "1.2" is not converted
        // to a number.
        QTest::newRow("FontScale as text") << QByteArray(R"({"FontScale": "1.2"})") << defaults << true;
        // The theme in front of the comma is readable but is not rescued: the result is the plain
        // defaults.
        QTest::newRow("trailing comma") << QByteArray(R"({"Theme": "nv-light",})") << defaults << true;
        QTest::newRow("cut off mid-write") << QByteArray("{\n  \"Language\": \"si") << defaults << true;
    }
    void load() {
        QFETCH(QByteArray, text);
        QFETCH(UiPreferences, expected);
        QFETCH(bool, keptAside);
        const QString path = freshPath();
        QDir().mkpath(QFileInfo(path).path());
        write(path, text);
        // The spy records only what is raised after its construction, so it has to exist before
        // load runs. It listens on a shared instance, not on the store.
        QSignalSpy warnings(&FileWarnings::instance(), &FileWarnings::warningRaised);
        QCOMPARE(UiPreferencesStore(path).load(), expected);
        QCOMPARE(QFileInfo::exists(path + QStringLiteral(".bad")), keptAside);
        // The damaged file is moved and not copied, so exactly one of the two names exists
        // afterwards.
        QCOMPARE(QFileInfo::exists(path), !keptAside);
        QCOMPARE(warnings.count(), keptAside ? 1 : 0);
    }

    void updateOfADamagedFileKeepsItAsideAndWritesDefaultsWithTheChange() {
        const QString path = freshPath();
        QDir().mkpath(QFileInfo(path).path());
        write(path, "{ damaged");
        const UiPreferencesStore store(path);
        // The update loads first, which moves the damaged file aside and yields defaults, then
        // changes the theme and saves to the original path.
        QCOMPARE(store.update([](UiPreferences& p) { p.theme = QStringLiteral("nv-parchment"); }),
                 std::nullopt);
        QCOMPARE(readAll(path + QStringLiteral(".bad")), QByteArray("{ damaged"));
        QCOMPARE(store.load(), prefs(QStringLiteral("en"), QStringLiteral("nv-parchment"), std::nullopt));
        // A scale that is not set is left out of the file and not written as null.
        QVERIFY(!readAll(path).contains("FontScale"));
    }

    void updateChangesOneMemberOnly() {
        const UiPreferencesStore store(freshPath());
        QCOMPARE(store.save(prefs(QStringLiteral("si-LK"), QStringLiteral("nv-light"), 1.1)), std::nullopt);
        // The change is applied to what the file holds, so the scale goes from 1.1 to 1.3 while
        // the saved language and theme survive.
        QCOMPARE(store.update([](UiPreferences& p) { p.fontScale = 1.3; }), std::nullopt);
        QCOMPARE(store.load(), prefs(QStringLiteral("si-LK"), QStringLiteral("nv-light"), 1.3));
    }

    void saveFailuresAreReturnedNotThrown() {
        // A plain file stands where a folder is needed, so creating the path below it fails
        // whatever rights the account has.
        const QString blocker = QDir(test::scratchFolder()).filePath(QStringLiteral("a-file"));
        write(blocker, "x");
        const UiPreferencesStore store(blocker + QStringLiteral("/Nerivale/ui-preferences.json"));
        QVERIFY(store.save(UiPreferences{}).has_value());
        // Here the change itself works on defaults, and it is the writing that fails and has to be
        // reported.
        QVERIFY(store.update([](UiPreferences& p) { p.language = QStringLiteral("si-LK"); }).has_value());

        const QString path = freshPath();
        // JSON has no way to write infinity, so the save has to be refused, and refused before a
        // file appears at the path.
        QVERIFY(UiPreferencesStore(path)
                    .save(prefs(QStringLiteral("en"), QStringLiteral("nv-dark"),
                                std::numeric_limits<double>::infinity()))
                    .has_value());
        QVERIFY(!QFileInfo::exists(path));
    }
};

NV_TEST_CLASS(UiPreferencesStoreTest)
#include "UiPreferencesStoreTest.moc"
