/*
 * Checks the texts built for a marriage report: a partner's details card and the kuja dosha rows
 * of a couple. A data row supplies a Moon longitude, place parts and dosha flags; the helpers turn
 * them into a chart and optional metadata, and the test compares the built texts with the row's
 * remaining columns. The expected strings are English, so the language is set before the first
 * test runs.
 */
#include "NvTest.h"

#include "Models/Marriage/KujaDoshaReferenceRowDto.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Marriage/MarriagePersonDetailsBuilder.h"

#include <limits>

using namespace nv;

namespace {

constexpr double noMoon = -1000; // the chart holds no body "Mo"

// Gives the result a chart with ascendant sign 5, expected back as Leo since signs count from 1 at
// Aries, and a Sun at 100 that is present in every row.
TathKalaCalculationResult chartWithMoon(double moon) {
    ChartDto chart;
    chart.ascendantSign = 5;
    PlanetPositionDto sun;
    sun.name = QStringLiteral("Su");
    sun.longitude = 100;
    chart.planets = QList<PlanetPositionDto>{sun};
    // A NaN compares unequal to noMoon, so that row does get a "Mo" body whose longitude is NaN,
    // which is a different case from having no body.
    if (moon != noMoon) {
        PlanetPositionDto body;
        body.name = QStringLiteral("Mo");
        body.longitude = moon;
        chart.planets->append(body);
    }
    TathKalaCalculationResult result;
    result.tathKalaChart = chart;
    return result;
}

// A null pointer means the part is left unset. With both null there is no metadata at all, which
// differs from metadata holding blank parts.
std::optional<HoroscopeFileMetadata> place(const char* placeE, const char* country) {
    if (!placeE && !country)
        return std::nullopt;
    HoroscopeFileMetadata metadata;
    if (placeE)
        metadata.placeE = QString::fromUtf8(placeE);
    if (country)
        metadata.country = QString::fromUtf8(country);
    return metadata;
}

} // namespace

/// The details card of a partner and the kuja dosha table of a pair.
class PersonDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    void detailsAndDoshaRows_data() {
        QTest::addColumn<double>("moon");
        QTest::addColumn<QString>("placeE");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("dosha");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("nakshatra");
        QTest::addColumn<QString>("rashi");
        QTest::addColumn<QString>("placeText");
        QTest::addColumn<QString>("moonDosha");

        // A nakshatra spans 360 / 27 = 13.33 degrees, so 40 is the very start of the fourth,
        // Rohini; 40 / 30 = 1.33 falls in the second sign, Taurus.
        QTest::newRow("Moon at 40 is Rohini pada 1 in Taurus; a present dosha")
            << 40.0 << "Colombo"
            << "Sri Lanka" << true << false << "Rohini · pada 1"
            << "Taurus"
            << "Colombo, Sri Lanka"
            << "✕ Present";
        // Just below the full circle: the last nakshatra begins at 346.67 and its fourth pada at
        // 356.67, so 359.9 must not wrap round to Ashwini.
        QTest::newRow("Moon at 359.9 is Revati pada 4 in Pisces; present and cancelled")
            << 359.9 << ""
            << "Sri Lanka" << true << true << "Revati · pada 4"
            << "Pisces"
            << "Sri Lanka"
            << "– Cancelled (Banga)";
        // The two blanks are not an empty string, so metadata is built with a blank place, and the
        // expected place text is still empty.
        QTest::newRow("no Mo counts as 0; a cancelled flag without the dosha is none")
            << noMoon << "  "
            << "" << false << true << "Ashwini · pada 1"
            << "Aries"
            << ""
            << "✓ None";
        QTest::newRow("a Moon that is not a number counts as 0")
            << std::numeric_limits<double>::quiet_NaN() << "Galle"
            << "" << false << false << "Ashwini · pada 1"
            << "Aries"
            << "Galle"
            << "✓ None";
        // The longitude is finite but far outside the circle, so the builder must give fallback
        // texts instead of reading past its name tables.
        QTest::newRow("a huge Moon names no nakshatra and no sign") << 1e300 << ""
                                                                    << "" << false << false << "N/A · pada 4"
                                                                    << ""
                                                                    << ""
                                                                    << "✓ None";
    }
    void detailsAndDoshaRows() {
        QFETCH(double, moon);
        QFETCH(QString, placeE);
        QFETCH(QString, country);
        QFETCH(bool, dosha);
        QFETCH(bool, cancelled);

        TathKalaCalculationRequest request;
        request.targetDateTime = *DateTime::fromParts(1991, 3, 7, 5, 9, 41);
        // The temporary byte arrays live until the end of this full statement, so the pointers
        // stay valid while place() copies the text. Splitting the call into steps that keep just
        // the pointers would leave them dangling.
        const auto metadata = place(placeE.isEmpty() ? nullptr : placeE.toUtf8().constData(),
                                    country.isEmpty() ? nullptr : country.toUtf8().constData());
        const MarriagePersonDetailsDto details = MarriagePersonDetailsBuilder::build(
            QStringLiteral("Asha"), request, metadata, chartWithMoon(moon));
        QCOMPARE(details.name, QStringLiteral("Asha"));
        // The birth time is 05:09:41; the card drops the seconds and writes the day without a
        // leading zero.
        QCOMPARE(details.bornText, QStringLiteral("7 Mar 1991 · 05:09"));
        QTEST(details.moonNakshatra, "nakshatra");
        QTEST(details.moonRashi, "rashi");
        QCOMPARE(details.ascendant, QStringLiteral("Leo"));
        QTEST(details.placeText, "placeText");
        QCOMPARE(details.hasPlace(), !details.placeText.isEmpty());

        KujaDoshaPersonResultDto girl;
        girl.fromMoon = dosha;
        girl.fromMoonCancelled = cancelled;
        KujaDoshaComparisonResultDto comparison;
        comparison.girl = girl;
        // The flags are set by position, so reordering the struct's fields changes this case. The
        // first one shows up in the Ascendant row as present, while the Venus row stays at none.
        comparison.boy = KujaDoshaPersonResultDto{true, false, false, false, false, false, {}};
        const QList<KujaDoshaReferenceRowDto> rows = KujaDoshaReferenceRowDto::build(comparison);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).referenceText, QStringLiteral("Ascendant"));
        QCOMPARE(rows.at(1).referenceText, QStringLiteral("Moon"));
        QCOMPARE(rows.at(2).referenceText, QStringLiteral("Venus"));
        QTEST(rows.at(1).girlText, "moonDosha");
        // A cancellation counts only together with the dosha: the row with dosha false and
        // cancelled true must not read as cancelled.
        QCOMPARE(rows.at(1).girlCancelled(), dosha && cancelled);
        QCOMPARE(rows.at(0).boyText, QStringLiteral("✕ Present"));
        QCOMPARE(rows.at(2).boyText, QStringLiteral("✓ None"));
    }

    // An empty comparison still yields the three reference rows, so the table keeps its shape with
    // no partner calculated.
    void aComparisonWithoutAPartnerReadsAsNoDosha() {
        const QList<KujaDoshaReferenceRowDto> rows = KujaDoshaReferenceRowDto::build({});
        QCOMPARE(rows.size(), 3);
        for (const KujaDoshaReferenceRowDto& row : rows)
            QVERIFY(row.girlNone() && row.boyNone());
    }
};

NV_TEST_CLASS(PersonDetailsTest)
#include "PersonDetailsTest.moc"
