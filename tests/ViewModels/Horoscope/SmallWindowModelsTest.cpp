/*
 * Checks four small view models that are handed their data directly, without messenger, service or
 * stored chart. The astronomy model takes one chart after another and signals when its rows
 * change, while the other three are built once from ready data and only read. Localization is the
 * one piece of shared state, and the zoomed grid's title depends on it.
 */
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/AnalysisViewModel.h"
#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "ViewModels/Horoscope/ChartInfoViewModel.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::ui;

namespace {

// Only the planet is set, which is enough to tell rows apart.
TathKalaGridRowDto gridRow(const char* planet) {
    TathKalaGridRowDto row;
    row.planet = QString::fromLatin1(planet);
    return row;
}

AstronomyRowDto astronomyRow(const char* planet) {
    AstronomyRowDto row;
    row.planet = QString::fromLatin1(planet);
    return row;
}

} // namespace

class SmallWindowModelsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs even when a test fails, so the switch to Sinhala cannot spill into the next test.
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    // The signal must mark real changes: the first chart brings the count to 1, the same chart
    // again leaves it there, and a result without rows raises it to 2.
    void astronomyTableFollowsEveryChart() {
        AstronomyViewModel model;
        QVERIFY(model.rows().isEmpty());
        QSignalSpy changed(&model, &AstronomyViewModel::rowsChanged);

        TathKalaCalculationResult first;
        first.astronomyRows = QList{astronomyRow("Su"), astronomyRow("Mo")};
        model.showChart(first);
        QCOMPARE(model.rows(), *first.astronomyRows);
        model.showChart(first);
        QCOMPARE(changed.count(), 1);

        // A chart without astronomy rows must not leave the previous chart's on screen.
        model.showChart(TathKalaCalculationResult{});
        QVERIFY(model.rows().isEmpty());
        QCOMPARE(changed.count(), 2);
    }

    // The rows cover three shapes of input: both grid modes filled, the basic body mode absent
    // from the map, and no map at all. The last two must give an empty table.
    void chartInformation_data() {
        QTest::addColumn<bool>("withGrid");
        QTest::addColumn<bool>("withBasicBody");
        QTest::addColumn<QStringList>("planets");
        QTest::newRow("the basic body rows of the division") << true << true << QStringList{"Su", "Mo"};
        QTest::newRow("tables without basic body rows") << true << false << QStringList{};
        QTest::newRow("tables without grid rows") << false << false << QStringList{};
    }
    void chartInformation() {
        QFETCH(bool, withGrid);
        QFETCH(bool, withBasicBody);
        QFETCH(QStringList, planets);
        VargaTables tables;
        if (withGrid) {
            tables.gridRows.emplace();
            // This row is a decoy: if the model fell back to the wrong mode, "La" would turn up in
            // the list.
            tables.gridRows->insertOrAssign(MainGridMode::AllBody, QList{gridRow("La")});
            if (withBasicBody)
                tables.gridRows->insertOrAssign(MainGridMode::BasicBody, QList{gridRow("Su"), gridRow("Mo")});
        }
        const ChartInfoViewModel model(tables, NatalChartDivisionOption(QStringLiteral("Navamsa (D-9)"), 9));
        QCOMPARE(model.title(), QStringLiteral("Information - Navamsa (D-9)"));
        QStringList shown;
        // A row without a planet is kept as an empty string, so an unexpected row still breaks the
        // comparison.
        for (const TathKalaGridRowDto& row : model.rows())
            shown << row.planet.value_or(QString());
        QCOMPARE(shown, planets);
    }

    // One unchanged model gives both titles, so the title must be looked up at each call and not
    // kept from construction.
    void zoomedGridTitleFollowsTheLanguage() {
        const ZoomedGridViewModel model(QList{gridRow("Su")});
        QCOMPARE(model.title(), QStringLiteral("Planetary Information"));
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(model.title(), QStringLiteral("ග්‍රහ තොරතුරු"));
        QCOMPARE(model.rows().size(), 1);
    }

    // The window shows the title and text of the answer as the server sent them; a member the answer
    // lacks shows empty.
    void analysisShowsTheAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("shownTitle");
        QTest::addColumn<QString>("shownContent");
        // Inside the raw literal the \n is a JSON escape, while the expected text holds a real
        // line break, so this row also covers the unescaping.
        QTest::newRow("title and text")
            << QByteArray(
                   R"({"Title":"Horoscope Analysis - House 7","Content":"Jupiter aspects it.\nVenus rules it."})")
            << "Horoscope Analysis - House 7"
            << "Jupiter aspects it.\nVenus rules it.";
        // An explicit null and, in the next row, a missing member must both end up as empty text.
        QTest::newRow("text without a title")
            << QByteArray(R"({"Title":null,"Content":"සිකුරු"})") << QString() << "සිකුරු";
        QTest::newRow("empty answer") << QByteArray("{}") << QString() << QString();
    }
    void analysisShowsTheAnswer() {
        QFETCH(QByteArray, answer);
        // Starting from wire bytes rather than a filled struct also covers the mapping of the JSON
        // member names.
        const AnalysisViewModel model(CalcWire::decode<AnalysisResultDto>(answer));
        // QTEST fetches the expected value from the named column itself, so those two columns need
        // no QFETCH.
        QTEST(model.title(), "shownTitle");
        QTEST(model.content(), "shownContent");
    }
};

NV_TEST_CLASS(SmallWindowModelsTest)
#include "SmallWindowModelsTest.moc"
