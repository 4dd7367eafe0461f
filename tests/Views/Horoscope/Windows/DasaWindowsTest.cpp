/*
 * Opens the dasa detail and entry chart windows, hands each its view model through the dataContext
 * property and checks what they display. The detail tests cover the switch between a narrow and a
 * wide table, an empty list and read-only cells. The entry chart test covers the fixed column
 * width and keeps two windows open to show that each has its own chart. The view models end up as
 * children of their windows, which therefore delete them.
 */
#include "NvTest.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/DasaDetailViewModel.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "Views/Horoscope/Windows/DasaDetailWindow.h"
#include "Views/Horoscope/Windows/DasaEntryChartWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

using namespace nv;
using nv::ui::DasaDetailViewModel;
using nv::ui::DasaDetailWindow;
using nv::ui::DasaEntryChartViewModel;
using nv::ui::DasaEntryChartWindow;

namespace {

// Runs from 1 January to 1 January, so one period's end equals the next one's start when the years
// meet.
DasaPeriodDto period(const char* name, int fromYear, int toYear) {
    return {QString::fromLatin1(name), *DateTime::fromParts(fromYear, 1, 1), *DateTime::fromParts(toYear, 1, 1), 0};
}

// Reads a recorded result and returns its natal-style chart by value. A missing file aborts the
// whole run through qFatal, since nothing useful could be checked without it.
ChartDto fixtureChart() {
    QFile file(nv::test::dataPath(QStringLiteral("horoscope/main-chart.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture horoscope/main-chart.json");
    return *CalcWire::decode<TathKalaCalculationResult>(file.readAll()).tathKalaChart;
}

} // namespace

class DasaWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { LocalizationService::apply(QStringLiteral("en")); }

    // The two widths lie on either side of the switch: 319 is the last narrow width and 320 the
    // first wide one.
    void theDetailTableSwitchesAtTheThreshold_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("319: closing row, no End column") << 319 << false;
        QTest::newRow("320: End column, no closing row") << 320 << true;
    }
    void theDetailTableSwitchesAtTheThreshold() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        DasaDetailWindow window;
        QCOMPARE(window.threshold(), 319);
        // The property carries a plain QObject pointer, hence the explicit template argument. The
        // window is the model's parent and deletes it.
        window.setProperty("dataContext", QVariant::fromValue<QObject*>(new DasaDetailViewModel(
                                              {period("Ketu", 1980, 1987), period("Venus", 1987, 2007),
                                               period("Sun", 2007, 2013)},
                                              &window)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(width, 600);
        // A shown window may be resized by the window system with a delay, so the width is awaited
        // before the columns are judged.
        QTRY_COMPARE(window.width(), width);
        QTableView* table = window.table();
        // Three periods and one closing row. The model has all four rows at either width, and the
        // window only hides the row or the End column.
        QCOMPARE(table->model()->rowCount(), 4);
        QCOMPARE(table->isColumnHidden(2), !wide);
        QCOMPARE(table->isRowHidden(3), wide);
        // The closing row gives the last period's end, here Sun's 2013, in the Start column. This
        // is how the narrow table shows it without an End column.
        QCOMPARE(table->model()->index(3, 1).data().toString(), QStringLiteral("2013/01/01"));
    }

    void anEmptyListShowsTheThreeHeadersAndADoubleClickEditsNothing() {
        DasaDetailWindow empty;
        empty.setProperty("dataContext", QVariant::fromValue<QObject*>(new DasaDetailViewModel({}, &empty)));
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        // With no periods there is no last end to show, so the closing row is left out too.
        QCOMPARE(empty.table()->model()->rowCount(), 0);
        QStringList headers;
        for (int c = 0; c < 3; ++c)
            headers << empty.table()->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Dasa", "Start", "End"}));

        DasaDetailWindow window;
        window.setProperty("dataContext",
                           QVariant::fromValue<QObject*>(new DasaDetailViewModel({period("Ketu", 1980, 1987)}, &window)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView* table = window.table();
        const QRect cell = table->visualRect(table->model()->index(0, 0));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // If the double click had opened an editor, this key would have been typed into it and the
        // text below would no longer be "Ketu".
        QTest::keyClick(table->viewport(), Qt::Key_X);
        QVERIFY2(table->findChildren<QLineEdit*>().isEmpty(), "a cell opened for editing");
        QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("Ketu"));
    }

    void theEntryChartKeepsItsColumnAndItsOwnChart() {
        auto* first = new DasaEntryChartViewModel(QStringLiteral("Entry Chart for Sa (2031-04-07)"), fixtureChart(),
                                                  std::nullopt, std::nullopt);
        DasaEntryChartWindow window;
        window.setProperty("dataContext", QVariant::fromValue<QObject*>(first));
        // Made without a parent and given to the window only after it is bound, so the window
        // deletes it from here on.
        first->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Entry Chart for Sa (2031-04-07)"));
        QCOMPARE(window.chartControl()->houses().size(), 12);
        QVERIFY(window.infoLabel()->text().contains(QStringLiteral("Sidereal Time: ")));
        QCOMPARE(window.chartColumn()->width(), 500);
        window.resize(1400, 800);
        QTRY_COMPARE(window.width(), 1400);
        // The extra 900 pixels and more must go to the rest of the window, since the chart column
        // keeps its 500.
        QCOMPARE(window.chartColumn()->width(), 500);

        DasaEntryChartWindow second;
        auto* other = new DasaEntryChartViewModel(QStringLiteral("Entry Chart for Ke (2040-01-01)"), ChartDto(),
                                                  std::nullopt, std::nullopt, &second);
        second.setProperty("dataContext", QVariant::fromValue<QObject*>(other));
        // The second window is bound to an empty chart with another title. The first must still
        // show its own title and twelve houses, which shared state between the windows would
        // break.
        QCOMPARE(window.windowTitle(), QStringLiteral("Entry Chart for Sa (2031-04-07)"));
        QCOMPARE(window.chartControl()->houses().size(), 12);
    }
};

NV_TEST_CLASS(DasaWindowsTest)
#include "DasaWindowsTest.moc"
