/*
 * Checks the AshtakaVarga view as shown on screen: eight charts in a four by two block above a
 * table with one line per chart. Each test builds a view bound to its own view model, pushes point
 * tables of various shapes through setAshtakaVarga, and reads the charts and the table model back.
 * The shapes cover a full table, missing rows, short rows, an empty table and no table at all. Two
 * tests also draw the view to exercise painting with incomplete points.
 */
#include "NvTest.h"

#include "Controls/Horoscope/AshtakaVargaChartControl.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "Views/Horoscope/AshtakaVargaView.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

using namespace nv;
using namespace nv::ui;

namespace {

// Planet rows 1 to 7 and a total row of the server's that is not their sum: the chart shows the
// server's row, the Total column each line's own sum.
QList<QList<int>> unevenPoints() {
    // Planet p has p points in each of twelve signs, so its line sums to 12 * p. Each sign's
    // column sums to 1 + 2 + ... + 7 = 28, which occurs nowhere in the last row, so a total worked
    // out by the view could not pass for the given one.
    QList<QList<int>> points;
    for (int planet = 1; planet <= 7; ++planet)
        points << QList<int>(12, planet);
    points << QList<int>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
    return points;
}

// A cell without a value and a cell with an empty text both read as an empty string here.
QString cell(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

// The model is declared before the view, so the view is destroyed first and never outlives the
// model it is bound to. A failed QVERIFY in the constructor normally leaves only the constructor;
// the test body still runs on.
struct Shown {
    Shown() {
        view.setViewModel(&vm);
        view.resize(1000, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    AshtakaVargaViewModel vm;
    AshtakaVargaView view;
};

} // namespace

class AshtakaVargaViewTest : public QObject {
    Q_OBJECT
private slots:
    // No test here changes the theme, so once is enough. The language is set before each test,
    // because the last one leaves Sinhala behind.
    void initTestCase() { UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); }
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }

    void eightChartsInFourColumnsAndTwoRowsOverTheTable() {
        Shown s;
        const QList<AshtakaVargaChartControl*>& charts = s.view.charts();
        QCOMPARE(charts.size(), 8);
        for (int i = 0; i < 8; ++i) {
            const QPoint at = charts.at(i)->mapTo(&s.view, QPoint());
            // Chart i % 4 heads the column of chart i: chart 5 must share its x with chart 1 and
            // lie exactly one chart height, 300, below it.
            const QPoint first = charts.at(i % 4)->mapTo(&s.view, QPoint());
            QCOMPARE(at.x(), first.x());
            QCOMPARE(charts.at(i)->height(), 300);
            if (i % 4)
                QVERIFY(at.x() > charts.at(i - 1)->mapTo(&s.view, QPoint()).x());
            if (i >= 4)
                QCOMPARE(at.y(), first.y() + 300);
            // Before any result the charts hold twelve zeros rather than no points at all, and the
            // table likewise shows a sum of 0.
            QCOMPARE(charts.at(i)->points(), QList<int>(12, 0));
        }
        QCOMPARE(charts.at(0)->title(), QStringLiteral("Sun"));
        QCOMPARE(charts.at(7)->title(), QStringLiteral("Total"));

        QTableView* table = s.view.table();
        // The lower edge of the second chart row is the top of chart 7 plus its height of 300.
        QVERIFY(table->mapTo(&s.view, QPoint()).y() > charts.at(7)->mapTo(&s.view, QPoint()).y() + 300);
        QAbstractItemModelTester tester(table->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(table->model()->columnCount(), 14);
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ar"));
        QCOMPARE(table->model()->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Total"));
        // A column has its start width (100 for the names, 45 for a sign, 60 for the total) unless
        // its heading needs more, which depends on the font in use.
        const QHeaderView* header = table->horizontalHeader();
        for (int column : {0, 12, 13})
            QCOMPARE(table->columnWidth(column), std::max(column == 0    ? 100
                                                          : column == 13 ? 60
                                                                         : 45,
                                                          header->sectionSizeHint(column)));
        QCOMPARE(table->model()->rowCount(), 8);
        QCOMPARE(cell(table, 7, 0), QStringLiteral("Total"));
        QCOMPARE(cell(table, 0, 13), QStringLiteral("0"));
        QVERIFY(table->model()->index(0, 13).data(Qt::FontRole).value<QFont>().bold());
        // The table is as tall as its lines; only the page scrolls.
        QCOMPARE(table->verticalScrollBar()->maximum(), 0);
    }

    void totalChartIsTheServersRowTotalColumnTheLinesSum() {
        Shown s;
        s.vm.setAshtakaVarga(AshtakaVargaDto{unevenPoints()});
        // Row 7 goes to the last chart unchanged, from 30 up to 41.
        QCOMPARE(s.view.charts().at(7)->points(), unevenPoints().at(7));
        QCOMPARE(s.view.charts().at(2)->points(), QList<int>(12, 3));
        QTableView* table = s.view.table();
        QCOMPARE(cell(table, 7, 1), QStringLiteral("30"));
        // 30 + 31 + ... + 41 is twelve times 30 plus 0 + 1 + ... + 11, so 360 + 66 = 426.
        QCOMPARE(cell(table, 7, 13), QString::number(30 * 12 + 66));
        QCOMPARE(cell(table, 2, 13), QStringLiteral("36"));
    }

    void shortTablesGiveEmptyChartsAndLines_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("signs");
        QTest::addColumn<int>("filledCharts");
        // Five whole rows fill five charts and leave three without points. Eight rows of eleven
        // give every chart points, but none has the twelve it needs to count as filled.
        QTest::newRow("five rows") << 5 << 12 << 5;
        QTest::newRow("rows of eleven") << 8 << 11 << 0;
    }
    void shortTablesGiveEmptyChartsAndLines() {
        QFETCH(int, rows);
        QFETCH(int, signs);
        QFETCH(int, filledCharts);
        Shown s;
        // The tester is attached before the update, so it also checks the signals the model sends
        // while its data changes.
        QAbstractItemModelTester tester(s.view.table()->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        s.vm.setAshtakaVarga(AshtakaVargaDto{QList<QList<int>>(rows, QList<int>(signs, 4))});
        QTableView* table = s.view.table();
        QCOMPARE(table->model()->rowCount(), 8);
        for (int i = 0; i < 8; ++i) {
            // A missing row leaves its chart with no points, while a short row is handed on with
            // its own length, and `filledCharts` counts only the rows of twelve.
            const bool present = i < rows;
            QCOMPARE(s.view.charts().at(i)->points().has_value(), present);
            if (s.view.charts().at(i)->points()) // the control draws a short row without numbers
                QCOMPARE(s.view.charts().at(i)->points()->size() == 12, i < filledCharts);
            // The name column is filled even for a missing row, so the table keeps its eight
            // lines.
            QVERIFY(!cell(table, i, 0).isEmpty());
            QCOMPARE(cell(table, i, 1).isEmpty(), !present);
            // Column 12 is the last sign. Rows of eleven fill columns 1 to 11 and leave this one
            // blank, yet the total still adds what is there: 4 * 11 = 44, against 4 * 12 = 48 for
            // a whole row.
            QCOMPARE(cell(table, i, 12).isEmpty(), !present || signs < 12);
            QCOMPARE(cell(table, i, 13), present ? QString::number(4 * signs) : QString());
        }
        s.view.grab(); // draws the short rows without reading past them
    }

    void aResultWithoutATableEmptiesChartsAndTable() {
        Shown s;
        // No table at all and a table without rows differ: the first removes the lines, the second
        // brings back all eight, named but without numbers.
        s.vm.setAshtakaVarga(std::nullopt);
        for (AshtakaVargaChartControl* chart : s.view.charts())
            QCOMPARE(chart->points(), std::nullopt);
        QCOMPARE(s.view.table()->model()->rowCount(), 0);
        s.view.grab();
        s.vm.setAshtakaVarga(AshtakaVargaDto{});
        QCOMPARE(s.view.table()->model()->rowCount(), 8);
    }

    void aLanguageSwitchRetitlesChartsAndHeadings() {
        Shown s;
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The expected texts come from the same service as the view's. Making sure that the name
        // differs from the English one keeps the comparison from passing on a missing translation.
        const QString sun = LocalizationService::getString(QStringLiteral("NvString.Planet.Sun"));
        QVERIFY(sun != QStringLiteral("Sun"));
        QCOMPARE(s.view.charts().at(0)->title(), sun);
        QCOMPARE(s.view.table()->model()->headerData(1, Qt::Horizontal).toString(),
                 LocalizationService::getString(QStringLiteral("NvString.SignShort.Aries")));
        QCOMPARE(cell(s.view.table(), 0, 0), LocalizationService::getBodyName(QStringLiteral("Su")));
        QCOMPARE(s.view.property("viewModel").value<QObject*>(), &s.vm);
    }
};

NV_TEST_CLASS(AshtakaVargaViewTest)
#include "AshtakaVargaViewTest.moc"
