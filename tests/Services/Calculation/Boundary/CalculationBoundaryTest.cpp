/*
 * Exercises the process-wide store of the last and the natal chart, together with the degree,
 * Julian date and name helpers of the same class. Tests put charts in through setCurrentChart and
 * read them back through the current, last and natal accessors, mostly comparing shared pointers,
 * so that the very object counts and not just equal content. The state is static, so it is reset
 * before each test.
 */
#include "NvTest.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Services/Localization/LocalizationService.h"

using namespace nv;
using CB = CalculationBoundary;

namespace {

// Each call makes a new object, so two requests with the same arguments still differ as pointers.
std::shared_ptr<const TathKalaCalculationRequest> request(bool natal, double latitude = 7) {
    TathKalaCalculationRequest r;
    r.isNatal = natal;
    r.temporaryLatitude = latitude;
    return std::make_shared<const TathKalaCalculationRequest>(r);
}

// Without a sun value the chart has no "Su" entry at all. Mars comes first, at 10, so a lookup
// that took the first planet would show up as 10 in the Sun checks.
std::shared_ptr<const TathKalaCalculationResult> result(std::optional<double> sun, int ascendant = 1) {
    ChartDto chart;
    chart.ascendantSign = ascendant;
    chart.planets.emplace();
    PlanetPositionDto mars;
    mars.name = QStringLiteral("Ma");
    mars.longitude = 10;
    chart.planets->append(mars);
    if (sun) {
        PlanetPositionDto body;
        body.name = QStringLiteral("Su");
        body.longitude = *sun;
        chart.planets->append(body);
    }
    TathKalaCalculationResult r;
    r.tathKalaChart = chart;
    return std::make_shared<const TathKalaCalculationResult>(r);
}

std::shared_ptr<const HoroscopeFileMetadata> person(const QString& name) {
    HoroscopeFileMetadata m;
    m.userName = name;
    return std::make_shared<const HoroscopeFileMetadata>(m);
}

} // namespace

class CalculationBoundaryTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        CB::reset();
        LocalizationService::apply(QStringLiteral("en"));
    }

    void startsEmpty() {
        QVERIFY(!CB::currentChart().request);
        QVERIFY(!CB::currentChart().metadata);
        QVERIFY(!CB::currentResult());
        // Zero also stands for "no natal Sun seen yet", so it cannot be told from a Sun at exactly
        // 0°.
        QCOMPARE(CB::natalSunLongitude(), 0.0);
    }

    void natalChartStaysCurrentAcrossTathKalaCharts() {
        const auto natal = request(true);
        const auto natalResult = result(123.5);
        const auto ravi = person(QStringLiteral("Ravi"));
        CB::setCurrentChart(natal, ravi, natalResult);
        const auto moment = request(false, 9);
        const auto momentResult = result(200);
        CB::setCurrentChart(moment, nullptr, momentResult);

        // The current accessors stay with the natal chart although a newer one has arrived; the
        // last accessors below move on to the newer one.
        QCOMPARE(CB::currentChart().request, natal);
        QCOMPARE(CB::currentChart().metadata, ravi);
        QCOMPARE(CB::currentResult(), natalResult);
        QCOMPARE(CB::lastRequest(), moment);
        QCOMPARE(CB::lastResult(), momentResult);
        QCOMPARE(CB::lastMetadata(), ravi); // no metadata keeps the last one
        // The second chart's Sun at 200 does not count, because its request is not natal.
        QCOMPARE(CB::natalSunLongitude(), 123.5);

        // A later natal chart without the Sun keeps the earlier longitude.
        CB::setCurrentChart(request(true), nullptr, result(std::nullopt));
        QCOMPARE(CB::natalSunLongitude(), 123.5);
    }

    void nonNatalChartAloneGetsDefaultMetadata() {
        const auto moment = request(false);
        CB::setCurrentChart(moment, nullptr, result(10));
        // With no natal chart stored, the current accessors fall back to the last chart, and the
        // missing metadata is filled in with a default person.
        QCOMPARE(CB::currentChart().request, moment);
        QCOMPARE(CB::currentChart().metadata->userName, QStringLiteral("New User"));
        QVERIFY(CB::currentChart().metadata->isMale);
        // The info holds an empty text; an unset optional would compare unequal to it.
        QCOMPARE(CB::currentChart().metadata->info, QString());
        QVERIFY(!CB::natalRequest());
        QCOMPARE(CB::natalSunLongitude(), 0.0);
    }

    void chartInfo() {
        // With no chart stored there is nothing to attach the text to, so the call leaves the
        // store empty.
        CB::setCurrentChartInfo(QStringLiteral("ignored"));
        QVERIFY(!CB::lastMetadata());
        QVERIFY(!CB::currentChart().request);

        const auto ravi = person(QStringLiteral("Ravi"));
        const auto natal = request(true);
        const auto natalResult = result(1);
        CB::setCurrentChart(natal, ravi, natalResult);
        // One metadata object serves as both natal and last here, so both must show the new text.
        // The requests, the results and the Sun's longitude stay as they were.
        CB::setCurrentChartInfo(QStringLiteral("born at home"));

        HoroscopeFileMetadata expected = *ravi;
        expected.info = QStringLiteral("born at home");
        QCOMPARE(*CB::natalMetadata(), expected);
        QCOMPARE(*CB::lastMetadata(), expected);
        QCOMPARE(ravi->info, std::optional<QString>()); // the stored object is never changed in place
        QCOMPARE(CB::natalRequest(), natal);
        QCOMPARE(CB::natalResult(), natalResult);
        QCOMPARE(CB::lastRequest(), natal);
        QCOMPARE(CB::lastResult(), natalResult);
        QCOMPARE(CB::natalSunLongitude(), 1.0);
    }

    void chartInfoLeavesOtherLastMetadata() {
        CB::setCurrentChart(request(true), person(QStringLiteral("Ravi")), result(1));
        const auto other = person(QStringLiteral("Other"));
        CB::setCurrentChart(request(false), other, result(2));
        CB::setCurrentChartInfo(QStringLiteral("note"));
        QCOMPARE(CB::natalMetadata()->info, QStringLiteral("note"));
        QCOMPARE(CB::natalMetadata()->userName, QStringLiteral("Ravi"));
        // The last chart brought its own person, so the note goes to the natal metadata and the
        // last one stays the same object.
        QCOMPARE(CB::lastMetadata(), other);
    }

    void formatDms_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << QStringLiteral("00°00′00″");
        QTest::newRow("half degree") << 15.5 << QStringLiteral("15°30′00″");
        // Whole signs of 30° are dropped: 45.25 is 15.25° into the second sign, and 0.25° is 15′.
        QTest::newRow("second sign") << 45.25 << QStringLiteral("15°15′00″");
        // Seconds are cut, not rounded: the value is about 59.99996″ past 29°59′ and shows 59″.
        QTest::newRow("truncated near the sign end") << 29.99999999 << QStringLiteral("29°59′59″");
    }
    void formatDms() {
        QFETCH(double, longitude);
        QTEST(CB::formatDms(longitude), "expected");
    }

    void formatDegree_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("expected");
        QTest::newRow("second sign") << 45.5 << "en" << QStringLiteral("15° 30′ 00.00″");
        QTest::newRow("last sign") << 359.5 << "en" << QStringLiteral("29° 30′ 00.00″");
        // 1.25/3600 of a degree is 1.25″, which makes both decimals visible.
        QTest::newRow("hundredths") << 10.0 + 1.0 / 3600 * 1.25 << "en" << QStringLiteral("10° 00′ 01.25″");
        // 29° 59′ 59.9964″ would round to 30°: it stays in its own sign instead of showing 00° 00′.
        QTest::newRow("rounds up to the sign end") << 29.999999 << "en" << QStringLiteral("29° 59′ 59.99″");
        // This is 29.9999999° into the second sign, or 59.99964″ past 29° 59′. Rounding to two
        // decimals would give 60.00″, so the text is held at 59.99″.
        QTest::newRow("just below the next sign") << 59.9999999 << "en" << QStringLiteral("29° 59′ 59.99″");
        // Exactly 60 already belongs to the third sign, at offset 0.
        QTest::newRow("sign start") << 60.0 << "en" << QStringLiteral("00° 00′ 00.00″");
        // -0.5 becomes 359.5, which is 29.5° into the last sign.
        QTest::newRow("negative is normalized") << -0.5 << "en" << QStringLiteral("29° 30′ 00.00″");
    }
    void formatDegree() {
        QFETCH(double, longitude);
        QFETCH(QString, culture);
        LocalizationService::apply(culture);
        QTEST(CB::formatDegree(longitude), "expected");
    }

    void normalizeDegrees() {
        QCOMPARE(CB::normalizeDegrees(-30), 330.0);
        QCOMPARE(CB::normalizeDegrees(720), 0.0);
        QCOMPARE(CB::normalizeDegrees(359.5), 359.5);
        // Adding 360 to -1e-20 gives exactly 360.0 in a double, so the result needs care to stay
        // below 360.
        QVERIFY(CB::normalizeDegrees(-1e-20) < 360.0);
        // NaN comes through as NaN and is not turned into a valid-looking angle.
        QVERIFY(std::isnan(CB::normalizeDegrees(std::nan(""))));
    }

    void julianDate() {
        // The last argument is the hour. Julian days begin at noon, so noon gives a whole number
        // and midnight one ending in .5.
        QCOMPARE(CB::getJulianDate(2000, 1, 1, 12), 2451545.0);
        QCOMPARE(CB::getJulianDate(1987, 1, 27, 0), 2446822.5);
    }

    void names() {
        // Numbers count from 1, up to 27 for nakshatras and 12 for signs. Outside that range a
        // nakshatra reads "N/A", while a sign gives an empty text.
        QCOMPARE(CB::getNakshatraName(0), QStringLiteral("N/A"));
        QCOMPARE(CB::getNakshatraName(28), QStringLiteral("N/A"));
        QCOMPARE(CB::getDefaultSignName(13), QString());
        QCOMPARE(CB::getDefaultSignName(0), QString());
        QCOMPARE(CB::getNakshatraName(1),
                 LocalizationService::getString(QStringLiteral("NvString.Nakshatra.Ashwini")));
        QCOMPARE(CB::getNakshatraName(27),
                 LocalizationService::getString(QStringLiteral("NvString.Nakshatra.Revati")));
        QCOMPARE(CB::getDefaultSignName(4),
                 LocalizationService::getString(QStringLiteral("NvString.Sign.Cancer")));
        QVERIFY(!CB::getDefaultSignName(12).isEmpty());
    }

    void messagesCompareByValueAndPrintTheirMembers() {
        const ChartCalculatedMessage a{request(true), nullptr, result(5)};
        const ChartCalculatedMessage b{request(true), nullptr, result(5)};
        // a and b hold separate objects with equal content, so message equality must look through
        // the pointers; the next line changes just the Sun, from 5 to 6, and must break it.
        QCOMPARE(a, b);
        QVERIFY(!(a == ChartCalculatedMessage{request(true), nullptr, result(6)}));
        QVERIFY(a.toString().startsWith(QStringLiteral("ChartCalculatedMessage { Request = ")));
        QVERIFY(a.toString().contains(QStringLiteral("Metadata = null, Result = ")));
        QCOMPARE(RequestChartCopyMessage{}.toString(),
                 QStringLiteral("RequestChartCopyMessage { ChartId = null }"));
        QCOMPARE(RequestChartCopyMessage{QStringLiteral("c1")}.toString(),
                 QStringLiteral("RequestChartCopyMessage { ChartId = c1 }"));
    }
};

NV_TEST_CLASS(CalculationBoundaryTest)
#include "CalculationBoundaryTest.moc"
