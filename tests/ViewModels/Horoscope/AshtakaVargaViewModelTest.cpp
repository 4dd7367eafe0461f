/*
 * Checks how AshtakaVargaViewModel turns a table of points into named lines with twelve sign cells
 * and a sum. A table reaches the model in two ways: by a ChartCalculatedMessage while it lives, or
 * from the current chart when it is created. The messenger, the current chart and the language are
 * shared by the whole process, so init() and cleanup() put the last two back to a known state.
 * Numbers that are missing must stay distinct from zeros throughout.
 */
#include "NvTest.h"

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"

#include <QSignalSpy>

// Lets the optional table pass through QVariant as a QTest data column. The macro belongs outside
// any namespace.
Q_DECLARE_METATYPE(std::optional<nv::AshtakaVargaDto>)

using namespace nv;
using namespace nv::ui;

namespace {

// One point per sign, adding up to 48. The first and last values differ (3 and 5), so a line read
// from the wrong end would show.
const QList<int> sampleLine{3, 4, 5, 2, 6, 4, 3, 5, 4, 4, 3, 5};

// Passing std::nullopt gives a result that has no table at all, which differs from a table whose
// points are absent.
std::shared_ptr<const TathKalaCalculationResult> resultWith(std::optional<AshtakaVargaDto> table) {
    TathKalaCalculationResult result;
    result.ashtakaVarga = std::move(table);
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

AshtakaVargaDto tableOf(QList<QList<int>> points) {
    AshtakaVargaDto table;
    table.points = std::move(points);
    return table;
}

// Announces a result as the calculation would. The model under test must already exist, and the
// tests read it right after this returns.
void calculated(std::shared_ptr<const TathKalaCalculationResult> result) {
    Messenger::instance().send(ChartCalculatedMessage{nullptr, nullptr, std::move(result)});
}

QStringList namesOf(const QList<AshtakaVargaTableRow>& rows) {
    QStringList names;
    for (const AshtakaVargaTableRow& row : rows)
        names << row.name;
    return names;
}

} // namespace

class AshtakaVargaViewModelTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        // Drops the current chart, which a new model would otherwise open on.
        CalculationBoundary::reset();
    }
    // Runs after a failed test too, so a switch to Sinhala does not leak into the next one.
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void beforeAnyChartEightLinesOfZerosEndingInTotal() {
        AshtakaVargaViewModel vm;
        const QList<AshtakaVargaTableRow> rows = vm.tableRows();
        QCOMPARE(rows.size(), 8);
        for (const AshtakaVargaTableRow& row : rows) {
            // Before a chart the cells hold real zeros and the sum is 0. They are not empty,
            // unlike the cells of a short table further down.
            QCOMPARE(row.points, QList<int>(12, 0));
            QCOMPARE(row.total(), 0);
        }
        QCOMPARE(namesOf(rows), (QStringList{"Sun", "Moon", "Mars", "Mercury", "Jupiter", "Venus", "Saturn",
                                             LocalizationService::getString("NvString.Common.Total")}));
        QCOMPARE(rows.last().name, QStringLiteral("Total"));
    }

    void aLineShowsItsSignsAndSum() {
        AshtakaVargaViewModel vm;
        QSignalSpy rowsChanged(&vm, &AshtakaVargaViewModel::tableRowsChanged);
        QList<QList<int>> points(8, QList<int>(12, 1));
        // Index 2 is the Mars line. r() counts signs from 1, so r(1) reads the first value and
        // r(12) the last.
        points[2] = sampleLine;
        calculated(resultWith(tableOf(points)));
        const AshtakaVargaTableRow mars = vm.tableRows().at(2);
        QCOMPARE(mars.name, QStringLiteral("Mars"));
        QCOMPARE(mars.r(1), 3);
        QCOMPARE(mars.r(12), 5);
        QCOMPARE(mars.total(), 48);
        // The same points again are a new chart all the same.
        calculated(resultWith(tableOf(points)));
        QCOMPARE(rowsChanged.count(), 2);
    }

    void opensOnTheCurrentChartsTable() {
        QList<QList<int>> points(8, QList<int>(12, 2));
        points[7] = sampleLine;
        // The chart is set before the model is created and no message is sent, so the model has to
        // fetch the table itself. Index 7 is the Total line.
        CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(), nullptr,
                                             resultWith(tableOf(points)));
        AshtakaVargaViewModel vm;
        QCOMPARE(vm.pointsOf(7), sampleLine);
        QCOMPARE(vm.tableRows().at(7).total(), 48);
    }

    void aLanguageSwitchRenamesTheLinesWithoutANewChart() {
        AshtakaVargaViewModel vm;
        QSignalSpy rowsChanged(&vm, &AshtakaVargaViewModel::tableRowsChanged);
        QSignalSpy pointsChanged(&vm, &AshtakaVargaViewModel::ashtakaVargaChanged);
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(rowsChanged.count(), 1);
        // A language switch changes names but no numbers, so the signal for the points must stay
        // silent.
        QCOMPARE(pointsChanged.count(), 0);
        const QList<AshtakaVargaTableRow> rows = vm.tableRows();
        QCOMPARE(rows.first().name, LocalizationService::getBodyName(QStringLiteral("Su")));
        // Guards the comparison above: if the Sinhala name were also "Sun", the test would pass
        // without any renaming.
        QVERIFY(rows.first().name != QStringLiteral("Sun"));
        QCOMPARE(rows.last().name, LocalizationService::getString(QStringLiteral("NvString.Common.Total")));
    }

    // Lines from missingFromLine on have a name but no points. In the others, lastFilledSign is
    // the last sign with a value: five full rows give 5 and 12, eight rows of ten give 8 and 10.
    // Without points, or without a table, no lines are shown.
    void shortTablesLeaveLinesAndCellsEmpty_data() {
        QTest::addColumn<std::optional<AshtakaVargaDto>>("table");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("missingFromLine");
        QTest::addColumn<int>("lastFilledSign");
        QTest::newRow("five rows: three empty lines")
            << std::optional(tableOf(QList<QList<int>>(5, sampleLine))) << 8 << 5 << 12;
        QTest::newRow("rows of ten: the last two signs empty")
            << std::optional(tableOf(QList<QList<int>>(8, sampleLine.first(10)))) << 8 << 8 << 10;
        QTest::newRow("points absent: no lines")
            << std::optional(AshtakaVargaDto{std::nullopt}) << 0 << 0 << 0;
        QTest::newRow("no table: no lines") << std::optional<AshtakaVargaDto>() << 0 << 0 << 0;
    }
    void shortTablesLeaveLinesAndCellsEmpty() {
        QFETCH(std::optional<AshtakaVargaDto>, table);
        QFETCH(int, lines);
        QFETCH(int, missingFromLine);
        QFETCH(int, lastFilledSign);
        AshtakaVargaViewModel vm;
        calculated(resultWith(table));
        const QList<AshtakaVargaTableRow> rows = vm.tableRows();
        QCOMPARE(rows.size(), lines);
        for (int i = 0; i < rows.size(); ++i) {
            const bool present = i < missingFromLine;
            QCOMPARE(vm.pointsOf(i).has_value(), present);
            QCOMPARE(rows.at(i).r(1).has_value(), present);
            QCOMPARE(rows.at(i).total().has_value(), present);
            QVERIFY(!rows.at(i).name.isEmpty());
            if (present) {
                QVERIFY(rows.at(i).r(lastFilledSign).has_value());
                // One sign further must be empty: r(11) for a row of ten, and r(13), beyond the
                // zodiac, for a full row.
                QCOMPARE(rows.at(i).r(lastFilledSign + 1), std::nullopt);
            }
        }
        // Line indexes end at 7, so 8 gives no value instead of reading past the list.
        QCOMPARE(vm.pointsOf(8), std::nullopt);
    }
};

NV_TEST_CLASS(AshtakaVargaViewModelTest)
#include "AshtakaVargaViewModelTest.moc"
