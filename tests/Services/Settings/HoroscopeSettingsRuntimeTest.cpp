/*
 * Checks the static helpers that turn horoscope settings into text and calculation input: the
 * summary line, zone difference, sunrise flags, the default request and its overrides, and the
 * historical Sri Lankan zone. The table-driven tests come in pairs: a slot ending in _data fills
 * columns and rows, and QTest runs the slot of the same name once per row, where QFETCH reads them
 * by column name. No state passes between slots; each builds its own settings or request. Fixed
 * moments come from a small helper, and one test brackets the current time instead.
 */
#include "NvTest.h"

#include "Core/Time/DateTime.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"

using nv::DateTime;
using nv::HoroscopeSettings;
using nv::HoroscopeSettingsRuntime;
using nv::TathKalaCalculationRequest;

namespace {
// The result of fromParts is dereferenced without a check, so callers must pass parts that form a
// real date and time. The kind is Local, the same kind defaultRequestOfNow expects of a request.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return *DateTime::fromParts(year, month, day, hour, minute, second, 0, DateTime::Kind::Local);
}
} // namespace

class HoroscopeSettingsRuntimeTest : public QObject {
    Q_OBJECT
private slots:
    // Pins the defaults as well as the wording: a changed default for any of these five choices
    // shows up here as a different text.
    void summaryOfNewSettings() {
        QCOMPARE(HoroscopeSettingsRuntime::buildRuntimeSummary(HoroscopeSettings{}),
                 QStringLiteral("Chitra Paksha / Lahiri | Porphyrius (Sripathi) | Mean nodes | Nutation on | "
                                "Apparent position"));
    }

    void summaryOfOtherChoices() {
        HoroscopeSettings s;
        // An id such as 42 still yields a name rather than an empty part. The fallback need not be
        // the default: 99 reads Placidus, while untouched settings read Porphyrius.
        s.ayanamsa.standardMethod = 42;
        s.calculation.bhavaSystemId = 99;
        // The two modes run in opposite senses: 1 means true nodes here, but 0 means true position
        // below.
        s.calculation.rahuKetuMode = 1;
        s.calculation.useNutation = false;
        s.calculation.planetPositionMode = 0;
        QCOMPARE(
            HoroscopeSettingsRuntime::buildRuntimeSummary(s),
            QStringLiteral("Chitra Paksha / Lahiri | Placidus | True nodes | Nutation off | True position"));
    }

    // Hours and minutes are magnitudes and the sign column carries the direction, 1 being west: 3
    // + 45 / 60 = 3.75 becomes -3.75.
    void timeZoneDifference_data() {
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<double>("expected");
        QTest::newRow("Colombo") << 0 << 5 << 30 << 5.5;
        QTest::newRow("west") << 1 << 3 << 45 << -3.75;
        QTest::newRow("Greenwich") << 0 << 0 << 0 << 0.0;
    }
    void timeZoneDifference() {
        QFETCH(int, sign);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(double, expected);
        nv::LocationTimeSettings l;
        l.tathKalaTimeZoneSign = sign;
        l.tathKalaTimeZoneHours = hours;
        l.tathKalaTimeZoneMinutes = minutes;
        QCOMPARE(HoroscopeSettingsRuntime::getTimeZoneDifference(l), expected);
    }

    // The flags add up from two parts: 256 for the centre of the disc and 512 for a true rise, so
    // index 3 gives 256 + 512 = 768. An index outside 0 to 3, on either side, falls back to 0, the
    // same as index 0.
    void sunriseFlags_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("flags");
        QTest::newRow("upper limb appears") << 0 << 0;
        QTest::newRow("upper limb truly rises") << 1 << 512;
        QTest::newRow("centre appears") << 2 << 256;
        QTest::newRow("centre truly rises") << 3 << 768;
        QTest::newRow("4") << 4 << 0;
        QTest::newRow("-1") << -1 << 0;
    }
    void sunriseFlags() {
        QFETCH(int, index);
        QFETCH(int, flags);
        QCOMPARE(HoroscopeSettingsRuntime::getSunriseFlags(index), flags);
    }

    void defaultRequestOfNow() {
        HoroscopeSettings s;
        s.locationTime.sunriseDefinitionIndex = 2;
        // Taken before the call so that the request's moment can be bracketed between two readings
        // of the clock; an exact comparison would fail whenever time moves on in between.
        const DateTime before = DateTime::now();
        const TathKalaCalculationRequest r = HoroscopeSettingsRuntime::createDefaultRequest(s);
        QCOMPARE(r.targetDateTime.kind(), DateTime::Kind::Local);
        QVERIFY(r.targetDateTime >= before && r.targetDateTime <= DateTime::now());
        // Dividing by 60.0 keeps the fraction: 54 / 60.0 is 0.9, giving 6.9, whereas the integer
        // division 54 / 60 would give 0.
        QCOMPARE(double(r.temporaryLatitude), 6 + 54 / 60.0);
        QCOMPARE(double(r.temporaryLongitude), 79 + 52 / 60.0);
        QCOMPARE(double(r.timeZoneDifference), 5.5);
        QCOMPARE(r.sunriseFlags, 256);
        QVERIFY(!r.isNatal);
        QVERIFY(!r.natalChart);
    }

    void defaultRequestOfAGivenMomentGetsNoZoneCorrection() {
        // This moment lies in the +6:30 period listed in sriLankaZone_data, yet the request keeps
        // 5.5. The historical correction is a separate step that createDefaultRequest does not
        // apply.
        const DateTime war = at(1943, 3, 1, 10);
        const TathKalaCalculationRequest r =
            HoroscopeSettingsRuntime::createDefaultRequest(HoroscopeSettings{}, war);
        QCOMPARE(r.targetDateTime, war);
        QCOMPARE(double(r.timeZoneDifference), 5.5);
    }

    void globalOverridesChangeOnlySunriseFlags() {
        TathKalaCalculationRequest request;
        // The place, zone, flags and natal fields are given values unlike those of a default
        // request, so an override that rebuilt the request from settings would be noticed.
        request.targetDateTime = at(1980, 5, 17, 4, 30);
        request.temporaryLatitude = -33.9;
        request.temporaryLongitude = 18.4;
        request.timeZoneDifference = 2;
        request.sunriseFlags = 512;
        request.isNatal = true;
        request.natalChart = nv::ChartDto{};
        HoroscopeSettings s;
        s.locationTime.sunriseDefinitionIndex = 3;
        // Copied before the call and altered in one field, so the comparison covers the untouched
        // fields too. Index 3 has to turn 512 into 768.
        TathKalaCalculationRequest expected = request;
        expected.sunriseFlags = 768;
        QCOMPARE(HoroscopeSettingsRuntime::applyGlobalOverrides(request, s), expected);
    }

    // The sign is shown for 1 and 7 and hidden for 2, 6 and 8. The unknown 42 is treated like 1,
    // in line with the summary, which names it Lahiri.
    void customAyanamsaOffsetSign_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Lahiri") << 1 << true;
        QTest::newRow("Krishnamurti") << 2 << false;
        QTest::newRow("Sayan") << 6 << false;
        QTest::newRow("custom") << 7 << true;
        QTest::newRow("Khullar") << 8 << false;
        QTest::newRow("out of range") << 42 << true;
    }
    void customAyanamsaOffsetSign() {
        QFETCH(int, method);
        QFETCH(bool, shown);
        QCOMPARE(HoroscopeSettingsRuntime::showsCustomAyanamsaOffsetSign(method), shown);
    }

    void sriLankaZone_data() {
        QTest::addColumn<DateTime>("moment");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("isSriLanka");
        QTest::addColumn<double>("given");
        QTest::addColumn<double>("expected");
        // 5.75 is the zone of no period below, so getting it back proves that the given value
        // passed through unchanged. Either condition alone, correction off or another country, is
        // enough for that.
        QTest::newRow("correction off keeps a war-time zone")
            << at(1943, 6, 1, 12) << false << true << 5.75 << 5.75;
        QTest::newRow("another country keeps its zone")
            << at(1943, 6, 1, 12) << true << false << 5.75 << 5.75;
        // These rows probe both sides of the changes. A period starts at midnight of its first day
        // and runs to the end of its last: 1942-01-04 23:59:59 is still 5.5, and 1942-01-05 00:00
        // is already 6.0.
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
        // With the correction on, the given zone is replaced even outside the periods: 5.75
        // becomes 5.5 rather than being kept.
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

// The class has Q_OBJECT and is defined in a .cpp file, so the generated .moc must be included
// after the class definition.
NV_TEST_CLASS(HoroscopeSettingsRuntimeTest)
#include "HoroscopeSettingsRuntimeTest.moc"
