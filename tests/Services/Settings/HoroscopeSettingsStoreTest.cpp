/*
 * Exercises the store that keeps horoscope settings as a JSON file: loading with defaults,
 * caching, saving, import and export, and the handling of files it cannot use. Before each test,
 * init() points XDG_CONFIG_HOME at a new folder and clears the cache, which is shared by all store
 * objects and would otherwise carry settings from one test into the next. Tests place files
 * directly, call the store, then compare whole encodings or single fields, and often look at the
 * disk again. The last test runs loads on several threads against a series of saves.
 */
#include "NvTest.h"

#include "Core/Serialization/CoreJsonContext.h"
#include "Core/Serialization/JsonError.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Settings/SettingsFileError.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <atomic>
#include <thread>
#include <vector>

#include <sys/stat.h>

using nv::CoreJsonContext;
using nv::FileWarnings;
using nv::HoroscopeSettings;
using nv::HoroscopeSettingsStore;

namespace {

// A file that cannot be opened gives the same empty result as an empty one. Comparing with
// non-empty content therefore also proves that the file exists.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folder first, since QFile creates a file but not its folder. A failing
// QVERIFY here returns from this helper only; the calling test is marked as failed but carries on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are flushed and the file closed when the QFile goes out of scope, so the store
    // sees the complete content once the helper returns.
    file.write(bytes);
}

// Place and latitude are set as a pair on top of the defaults, which lets concurrentLoadAndSave
// recognise a state put together from two saves.
HoroscopeSettings withPlace(const QString& name, double latitude) {
    HoroscopeSettings s;
    s.locationTime.placeName = name;
    s.locationTime.setTathKalaLatitude(latitude);
    return s;
}

} // namespace

class HoroscopeSettingsStoreTest : public QObject {
    Q_OBJECT

    QByteArray m_savedConfig;
    // Counts calls of init(), which QTest makes for each data row too, so rows of one table get
    // separate folders: config1, config2 and so on.
    int m_round = 0;
    QString m_config;

    QString settingsPath() const { return m_config + QStringLiteral("/Nerivale/horoscope-settings.json"); }

private slots:
    // QTest runs this before the first init(), so the value saved is the one from outside the
    // tests.
    void initTestCase() { m_savedConfig = qgetenv("XDG_CONFIG_HOME"); }
    // Each test starts a process of its own, as far as the store can tell: a fresh folder, an empty cache.
    void init() {
        m_config = nv::test::scratchFolder() + QStringLiteral("/config%1").arg(++m_round);
        qputenv("XDG_CONFIG_HOME", m_config.toLocal8Bit());
        HoroscopeSettingsStore::resetCache();
    }
    void cleanupTestCase() {
        qputenv("XDG_CONFIG_HOME", m_savedConfig);
        HoroscopeSettingsStore::resetCache();
    }

    void firstLoadGivesDefaultsAndWritesNothing() {
        // Ties the path the store reports to the one the tests build themselves; the other tests
        // read and write through that second path.
        QCOMPARE(HoroscopeSettingsStore::getSettingsPath(), settingsPath());
        const HoroscopeSettings s = HoroscopeSettingsStore().load();
        QCOMPARE(CoreJsonContext::encode(s), CoreJsonContext::encode(HoroscopeSettings{}));
        // Even the folder must not appear: a mere load leaves the disk untouched.
        QVERIFY(!QFileInfo::exists(m_config + QStringLiteral("/Nerivale")));
    }

    void saveCreatesTheFileWithoutByteOrderMark() {
        // An empty optional from save means success; on failure it holds the error, as
        // failedWriteStillChangesTheSettings shows.
        QCOMPARE(HoroscopeSettingsStore().save(withPlace("Kandy", 7.29)), std::nullopt);
        const QByteArray text = readAll(settingsPath());
        // A byte-order mark would put the byte EF ahead of the brace and fail this check.
        QVERIFY(text.startsWith('{'));
        // Without the reset, load could answer from the cache and the test would say nothing about
        // the file.
        HoroscopeSettingsStore::resetCache();
        QCOMPARE(HoroscopeSettingsStore().load().locationTime.placeName, QStringLiteral("Kandy"));
    }

    // Three ways to be unusable: broken syntax, sound JSON with a number where a section belongs,
    // and sound JSON whose root is not an object. They are expected to end the same way.
    void unusableFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("malformed") << QByteArray("{\"Calculation\": ");
        QTest::newRow("a section of the wrong type") << QByteArray("{\"Calculation\": 5}");
        QTest::newRow("an array") << QByteArray("[]");
    }
    void unusableFileIsKeptAside() {
        QFETCH(QByteArray, content);
        writeAll(settingsPath(), content);
        // The spy must be connected before the load, because the warning is raised during it.
        QSignalSpy warnings(&FileWarnings::instance(), &FileWarnings::warningRaised);
        HoroscopeSettingsStore store;
        QCOMPARE(CoreJsonContext::encode(store.load()), CoreJsonContext::encode(HoroscopeSettings{}));
        // A second load must neither warn again nor disturb the file set aside, hence the count of
        // 1 below.
        store.load();
        QCOMPARE(warnings.count(), 1);
        QVERIFY(!QFileInfo::exists(settingsPath()));
        QCOMPARE(readAll(settingsPath() + QStringLiteral(".bad")), content);
        // The next save cannot destroy what the user may still repair.
        QCOMPARE(store.save(HoroscopeSettings{}), std::nullopt);
        QCOMPARE(readAll(settingsPath() + QStringLiteral(".bad")), content);
    }

    // A file holding just null is sound JSON without settings. It gives the defaults with no
    // warning and stays where it is, while import rejects the same content with an error.
    void nullFileCountsAsMissing() {
        writeAll(settingsPath(), "null");
        QSignalSpy warnings(&FileWarnings::instance(), &FileWarnings::warningRaised);
        QCOMPARE(CoreJsonContext::encode(HoroscopeSettingsStore().load()),
                 CoreJsonContext::encode(HoroscopeSettings{}));
        QCOMPARE(warnings.count(), 0);
        QCOMPARE(readAll(settingsPath()), QByteArray("null"));
        QVERIFY(!QFileInfo::exists(settingsPath() + QStringLiteral(".bad")));
    }

    void partialFileKeepsTheOtherDefaults_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("plain") << QByteArray();
        // Files with a byte-order mark are accepted on reading, although save writes none.
        QTest::newRow("with byte-order mark") << QByteArray("\xEF\xBB\xBF");
    }
    void partialFileKeepsTheOtherDefaults() {
        QFETCH(QByteArray, prefix);
        writeAll(settingsPath(),
                 prefix +
                     R"({ "LocationTime": { "PlaceName": "Galle" }, "Calculation": { "RahuKetuMode": 1 } })");
        const HoroscopeSettings s = HoroscopeSettingsStore().load();
        // Starts from the defaults and changes the two members named in the file. Comparing the
        // full encoding also covers the members left out inside the two sections, such as the
        // latitude next to PlaceName.
        HoroscopeSettings expected;
        expected.locationTime.placeName = "Galle";
        expected.calculation.rahuKetuMode = 1;
        QCOMPARE(CoreJsonContext::encode(s), CoreJsonContext::encode(expected));
    }

    void everyCallerGetsItsOwnCopy() {
        HoroscopeSettingsStore store;
        HoroscopeSettings a = store.load();
        const HoroscopeSettings b = store.load();
        // Changes an element inside a list, which would show through in b if the two copies shared
        // the list.
        a.printExport.planetPrintNames[0].longName = "changed";
        a.calculation.bhavaSystemId = 9;
        QCOMPARE(b.printExport.planetPrintNames[0].longName,
                 HoroscopeSettings{}.printExport.planetPrintNames[0].longName);
        // 2 is the default; the 9 given to a must not have reached the cache.
        QCOMPARE(store.load().calculation.bhavaSystemId, 2);

        HoroscopeSettings saved = withPlace("Jaffna", 9.66);
        QCOMPARE(store.save(saved), std::nullopt);
        // The same rule holds for saving: the store keeps its own copy, so later changes to the
        // caller's object do not reach it.
        saved.locationTime.placeName = "changed after saving";
        QCOMPARE(store.load().locationTime.placeName, QStringLiteral("Jaffna"));
    }

    void failedWriteStillChangesTheSettings() {
        // An ordinary file takes the folder's name, so the folder cannot be created. This fails
        // whatever rights the user running the tests has.
        writeAll(m_config + QStringLiteral("/Nerivale"), "a file where the folder should be");
        HoroscopeSettingsStore store;
        QVERIFY(store.save(withPlace("Matara", 5.95)).has_value());
        // The new settings come from memory: the error reports the failed write, but the running
        // program goes on with what was saved.
        QCOMPARE(store.load().locationTime.placeName, QStringLiteral("Matara"));
    }

    void importOfAMissingOrNullFile_data() {
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing") << false;
        QTest::newRow("null") << true;
    }
    // Both rows expect the same message, so a missing file is not told apart from one that holds
    // null.
    void importOfAMissingOrNullFile() {
        QFETCH(bool, exists);
        const QString path = m_config + QStringLiteral("/elsewhere/my settings.json");
        if (exists)
            writeAll(path, " null ");
        // A catch block is used because the message is checked as well as the type. QFAIL is
        // reached when import returns normally.
        try {
            HoroscopeSettingsStore().import(path);
            QFAIL("import succeeded");
        } catch (const nv::SettingsFileError& error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The file '") + path +
                         QStringLiteral("' does not contain valid Horoscope settings JSON."));
        }
    }

    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. An import that simply opened the path would hang the test run, so the file type
    // has to be checked without waiting.
    void importOfAPipeIsRefusedWithoutWaiting() {
        const QString path = m_config + QStringLiteral("/pipe.json");
        // init() only chooses the folder's name, and mkfifo does not create missing folders.
        QDir().mkpath(m_config);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        try {
            HoroscopeSettingsStore().import(path);
            QFAIL("import succeeded");
        } catch (const nv::SettingsFileError& error) {
            QCOMPARE(error.message(), QStringLiteral("The file '") + path +
                                          QStringLiteral("' could not be read: it is not a regular file"));
        }
    }

    void importOfAMalformedFileGivesTheJsonError() {
        const QString path = m_config + QStringLiteral("/broken.json");
        writeAll(path, "{ \"Ayanamsa\": [1, }");
        QVERIFY_THROWS_EXCEPTION(nv::JsonError, HoroscopeSettingsStore().import(path));
        // Unlike a load of the store's own file, a failed import leaves the chosen file under its
        // name.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bad")));
    }

    void exportThenImportGivesEqualSettings() {
        HoroscopeSettings s = withPlace("Nuwara Eliya", 6.75);
        s.ayanamsa.standardMethod = 7;
        s.ayanamsa.standardMinutes = 12.5;
        s.printExport.divisionalPrintSlots[3].parivrittiIndex = 2;
        // Neither folder exists yet, so saveToPath has to create the whole chain.
        const QString path = m_config + QStringLiteral("/new/folder/export.json");
        QCOMPARE(HoroscopeSettingsStore::saveToPath(s, path), std::nullopt);
        QVERIFY(readAll(path).startsWith('{'));
        HoroscopeSettingsStore store;
        // Compared as lists of lines so that a failure points at the first differing line rather
        // than at two long texts.
        QCOMPARE(CoreJsonContext::encode(store.import(path)).split('\n'),
                 CoreJsonContext::encode(s).split('\n'));
        // Neither export nor import touches the user's settings.
        QCOMPARE(store.load().locationTime.placeName, QStringLiteral("Colombo"));
        QVERIFY(!QFileInfo::exists(settingsPath()));
    }

    // Workers load while the UI thread saves: every copy is one whole saved state, never a mixture.
    void concurrentLoadAndSave() {
        // 7.25 and 6.0 have exact binary forms, which suits the == comparisons in the workers.
        const HoroscopeSettings first = withPlace("Kandy", 7.25);
        const HoroscopeSettings second = withPlace("Galle", 6.0);
        std::atomic<bool> stop = false;
        std::atomic<int> mixed = 0;
        std::vector<std::thread> workers;
        for (int i = 0; i < 3; ++i) {
            // Each worker has its own store object, so what they share is the cache behind them.
            // They count mismatches in an atomic and leave the checking to the main thread.
            workers.emplace_back([&] {
                HoroscopeSettingsStore store;
                while (!stop) {
                    const HoroscopeSettings s = store.load();
                    const double latitude = s.locationTime.tathKalaLatitude();
                    const QString place = s.locationTime.placeName.value_or(QString());
                    // Colombo with 6.9 is the default state, visible until the first save. A pair
                    // such as Kandy with 6.0 would be a mixture of two saves.
                    const bool whole = (place == QLatin1String("Colombo") && latitude == 6.9) ||
                                       (place == QLatin1String("Kandy") && latitude == 7.25) ||
                                       (place == QLatin1String("Galle") && latitude == 6.0);
                    if (!whole)
                        ++mixed;
                }
            });
        }
        HoroscopeSettingsStore store;
        // Even rounds save Kandy and odd ones Galle, so the last round, 99, leaves Galle as the
        // state expected below.
        for (int i = 0; i < 100; ++i)
            QCOMPARE(store.save(i % 2 ? second : first), std::nullopt);
        stop = true;
        for (auto& worker : workers)
            worker.join();
        QCOMPARE(mixed.load(), 0);
        QCOMPARE(store.load().locationTime.placeName, QStringLiteral("Galle"));
        // The first check may be answered from the cache; after the reset the file itself must
        // hold the last save.
        HoroscopeSettingsStore::resetCache();
        QCOMPARE(store.load().locationTime.placeName, QStringLiteral("Galle"));
    }
};

NV_TEST_CLASS(HoroscopeSettingsStoreTest)
#include "HoroscopeSettingsStoreTest.moc"
