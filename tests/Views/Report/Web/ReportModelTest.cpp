/*
 * Builds the report's view model and compares its texts with expected ones for several charts and
 * settings, then checks the label table in Sinhala. The builder is passed only a horoscope view
 * model, here null, and the build time; the chart and the profile texts come from
 * CalculationBoundary and the settings store. A test therefore has to store both before it calls
 * build(). init() removes the chart and saves default settings again, so no row inherits them from
 * another.
 */
#include "NvTest.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Views/Report/HoroscopeReportBuilder.h"

using namespace nv;
using namespace nv::ui;

namespace {

// Its date is the 2026-03-05 at the end of the expected footers; the time of day doesn't show up
// in them.
const QDateTime buildTime(QDate(2026, 3, 5), QTime(10, 0));

// Reads the language in force at the moment of the call, so the same key gives a different text
// after another apply().
QString L(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// A chart without pictures: request, metadata (named, male, placed or none of them) and a result
// with panchanga and grid rows.
void storeChart(double latitude, double longitude, bool withMetadata) {
    auto request = std::make_shared<TathKalaCalculationRequest>();
    request->targetDateTime = DateTime::fromDateAndTime(QDate(1990, 5, 12), QTime(8, 30, 15));
    request->temporaryLatitude = latitude;
    request->temporaryLongitude = longitude;
    auto metadata = std::make_shared<HoroscopeFileMetadata>();
    // The name and place are cleared explicitly, so a chart without metadata doesn't depend on
    // what a new metadata object contains.
    metadata->userName.reset();
    metadata->placeE.reset();
    metadata->isMale = false;
    if (withMetadata) {
        metadata->userName = QStringLiteral("Amal");
        metadata->isMale = true;
        metadata->placeE = QStringLiteral("Colombo");
    }
    // Only the nakshatra, the thithi and one grid row are filled. The test relies on the gaps: no
    // yoga, and no chart from which a picture could be drawn.
    auto result = std::make_shared<TathKalaCalculationResult>();
    PanchangaDto panchanga;
    panchanga.nakshatra = QStringLiteral("Rohini");
    panchanga.thithi = QStringLiteral("Dashami");
    result->panchanga = panchanga;
    TathKalaGridRowDto sun;
    sun.planet = QStringLiteral("Sun");
    sun.longitude = QStringLiteral("27° 41′");
    result->gridRows = QList<TathKalaGridRowDto>{sun};
    CalculationBoundary::setCurrentChart(request, metadata, result);
}

} // namespace

class ReportModelTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        // The row with absent headers saves changed settings; writing the defaults before each row
        // keeps them from reaching the next one. save() tests true on failure, hence the negation.
        QVERIFY(!HoroscopeSettingsStore().save(HoroscopeSettings{}));
    }
    void cleanupTestCase() { CalculationBoundary::reset(); }

    void fillsFromChartAndSettings_data() {
        QTest::addColumn<int>("chart"); // 0 none, 1 Amal of Colombo, 2 a female chart without name or place
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("nullHeaders");
        QTest::addColumn<QStringList>(
            "expected"); // title, subtitle, footer, name, sex, date, time, place, lat, lon

        const QString female = L("NvString.Field.Female");
        const QString male = L("NvString.Field.Male");
        const QString n = L("NvString.Common.North"), s = L("NvString.Common.South");
        const QString e = L("NvString.Common.East"), w = L("NvString.Common.West");
        // Without a chart the sex still reads Female, the same text as for a chart whose isMale is
        // false. The footer is the profile text, a bullet and the build date.
        QTest::newRow("no chart: N/A, Female, empty dates and coordinates")
            << 0 << 0.0 << 0.0 << false
            << QStringList{"", "", " • 2026-03-05", "N/A", female, "", "", "", "", ""};
        // Only texts that are none fall back to the program's own. The fallback footer gets the
        // bullet and date like a stored one.
        QTest::newRow("headers that are none take the program's texts")
            << 0 << 0.0 << 0.0 << true << QStringList{"Nerivale Cloud",
                                                      "Horoscope Report",
                                                      "Nerivale Cloud • 2026-03-05",
                                                      "N/A",
                                                      female,
                                                      "",
                                                      "",
                                                      "",
                                                      "",
                                                      ""};
        QTest::newRow("Colombo reads North and East")
            << 1 << 6.9271 << 79.8612 << false
            << QStringList{"",           "",         " • 2026-03-05", "Amal",         male,
                           "1990-05-12", "08:30:15", "Colombo",       n + " 6.9271°", e + " 79.8612°"};
        // The sign moves into the word and the number is printed without it, padded to four
        // decimals: -33.86 becomes South 33.8600°.
        QTest::newRow("South with four decimals; no name reads N/A")
            << 2 << -33.86 << 151.2093 << false
            << QStringList{"",         "", " • 2026-03-05", "N/A",           female, "1990-05-12",
                           "08:30:15", "", s + " 33.8600°", e + " 151.2093°"};
        // Zero counts as the positive side, so latitude 0.0 reads North 0.0000°, while -0.5 reads
        // West 0.5000°.
        QTest::newRow("the equator reads North, west of Greenwich West")
            << 2 << 0.0 << -0.5 << false
            << QStringList{"",         "", " • 2026-03-05", "N/A",         female, "1990-05-12",
                           "08:30:15", "", n + " 0.0000°",  w + " 0.5000°"};
    }
    void fillsFromChartAndSettings() {
        QFETCH(int, chart);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, nullHeaders);
        QFETCH(QStringList, expected);
        // This has to be saved before build() runs, because the builder reads the store. The other
        // rows keep the defaults that init() wrote.
        if (nullHeaders) {
            HoroscopeSettings settings;
            settings.profileText.headerLine1.reset();
            settings.profileText.headerLine2.reset();
            settings.profileText.footerText.reset();
            QVERIFY(!HoroscopeSettingsStore().save(settings));
        }
        // Chart 1 gets a name, a place and the male sex, chart 2 none of them; for 0 the boundary
        // stays as init() reset it.
        if (chart > 0)
            storeChart(latitude, longitude, chart == 1);

        const HoroscopeReportViewModel m = HoroscopeReportBuilder::build(nullptr, buildTime);
        const QStringList actual{m.title.value_or("<none>"),     m.subtitle.value_or("<none>"),
                                 m.footer.value_or("<none>"),    m.name.value_or("<none>"),
                                 m.sex.value_or("<none>"),       m.birthDate.value_or("<none>"),
                                 m.birthTime.value_or("<none>"), m.birthPlace.value_or("<none>"),
                                 m.latitude.value_or("<none>"),  m.longitude.value_or("<none>")};
        QCOMPARE(actual, expected);
        QCOMPARE(m.labels.size(), 24);
        QVERIFY(!m.timeZone);
        QVERIFY(!m.dasaPeriods); // no horoscope view model
        // A result without a chart draws no pictures.
        QVERIFY(!m.natalChartSvg && !m.navamsaChartSvg);
        // These two come from the result, so they are present exactly when a chart was stored. The
        // check below needs this before it dereferences them.
        QCOMPARE(m.nakshatra.has_value(), chart > 0);
        QCOMPARE(m.planetGrid.has_value(), chart > 0);
        if (chart > 0) {
            QCOMPARE(*m.tithi, QStringLiteral("Dashami"));
            // The panchanga texts are optional one by one: the tithi is there while the yoga,
            // which storeChart() leaves out, stays none.
            QVERIFY(!m.yoga);
            QCOMPARE(m.planetGrid->constFirst().longitude, QStringLiteral("27° 41′"));
        }
    }

    // labels() uses the language in force, so apply() comes first. Sinhala stays set when the test
    // ends; a test that needs another language has to apply it itself.
    void labelsEndWithTheTableTexts() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        const OrderedMap<QString, QString> labels = HoroscopeReportBuilder::labels();
        QCOMPARE(labels.size(), 24);
        // "Longitude" is entered twice under one key, and the text that remains is the one from
        // the grid table.
        QCOMPARE(labels.value(QStringLiteral("Longitude")), L("NvString.Main.Grid.Longitude"));
        QCOMPARE(labels.value(QStringLiteral("Nakshatra")), L("NvString.Main.Grid.Nakshatra"));
        QCOMPARE(labels.value(QStringLiteral("NavamsaChart")), L("NvString.Option.Divisional.Navamsa"));
        // The second "Longitude" keeps the first one's place.
        QStringList keys;
        for (const auto& entry : labels)
            keys << entry.first;
        // Index 7 is the eighth place, counted from zero. Assigning to an existing key changes its
        // text but doesn't move it to the end.
        QCOMPARE(keys.indexOf(QStringLiteral("Longitude")), 7);
    }
};

NV_TEST_CLASS(ReportModelTest)
#include "ReportModelTest.moc"
