/*
 * Tests of the house tab's toolbar, chart with its strip, cusp table and whole view run against
 * live widgets here. A test makes a view model, attaches a widget to it, and feeds a result by
 * sending a ChartCalculatedMessage through the shared Messenger, so the view model has to exist
 * before the message goes out. Results come from chart() or its wider variant longestTexts(). What
 * the user would do is played by synthetic mouse and context menu events, and the effect is then
 * read back from the widgets, the view model or the stored layout.
 */
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Horoscope/HouseChartToolbar.h"
#include "Views/Horoscope/HouseChartView.h"
#include "Views/Horoscope/Regions/HouseChartWidget.h"
#include "Views/Horoscope/Regions/HouseCuspsGridWidget.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

using namespace nv;
using nv::ui::HouseChartViewModel;

namespace {

/// Twelve equal houses from 95; the ascendant, Jupiter and Saturn, each with its grid row.
std::shared_ptr<const TathKalaCalculationResult> chart() {
    // The grid rows and the chart's bodies must agree: Jupiter at 130 lies in house 2, which runs
    // from 125 to 155, and its row says "2". Saturn at 10 lies in house 10, and its row says "10".
    TathKalaCalculationResult result;
    QList<HouseCuspDto> cusps;
    for (int house = 1; house <= 12; ++house) {
        HouseCuspDto cusp;
        cusp.houseNumber = house;
        // House 1 runs from 95 to 125 with its middle at 110. The sums are not brought back below
        // 360: house 10 starts at 365, which is 5 degrees on the circle.
        cusp.startLongitude = 95 + (house - 1) * 30;
        cusp.midLongitude = cusp.startLongitude + 15;
        cusp.endLongitude = cusp.startLongitude + 30;
        cusp.starLord = QStringLiteral("Ke");
        cusps << cusp;
    }
    result.houseCusps = cusps;
    // The short text goes into planet and the full name into planetCode, the same full name the
    // chart's body carries. Longitude and the texts after it are alike in the three rows, so a
    // test tells rows apart by planet and sign.
    const auto row = [](const char* planet, const char* code, const char* sign, const char* house) {
        TathKalaGridRowDto r;
        r.planet = QString::fromLatin1(planet);
        r.planetCode = QString::fromLatin1(code);
        r.sign = QString::fromLatin1(sign);
        r.house = QString::fromLatin1(house);
        r.longitude = QStringLiteral("10° 00′ 00″");
        r.nakshatra = QStringLiteral("Pushya");
        r.status = QStringLiteral("Own");
        r.lord = QStringLiteral("Sa");
        return r;
    };
    result.gridRows =
        QList<TathKalaGridRowDto>{row("La", "Ascendant", "Cancer", "1"), row("Ju", "Jupiter", "Leo", "2"),
                                  row("Sa", "Saturn", "Aries", "10")};
    ChartDto dto;
    const auto body = [](const char* name, double longitude) {
        PlanetPositionDto p;
        p.name = QString::fromLatin1(name);
        p.longitude = longitude;
        return p;
    };
    // The ascendant has a grid row but no body here, so the chart has two bodies to click while
    // the grid has three rows.
    dto.planets = QList<PlanetPositionDto>{body("Jupiter", 130), body("Saturn", 10)};
    result.tathKalaChart = dto;
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

/// Twelve houses whose positions have the widest digits and whose first house holds many bodies.
std::shared_ptr<const TathKalaCalculationResult> longestTexts() {
    // chart() hands out a const result, so a copy is taken that can be changed before it is
    // returned as const again.
    auto result = std::make_shared<TathKalaCalculationResult>(*chart());
    for (HouseCuspDto& cusp : *result->houseCusps) {
        // The same shift is added to start, middle and end, so the houses stay 30 wide and still
        // join: house 1 now runs from 123.888888 to 153.888888.
        cusp.startLongitude = cusp.startLongitude + 28.888888;
        cusp.midLongitude = cusp.midLongitude + 28.888888;
        cusp.endLongitude = cusp.endLongitude + 28.888888;
        cusp.starLord = cusp.subLord = cusp.subSubLord = QStringLiteral("Mo");
    }
    // House 1 already has the ascendant's row, so with these four it has five.
    for (const char* body : {"Su", "Mo", "Ma", "Me"}) {
        TathKalaGridRowDto row;
        row.planet = QString::fromLatin1(body);
        row.planetCode = row.planet;
        row.house = QStringLiteral("1");
        result->gridRows->append(row);
    }
    return result;
}

/// The house tab's view on a view model of its own, shown.
struct ShownHouseView {
    // The view model is declared before the view and so is destroyed after it: the view never
    // outlives the model it points to.
    HouseChartViewModel vm;
    nv::ui::HouseChartView view;

    ShownHouseView() {
        view.setViewModel(&vm);
        view.resize(1100, 600);
        view.show();
    }
};

// The list keeps the order in which the header's child frames are found. The drag test counts on
// that order when it takes index 1 for the right edge of column 1.
QList<QFrame*> splitters(const QTableView* table) {
    QList<QFrame*> found;
    for (QFrame* frame : table->horizontalHeader()->findChildren<QFrame*>())
        if (nv::ui::StyleClasses::has(frame, QStringLiteral("tableColSplitter")))
            found << frame;
    return found;
}

QStringList texts(const QList<QLabel*>& labels) {
    QStringList all;
    for (const QLabel* label : labels)
        all << label->text();
    return all;
}

void clickAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

} // namespace

class HouseTabWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. Language and calculation boundary are
    // shared by the whole process, so both start from a known state; the text comparisons below
    // need English.
    void init() {
        LocalizationUi::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
    }

    void toolbarShowsOnlyTheSwitchUntilEditing() {
        HouseChartViewModel vm;
        nv::ui::HouseChartToolbar toolbar;
        toolbar.setViewModel(&vm);
        toolbar.resize(900, 60);
        toolbar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toolbar));
        QVERIFY(toolbar.editStrip()->startButton()->isVisible());
        QCOMPARE(toolbar.editStrip()->startButton()->text(), QStringLiteral("✎ Edit Layout"));
        QVERIFY(!toolbar.editStrip()->editTools()->isVisible());

        vm.setEditMode(true);
        // One pass of the event loop lets the pending layout place the tools before their position
        // is read.
        QTest::qWait(0);
        QWidget* tools = toolbar.editStrip()->editTools();
        QVERIFY(tools->isVisible());
        QVERIFY(!toolbar.editStrip()->startButton()->isVisible());
        // mapTo gives the position within the toolbar, so the offset of ToolbarRoot is added to
        // the 8 px the tools keep from its left edge.
        QCOMPARE(tools->mapTo(&toolbar, QPoint()).x(), 8 + toolbar.findChild<QWidget*>("ToolbarRoot")->x());
        // The texts are compared exactly, and the minus here is the sign "−", not a hyphen.
        const QStringList rowColumn{QStringLiteral("+ Row"), QStringLiteral("− Row"),
                                    QStringLiteral("+ Column"), QStringLiteral("− Column")};
        // Counting the matches keeps the loop honest: if the button texts changed, no button would
        // match and the tooltip check would pass without having looked at one.
        int found = 0;
        for (QPushButton* button : tools->findChildren<QPushButton*>()) {
            if (!rowColumn.contains(button->text()))
                continue;
            ++found;
            QVERIFY2(button->toolTip().isEmpty(), qPrintable(button->text()));
        }
        QCOMPARE(found, 4);
    }

    void clickingABodySelectsItsRow() {
        HouseChartViewModel vm;
        Messenger::instance().send(ChartCalculatedMessage{nullptr, nullptr, chart()});
        // The chart was sent before this widget existed, so the widget has to take over what the
        // view model already holds when it is attached.
        nv::ui::HouseChartWidget widget;
        widget.setViewModel(&vm);
        widget.resize(600, 640);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Nothing has been clicked yet, and the strip shows the ascendant's row, the first of the
        // grid.
        QCOMPARE(texts(widget.stripValues()),
                 (QStringList{"La", "Cancer", "10° 00′ 00″", "Pushya", "Own", "Sa"}));

        widget.chart()->grab(); // the hit squares are the last draw's
        // This is a copy of the regions, so the iterator found in it stays valid while the click
        // below makes the chart draw again.
        const auto regions = widget.chart()->hitRegions();
        QCOMPARE(regions.size(), 2);
        const auto jupiter = std::find_if(regions.begin(), regions.end(),
                                          [](const auto& r) { return r.name == QStringLiteral("Jupiter"); });
        QVERIFY(jupiter != regions.end());
        clickAt(widget.chart(), jupiter->rect.center().toPoint());
        QCOMPARE(vm.selectedPlanetName(), QStringLiteral("Jupiter"));
        QCOMPARE(widget.chart()->selectedPlanetName(), QStringLiteral("Jupiter"));
        // The selection goes from the chart to the view model and on to the strip, whose first two
        // values now come from Jupiter's row.
        QCOMPARE(texts(widget.stripValues()).mid(0, 2), (QStringList{"Ju", "Leo"}));

        // The chart's centre and corner hold no body: the selection stays.
        clickAt(widget.chart(), widget.chart()->rect().center());
        clickAt(widget.chart(), QPoint(1, 1));
        QCOMPARE(vm.selectedPlanetName(), QStringLiteral("Jupiter"));
    }

    void stripWithoutSelectionAndWhenNarrow() {
        HouseChartViewModel vm;
        nv::ui::HouseChartWidget widget;
        widget.setViewModel(&vm);
        widget.resize(900, 600);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(texts(widget.stripLabels()),
                 (QStringList{"Name:", "Sign:", "Longitude:", "Nakshatra:", "Bala:", "Lords:"}));
        for (QLabel* label : widget.stripLabels())
            QVERIFY(label->isVisible());
        // QStringList(6) holds six empty strings: without a chart the labels stay in place and
        // their values are blank.
        QCOMPARE(texts(widget.stripValues()), QStringList(6));
        // Height and first line are noted while the strip is wide. First and last label share one
        // y, which proves a single line to compare the narrow strip with.
        const int wide = widget.selectionStrip()->height();
        const int firstLine = widget.stripLabels().first()->y();
        QCOMPARE(widget.stripLabels().last()->y(), firstLine);

        widget.resize(220, 600);
        QTest::qWait(0);
        // At 220 px the six pairs no longer fit side by side, so the last label must move to a
        // lower line. The check is repeated because the new layout may need further event passes.
        QTRY_VERIFY(widget.stripLabels().last()->y() > firstLine);
        QVERIFY(widget.selectionStrip()->height() > wide);
        // The chart scrolls in its own view, which ends above the strip.
        const QWidget* view = widget.chart()->parentWidget();
        // QRect::bottom() is the last row inside the rectangle, so a view covering rows 0 to 499
        // has bottom 499 and may touch a strip that starts at 500.
        QVERIFY(QRect(view->mapTo(&widget, QPoint()), view->size()).bottom() <
                widget.selectionStrip()->geometry().top());
    }

    void cuspTableScrollsWithItsHeaderAndHasNoMenu() {
        HouseChartViewModel vm;
        nv::ui::HouseCuspsGridWidget widget;
        widget.setViewModel(&vm);
        widget.resize(700, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTableView* table = widget.table();
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(table->horizontalHeader()->isVisible());
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("Start"));
        // The given widths are where the columns start; a header wider than its column widens it.
        const QList<int> given{30, 100, 100, 100, 60, 42, 42, 50};
        // Just a lower bound is checked here, since a header's width depends on its font.
        for (int c = 0; c < 8; ++c)
            QVERIFY(table->columnWidth(c) >= given[c]);
        // The header "Start" fits into its given width, so this column is exactly 100. The drag
        // test below starts from the same number.
        QCOMPARE(table->columnWidth(1), 100);

        Messenger::instance().send(ChartCalculatedMessage{nullptr, nullptr, chart()});
        // No event pass lies between sending and reading: the message reaches the model within
        // send().
        QCOMPARE(table->model()->rowCount(), 12);
        // 95 degrees are three full signs of 30 and 5 degrees more, which is written as sign 04
        // and 05°.
        QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("04-05° 00′ 00.00″"));
        // Row 1 is house 2, which has Jupiter's grid row; row 2 is house 3, which has none and
        // gives an empty text.
        QCOMPARE(table->model()->index(1, 4).data().toString(), QStringLiteral("Ju"));
        QCOMPARE(table->model()->index(2, 4).data().toString(), QString());

        // Narrower than the columns and their margins, and lower than the rows: the table page scrolls.
        widget.resize(540, 200);
        // The given widths add up to 524, so 540 leaves 16 px for margins and for any column its
        // header has widened.
        QTRY_VERIFY(widget.scroller()->horizontalScrollBar()->isVisible());
        QVERIFY(widget.scroller()->verticalScrollBar()->isVisible());
        // With the table's own bars off, the surrounding page does the scrolling and moves header
        // and rows together.
        QVERIFY(table->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);
        QVERIFY(table->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff);

        QVERIFY(widget.findChildren<QMenu*>().isEmpty());
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(50, 50), table->mapToGlobal(QPoint(50, 50)));
        // sendEvent returns after the event has been handled, so an opened menu would already be
        // the active popup on the next line.
        QCoreApplication::sendEvent(table->viewport(), &event);
        QVERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void draggedCuspColumnsAreKeptWithTheLayout() {
        // The widths belong to the cusp table itself: the surface keeps them under the table's own entry
        // of "house-layout.json", although the tab keeps no other widget settings.
        test::SettingsFolder settings;
        settings.renew();
        // Gives null as long as the view has no cusp grid, which lets the waits below ask again
        // until the grid is there.
        const auto cuspTable = [](QWidget& view) {
            auto* grid = view.findChild<nv::ui::HouseCuspsGridWidget*>();
            return grid ? grid->table() : nullptr;
        };
        {
            // The first view and its model end with this block, so the later view is built anew
            // and cannot take the width from them.
            ShownHouseView shown;
            QVERIFY(QTest::qWaitForWindowExposed(&shown.view));
            HouseChartViewModel& vm = shown.vm;
            nv::ui::HouseChartView& view = shown.view;
            vm.setEditMode(true);
            // The grid must be found first, as splitters() reads the table it is given. The
            // splitters are waited for after edit mode is switched on.
            QTRY_VERIFY(cuspTable(view) && !splitters(cuspTable(view)).isEmpty());
            QTableView* table = cuspTable(view);
            QTRY_COMPARE(table->columnWidth(1), 100);
            // The splitter between the start and the middle column, dragged 30 to the right.
            QFrame* splitter = splitters(table).at(1);
            const QPointF start = splitter->mapToGlobal(QPointF(4, 4));
            // The splitter may move along with the column edge during the drag. Global positions
            // stay fixed, and the local one is worked out again from them for each event.
            const auto send = [splitter](QEvent::Type type, QPointF global, Qt::MouseButton button,
                                         Qt::MouseButtons buttons) {
                QMouseEvent event(type, splitter->mapFromGlobal(global), global, button, buttons,
                                  Qt::NoModifier);
                QApplication::sendEvent(splitter, &event);
            };
            send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
            // During a move no button changes, so button is NoButton while buttons still reports
            // the left one as held.
            send(QEvent::MouseMove, start + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, start + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
            // 100 plus the 30 dragged.
            QCOMPARE(table->columnWidth(1), 130);
            vm.saveLayoutCommand()->execute();
        }

        // The layout is read back through a store of the test's own, which shows that the command
        // wrote it out and did not just keep it in the view model.
        const DashboardLayoutSettings stored =
            DashboardLayoutStore(QStringLiteral("house-layout.json")).load();
        const auto grid =
            std::find_if(stored.widgets.cbegin(), stored.widgets.cend(), [](const WidgetPlacement& w) {
                return w.type == DashboardWidgetType::HouseCuspsGrid;
            });
        QVERIFY(grid != stored.widgets.cend());
        // Widget settings are filed under a key made from the placement's id, so the placement is
        // looked up by its type first. The entry must be found, be set and hold column widths, in
        // that order, before the widths can be read.
        const auto* entry = stored.widgetSettings.find(DashboardLayoutSettings::settingsKey(grid->id));
        QVERIFY(entry && *entry && (*entry)->tableColumnWidths);
        const auto* widths = (*entry)->tableColumnWidths->find(QStringLiteral("cusps"));
        // One width per column is stored, although a single column was dragged.
        QVERIFY(widths && widths->size() == 8);
        QCOMPARE(widths->at(1), std::optional<QString>(QStringLiteral("130")));

        // A later start shows the dragged width, outside edit mode too.
        ShownHouseView later;
        QVERIFY(QTest::qWaitForWindowExposed(&later.view));
        QTRY_VERIFY(cuspTable(later.view));
        QTRY_COMPARE(cuspTable(later.view)->columnWidth(1), 130);
    }

    // Both languages are tried at both text sizes, as either can make a text wider than its
    // column.
    void cuspTextsAreNeverClipped_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("scale");
        QTest::newRow("English") << "en" << 1.0;
        QTest::newRow("Sinhala") << "si-LK" << 1.0;
        QTest::newRow("English at the largest text size") << "en" << 1.5;
        QTest::newRow("Sinhala at the largest text size") << "si-LK" << 1.5;
    }
    void cuspTextsAreNeverClipped() {
        QFETCH(QString, language);
        QFETCH(double, scale);
        // Theme and language are set before the widget is made, so it is built with the fonts and
        // headers under test.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), scale);
        LocalizationUi::apply(language);
        HouseChartViewModel vm;
        nv::ui::HouseCuspsGridWidget widget;
        widget.setViewModel(&vm);
        // 400 px is less than the 524 of the given widths, so room left over in the widget cannot
        // hide a column that is too narrow.
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // The long texts arrive after the columns were first laid out, so the widths have to
        // follow the data and not just the headers.
        Messenger::instance().send(ChartCalculatedMessage{nullptr, nullptr, longestTexts()});
        QTest::qWait(0);

        QTableView* table = widget.table();
        QCOMPARE(table->model()->rowCount(), 12);
        // A cell's text sits between the style's text margins; a header's between the sheet's 8 px paddings.
        const QFontMetricsF cells(table->font());
        // The style's margin plus one pixel counts on both sides: a metric of 2 gives 2 * (2 + 1)
        // = 6.
        const double cellMargins =
            2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        QFont headerFont = table->horizontalHeader()->font();
        // Size and weight are set by hand from the theme's resource, so the text is measured at
        // the current scale.
        headerFont.setPixelSize(
            qRound(nv::ui::UiThemeManager::resources().value("NvFontSizeTableHeader").toDouble()));
        headerFont.setWeight(QFont::DemiBold);
        const QFontMetricsF header(headerFont);
        for (int c = 0; c < 8; ++c) {
            const QString head = table->model()->headerData(c, Qt::Horizontal).toString();
            // 16 is the 8 px padding on the left and on the right.
            QVERIFY2(table->columnWidth(c) >= header.horizontalAdvance(head) + 16, qPrintable(head));
            for (int r = 0; r < 12; ++r) {
                const QString text = table->model()->index(r, c).data().toString();
                QVERIFY2(table->columnWidth(c) >= cells.horizontalAdvance(text) + cellMargins,
                         qPrintable(text));
            }
        }
        // The theme belongs to the application, not to this widget, so the normal text size is put
        // back for what runs next.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
    }
};

// The class is declared in a .cpp file, so moc's output has to be included below it for its slots
// to be known.
NV_TEST_CLASS(HouseTabWidgetsTest)
#include "HouseTabWidgetsTest.moc"
