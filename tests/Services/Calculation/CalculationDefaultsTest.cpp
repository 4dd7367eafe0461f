/*
 * Checks the default calculation request, which uses local time and Colombo's position until a
 * home place is saved. The settings folder is redirected before each test, and the cache is
 * dropped after that so the next load reads the new folder.
 */
#include "NvTest.h"

#include "Services/Calculation/CalculationDefaults.h"
#include "Services/Settings/HoroscopeSettingsStore.h"

using nv::CalculationDefaults;
using nv::HoroscopeSettingsStore;

class CalculationDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        qputenv("XDG_CONFIG_HOME", (nv::test::scratchFolder() + QStringLiteral("/defaults")).toLocal8Bit());
        HoroscopeSettingsStore::resetCache();
    }
    void cleanup() { HoroscopeSettingsStore::resetCache(); }

    void presentMomentAtColombo() {
        const auto r = CalculationDefaults::createDefaultRequest();
        QCOMPARE(r.targetDateTime.kind(), nv::DateTime::Kind::Local);
        // Degrees plus minutes: 6 + 54/60 is 6.9.
        QCOMPARE(double(r.temporaryLatitude), 6 + 54 / 60.0);
        QCOMPARE(double(r.temporaryLongitude), 79 + 52 / 60.0);
        QCOMPARE(double(r.timeZoneDifference), 5.5);
        QCOMPARE(r.sunriseFlags, 0);
        QVERIFY(!r.isNatal);
    }

    // The saved place stays in the folder, which init does not empty, so a test expecting Colombo
    // must run earlier.
    void savedHomePlaceIsUsedAtOnce() {
        HoroscopeSettingsStore store;
        auto s = store.load();
        s.locationTime.setTathKalaLatitude(7.5);
        // Replaces only the minutes: the default 5.5 hours become 5 + 45/60 = 5.75.
        s.locationTime.tathKalaTimeZoneMinutes = 45;
        QCOMPARE(store.save(s), std::nullopt);
        const auto r = CalculationDefaults::createDefaultRequest();
        QCOMPARE(double(r.temporaryLatitude), 7.5);
        QCOMPARE(double(r.timeZoneDifference), 5.75);
    }
};

NV_TEST_CLASS(CalculationDefaultsTest)
#include "CalculationDefaultsTest.moc"
