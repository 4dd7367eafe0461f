#include "NvTest.h"

#include "Core/Time/DateTime.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"

using nv::DateTime;
using nv::HoroscopeSettingsRuntime;

namespace {
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *DateTime::fromParts(year, month, day, hour, minute, second, 0, DateTime::Kind::Local);
}
} // namespace

class HoroscopeSettingsRuntimeTest : public QObject {
    Q_OBJECT
private slots:
    void sriLankaZone_data() {
        QTest::addColumn<DateTime>("moment");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("isSriLanka");
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("expected");
        QTest::newRow("correction off keeps a war-time zone")
            << at(1943, 6, 1, 12) << false << true << 5.75 << 5.75;
        QTest::newRow("another country keeps its zone")
            << at(1943, 6, 1, 12) << true << false << 5.75 << 5.75;
        QTest::newRow("before the first change") << at(1942, 1, 4, 23, 59, 59) << true << true << 5.5 << 5.5;
        QTest::newRow("first day of +6:00") << at(1942, 1, 5) << true << true << 5.5 << 6.0;
        QTest::newRow("1942-06-01 12:00") << at(1942, 6, 1, 12) << true << true << 5.5 << 6.0;
        QTest::newRow("1942-09-01 starts +6:30") << at(1942, 9, 1) << true << true << 5.5 << 6.5;
        QTest::newRow("1944-06-01") << at(1944, 6, 1) << true << true << 5.5 << 6.5;
        QTest::newRow("1945-01-15 last of +6:30") << at(1945, 1, 15, 23, 59) << true << true << 5.5 << 6.5;
        QTest::newRow("1945-01-16 back to +5:30") << at(1945, 1, 16) << true << true << 5.5 << 5.5;
        QTest::newRow("1945-03-01") << at(1945, 3, 1) << true << true << 5.5 << 5.5;
        QTest::newRow("1996-05-26 starts +6:30") << at(1996, 5, 26) << true << true << 5.5 << 6.5;
        QTest::newRow("1996-10-26 12:00 still +6:30") << at(1996, 10, 26, 12) << true << true << 5.5 << 6.5;
        QTest::newRow("1996-10-27 00:00 is +6:00") << at(1996, 10, 27) << true << true << 5.5 << 6.0;
        QTest::newRow("2006-04-14 23:59") << at(2006, 4, 14, 23, 59) << true << true << 5.5 << 6.0;
        QTest::newRow("2006-04-15 00:00") << at(2006, 4, 15) << true << true << 5.5 << 5.5;
        QTest::newRow("outside every period drops a dst part")
            << at(1980, 1, 1) << true << true << 5.75 << 5.5;
    }
    void sriLankaZone() {
        QFETCH(DateTime, moment);
        QFETCH(bool, enabled);
        QFETCH(bool, isSriLanka);
        QFETCH(double, given);
        QFETCH(double, expected);
        QCOMPARE(HoroscopeSettingsRuntime::applySriLankaHistoricalTimeZoneCorrection(moment, enabled,
                                                                                     isSriLanka, given),
                 expected);
    }
};

NV_TEST_CLASS(HoroscopeSettingsRuntimeTest)
#include "HoroscopeSettingsRuntimeTest.moc"
