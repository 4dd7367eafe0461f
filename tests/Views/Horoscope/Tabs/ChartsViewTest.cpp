/*
 * Checks the charts page and its toolbar, two separate widgets that work together only through one
 * shared ChartsViewModel. A click on a mode button changes the model, and the view answers by
 * showing one of three panels, among them the gallery of twelve charts and the square
 * Sarvatobhadra grid. The tests measure widget positions for the layout and read pixels of grabbed
 * images for the grid's colours. The last test listens on the Messenger for what the print button
 * sends.
 */
#include "NvTest.h"
#include "SampleChart.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Controls/Horoscope/SarvatobhadraGridControl.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/SarvatobhadraCell.h"
#include "Views/Horoscope/ChartsToolbar.h"
#include "Views/Horoscope/ChartsView.h"

#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

using namespace nv;
using namespace nv::ui;

namespace {

// The model comes first and so outlives both widgets bound to it. The view and the toolbar are
// top-level windows of their own; only the view is waited for and given a size, since only it is
// measured and grabbed.
struct ChartsShown {
    explicit ChartsShown(QSize size = {1200, 900}) {
        view.setViewModel(&vm);
        toolbar.setViewModel(&vm);
        view.resize(size);
        view.show();
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Goes through the real button, so the path from toolbar to model to view is tested each time.
    // Pending events are then handled, so that panels and layout are settled before a test reads
    // them.
    void mode(int number) {
        toolbar.modeButtons().at(number)->click();
        QCoreApplication::processEvents();
    }
    ChartsViewModel vm;
    ChartsView view;
    ChartsToolbar toolbar;
};

/// A result with no chart fills the Sarvatobhadra captions and nothing else.
std::shared_ptr<const TathKalaCalculationResult> emptyResult() {
    return std::make_shared<const TathKalaCalculationResult>();
}

// The grid is nine by nine, so a step is a ninth of the box. In a box 450 wide it is 50, and row
// 0, column 3 starts 150 from the left edge at the very top.
QRectF cellRect(const SarvatobhadraGridControl& grid, int row, int column) {
    const QRectF box = grid.gridRect();
    const double step = box.width() / 9;
    return {box.left() + column * step, box.top() + row * step, step, step};
}

// A point of the cell away from its border and text.
QColor cellFill(const QImage& image, const SarvatobhadraGridControl& grid, int row, int column) {
    const QPointF at = cellRect(grid, row, column).topLeft() + QPointF(4, 4);
    return image.pixelColor(at.toPoint());
}

} // namespace

class ChartsViewTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }

    void onePanelAtATimeAndTheCheckedChoiceMatches() {
        ChartsShown shown;
        // The order shows each panel and leaves it again, ending where it began, so a panel that
        // failed to hide would be noticed.
        for (int mode : {0, 2, 1, 0}) {
            shown.mode(mode);
            QCOMPARE(shown.vm.selectedViewModeIndex(), mode);
            for (int i = 0; i < 3; ++i) {
                // Holds for exactly one i out of three, so this checks both that the chosen panel
                // shows and that the others do not.
                QCOMPARE(shown.view.panels().at(i)->isVisible(), i == mode);
                QCOMPARE(shown.toolbar.modeButtons().at(i)->isChecked(), i == mode);
            }
        }
        // Clicking the chosen one again keeps it chosen.
        shown.mode(0);
        QVERIFY(shown.toolbar.modeButtons().at(0)->isChecked());
        QCOMPARE(shown.view.viewModel(), &shown.vm);
        QCOMPARE(shown.view.property("viewModel").value<QObject*>(), &shown.vm);
    }

    void theGalleryShowsThreeRowsOfFourSquareCharts() {
        ChartsShown shown;
        const QList<NatalChartControl*> charts = shown.view.galleryCharts();
        QCOMPARE(charts.size(), 12);
        // Collects the distinct left and top edges. Twelve charts with three tops and four lefts
        // can only be an aligned block; a chart out of line by one pixel would add an entry.
        QSet<int> rows;
        QSet<int> columns;
        for (NatalChartControl* chart : charts) {
            const QPoint at = chart->mapTo(&shown.view, QPoint(0, 0));
            rows.insert(at.y());
            columns.insert(at.x());
            // One pixel of difference is allowed for rounding when the width is divided among the
            // columns.
            QVERIFY2(qAbs(chart->width() - chart->height()) <= 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(chart->width()).arg(chart->height())));
            QVERIFY(chart->width() > 200);
        }
        QCOMPARE(rows.size(), 3);
        QCOMPARE(columns.size(), 4);
        // Slot order runs along the rows.
        QVERIFY(charts.at(3)->mapTo(&shown.view, QPoint()).x() >
                charts.at(0)->mapTo(&shown.view, QPoint()).x());
        QVERIFY(charts.at(4)->mapTo(&shown.view, QPoint()).y() >
                charts.at(0)->mapTo(&shown.view, QPoint()).y());
        // Three rows of 270-pixel charts do not fit 900: the gallery scrolls.
        QVERIFY(shown.view.gallery()->verticalScrollBar()->maximum() > 0);
        // The same charts after a language switch come from new slots.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The charts are asked for again rather than taken from `charts`, which was filled before
        // the switch.
        QCOMPARE(shown.view.galleryCharts().size(), 12);
        LocalizationService::apply(QStringLiteral("en"));
    }

    void galleryChartsGetTheRoomTheirBodiesNeed() {
        // Charts crowded enough to need more than a quarter of the width each: fewer per row, each at
        // least as wide as it reads whole, and back to four when the view is wide enough.
        // The charts are crowded behind the view's back, so the view starts at another width and each width
        // below reaches it as a resize.
        ChartsShown shown({900, 700});
        // Six bodies in one house make the chart need more room. They are set directly on the
        // controls, so the view model knows nothing of them.
        QList<NatalChartHouse> houses = test::sampleChartHouses();
        houses[0].bodies = QStringList{"Su", "Mo", "(Ju)", "Ve", "(Sa)", "Ke"};
        for (NatalChartControl* chart : shown.view.galleryCharts())
            chart->setHouses(houses);
        const int need = shown.view.galleryCharts().first()->readableSide();
        // Guards the test itself: four charts must not fit into 1000, or the first width below
        // would prove nothing.
        QVERIFY(need * 4 > 1000);
        // The first width is too narrow for four charts. The second leaves 400 beyond their bare
        // need for spacing and the scroll bar. With a need of 260, for example, four take 1040,
        // and the widths are 1000 and 1440.
        for (int width : {1000, 4 * need + 400}) {
            shown.view.resize(width, 700);
            QCoreApplication::processEvents();
            QSet<int> columns;
            for (NatalChartControl* chart : shown.view.galleryCharts()) {
                columns.insert(chart->mapTo(&shown.view, QPoint()).x());
                QVERIFY2(chart->width() >= need, qPrintable(QStringLiteral("%1 wide at %2, needs %3")
                                                                .arg(chart->width()).arg(width).arg(need)));
            }
            // The number of columns the view reports must match the distinct left edges really
            // found on screen.
            QCOMPARE(columns.size(), shown.view.galleryColumns());
            // Since 4 * need is above 1000, the second width is above 1400, so this expects four
            // columns there and fewer at 1000.
            QCOMPARE(shown.view.galleryColumns() == 4, width > 1000);
        }
        QVERIFY(shown.view.gallery()->verticalScrollBar()->maximum() > 0);
    }

    void theGridStaysSquare_data() {
        QTest::addColumn<QSize>("size");
        // Each shape makes a different side the limiting one: the height in the first, the width
        // in the second.
        QTest::newRow("wide") << QSize(600, 300);
        QTest::newRow("tall") << QSize(300, 600);
    }
    void theGridStaysSquare() {
        QFETCH(QSize, size);
        ChartsShown shown(size);
        shown.mode(2);
        const SarvatobhadraGridControl* grid = shown.view.grid();
        QVERIFY(grid->isVisible());
        const QRectF box = grid->gridRect();
        QCOMPARE(box.width(), box.height());
        QVERIFY(box.width() > 50);
        // Being square is not enough; the box must also fill the shorter side of the control.
        QCOMPARE(box.width(), double(qMin(grid->width(), grid->height())));
    }

    void beforeAChartTheGridShowsBlankCells() {
        ChartsShown shown({700, 700});
        shown.mode(2);
        SarvatobhadraGridControl* grid = shown.view.grid();
        QCOMPARE(grid->cells().size(), 81);
        for (const SarvatobhadraCellLook& look : grid->cells()) {
            QVERIFY(look.caption.isEmpty() && look.planets.isEmpty());
            QVERIFY(!look.background);
        }
        // The centre of the middle cell serves as the reference for the bare panel colour, since a
        // blank cell has no caption there to hit. An ordinary cell and a corner must both match
        // it.
        const QImage image = grid->grab().toImage();
        const QColor panel = image.pixelColor(cellRect(*grid, 4, 4).center().toPoint());
        QCOMPARE(cellFill(image, *grid, 0, 1), panel);
        QCOMPARE(cellFill(image, *grid, 0, 0), panel);
    }

    void aClickOnACellMarksItsLinesOnScreen() {
        ChartsShown shown({700, 700});
        // Gives the cells their captions and resting colours, which the blank grid of the test
        // above lacks.
        shown.vm.updateResult(emptyResult());
        shown.mode(2);
        SarvatobhadraGridControl* grid = shown.view.grid();
        QImage image = grid->grab().toImage();
        // The resting colour is checked before the click, so that the green found later is known
        // to come from the click and the last check has a state to return to.
        QCOMPARE(cellFill(image, *grid, 0, 3), QColor(0xFF, 0x80, 0x00));

        QTest::mouseClick(grid, Qt::LeftButton, {}, cellRect(*grid, 0, 3).center().toPoint());
        QCOMPARE(shown.vm.cellAt(0, 3)->background(), ChartsViewModel::selectionColor);
        image = grid->grab().toImage();
        const QColor green(0xC0, 0xFF, 0xC0);
        // A QPoint here holds the column as x and the row as y. From row 0, column 3 the lines run
        // straight down to row 8, right along the diagonal to row 5, column 8, and left along the
        // other to row 3, column 0.
        for (const QPoint& cell : {QPoint(3, 0), QPoint(3, 1), QPoint(3, 8), QPoint(4, 1), QPoint(2, 1),
                                   QPoint(8, 5), QPoint(0, 3)})
            QCOMPARE(cellFill(image, *grid, cell.y(), cell.x()), green);
        // Row 1, column 1 lies on none of these lines, as the left diagonal passes row 1 at column
        // 2, so it keeps its own colour.
        QCOMPARE(cellFill(image, *grid, 1, 1), QColor(0xAD, 0xD8, 0xE6));

        // A corner only restores.
        QTest::mouseClick(grid, Qt::LeftButton, {}, cellRect(*grid, 8, 8).center().toPoint());
        image = grid->grab().toImage();
        QCOMPARE(cellFill(image, *grid, 0, 3), QColor(0xFF, 0x80, 0x00));
    }

    void printIsEnabledAndAsksTheSameInEveryMode() {
        ChartsShown shown({600, 400});
        QVERIFY(shown.toolbar.printButton());
        QVERIFY(shown.toolbar.printButton()->isEnabled());
        QObject recipient;
        QList<RequestPrintSelectionMessage> sent;
        // Subscribed before the first click, so that no request is missed.
        Messenger::instance().subscribe<RequestPrintSelectionMessage>(
            &recipient, [&](const RequestPrintSelectionMessage& m) { sent << m; });
        for (int mode : {0, 1, 2}) {
            shown.mode(mode);
            shown.toolbar.printClick();
        }
        const RequestPrintSelectionMessage expected{AppModule::Horoscope, AppTab::Charts};
        // One message for each click, all three equal: the request names the module and the tab,
        // but not the mode that was showing.
        QCOMPARE(sent, QList<RequestPrintSelectionMessage>(3, expected));
    }
};

NV_TEST_CLASS(ChartsViewTest)
#include "ChartsViewTest.moc"
