/*
 * Tests the planet grid and the sub grid with their real view models, over a fake host,
 * calculation service and window service. A test puts rows into a fixture result, hands the result
 * to the model and the model to the view, then reads the outcome back from cell texts, grabbed
 * pixels, scroll positions or size hints. Windows opened by a double click are counted in the
 * fake's list, which is why the fakes are installed anew before each run. Theme and language are
 * shared by the whole process, so a test that changes them must leave them restored, by a scope
 * guard for the theme and by cleanup() for the language.
 */
#include "NvTest.h"

#include "CellMeasureCount.h"
#include "FakeWidgetHost.h"
#include "MainChartFixture.h"

#include "Services/Calculation/Boundary/VargaTablesStore.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"
#include "ViewModels/Horoscope/WidgetModelHost.h"
#include "ViewModels/Horoscope/ZoomedGridViewModel.h"
#include "ViewModels/Kit/WindowService.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/StatusPillDelegate.h"
#include "Views/Horoscope/Regions/HoroscopePlanetGridView.h"
#include "Views/Horoscope/Regions/HoroscopeSubGridWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

using namespace nv;
using namespace nv::test;
using nv::ui::HoroscopePlanetGridView;
using nv::ui::HoroscopeSubGridWidget;
using nv::ui::PlanetGridInstanceViewModel;
using nv::ui::StatusPillDelegate;
using nv::ui::SubGridInstanceViewModel;

namespace {

// The three parameters are what the tests look up again in the table: planet in column 0, avastha
// in column 9 and status in column 11. Sign and longitude are the same for all rows.
TathKalaGridRowDto body(const QString& planet, const QString& avastha, const QString& status) {
    TathKalaGridRowDto row;
    row.planet = planet;
    row.sign = QStringLiteral("Mesha");
    row.longitude = QStringLiteral("16°15'");
    row.avastha = avastha;
    row.status = status;
    return row;
}

/// The fixture chart with `rows` as its basic bodies and `subRows` as its erashtaka list.
std::shared_ptr<const TathKalaCalculationResult> withRows(const QList<TathKalaGridRowDto>& rows,
                                                          const QList<SubGridRow>& subRows = {}) {
    TathKalaCalculationResult result = fixtureResult();
    // The basic bodies are written even when `rows` is empty, which leaves a grid without bodies.
    // An empty `subRows` is skipped instead, so the fixture's own erashtaka list stays.
    result.rashiTables->gridRows->insertOrAssign(MainGridMode::BasicBody, rows);
    if (!subRows.isEmpty())
        result.rashiTables->subGridRows->insertOrAssign(SubGridMode::Erashtaka, subRows);
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

/// A planet grid view showing `rows`.
struct ShownGrid {
    // The rows are built before the view gets the model, so the table can be queried straight
    // after construction. The view is not shown here; a test that grabs pixels has to do that
    // itself.
    explicit ShownGrid(const QList<TathKalaGridRowDto>& rows) {
        model.setResult(withRows(rows));
        model.rebuildGrid();
        view.setViewModel(&model);
    }
    // Declaration order matters: members are destroyed in reverse, so the view goes before the
    // model it points to, and the model before its host.
    FakeWidgetHost host;
    PlanetGridInstanceViewModel model{&host, std::nullopt};
    HoroscopePlanetGridView view;
};

// A separator is listed as "-", so its place is compared along with the labels. The list keeps the
// positions of actions(), so an index into an expected list is also the index to trigger.
QStringList menuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

/// A sub grid showing the fixture chart's model.
struct ShownSubGrid {
    // Same order as in ShownGrid, so that the widget is destroyed first and the host last.
    FakeWidgetHost host;
    SubGridInstanceViewModel model{&host, std::nullopt};
    HoroscopeSubGridWidget widget;

    // Shows the widget at once, but the window system may expose it later, so tests wait for
    // exposure before they send events.
    ShownSubGrid() {
        model.updateFromResult(chartResult());
        widget.setViewModel(&model);
        widget.resize(400, 300);
        widget.show();
    }
};

// The click goes to the viewport because an item view gets the mouse events of its cells there.
// The point is counted from below the header, so 10 pixels down lies in row 0 once there are rows,
// and on empty space when there are none.
void doubleClick(QTableView* table) {
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
}

} // namespace

// Qt Test calls initTestCase() once, and init() and cleanup() around each test function and each
// of its data rows. A slot ending in _data fills the table for the slot of the same name.
class GridWidgetsTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // Held here so a test can inspect `opened` after a view model has asked for a window.
    std::shared_ptr<FakeWindows> m_windows;

private slots:
    void initTestCase() {
        HoroscopeChartSession::instance();
        // The pill colours are the theme's.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
    }
    // Fresh fakes for each data row keep one row's opened windows out of the next row's count.
    void init() {
        m_service = installFakeCalc();
        m_windows = installFakeWindows();
    }
    // Runs after a failed check too, so a test that returned early in Sinhala cannot pass that
    // language on. The theme is not reset here; tests that change it carry their own guard.
    void cleanup() {
        nv::LocalizationService::apply(QStringLiteral("en"));
        cancelWaitingCalls(*m_service);
        nv::ui::WindowService::setCurrent(nullptr);
    }

    // ---- planet grid ----

    void pillWords_data() {
        // `family` is the middle part of a theme key: "Gold" stands for NvGoldTintBrush behind the
        // word and NvGoldBrush for its letters. An empty family means the word has no colour of
        // its own.
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("visible");
        QTest::newRow("Exalted is gold") << "Exalted"
                                         << "Gold" << true;
        QTest::newRow("lower-case uccha is gold") << "uccha"
                                                  << "Gold" << true;
        QTest::newRow("Own is leaf") << "Own"
                                     << "Leaf" << true;
        QTest::newRow("Neecha is rose") << "Neecha"
                                        << "Rose" << true;
        QTest::newRow("Vriddha is violet") << "Vriddha"
                                           << "Violet" << true;
        QTest::newRow("Yuva is accent") << "Yuva"
                                        << "Accent" << true;
        QTest::newRow("an unknown word has no colour but stays readable") << "Foo"
                                                                          << "" << true;
        // Two spaces must count as blank and not as an unknown word like "Foo", which would still
        // be shown.
        QTest::newRow("blanks show no pill") << "  "
                                             << "" << false;
    }
    void pillWords() {
        QFETCH(QString, word);
        QFETCH(QString, family);
        QFETCH(bool, visible);
        // Passed in as the ordinary text brush, so that an unknown word can be seen to fall back
        // to the caller's colour.
        const QBrush plain(Qt::darkGray);
        const StatusPillDelegate::Look look = StatusPillDelegate::lookOf(word, plain);
        QCOMPARE(look.visible, visible);
        // A hidden pill has no colours worth comparing, so `family` is not looked at for blanks.
        if (!visible)
            return;
        if (family.isEmpty()) {
            // Alpha 0 is a fully transparent background: the word is drawn with no tint behind it.
            QCOMPARE(look.background.color().alpha(), 0);
            QCOMPARE(look.foreground.color(), plain.color());
            return;
        }
        QCOMPARE(look.background.color(), nv::ui::UiThemeManager::color("Nv" + family + "TintBrush"));
        QCOMPARE(look.foreground.color(), nv::ui::UiThemeManager::color("Nv" + family + "Brush"));
        // The two comparisons above would also pass if both keys gave the same colour, which would
        // make the word unreadable.
        QVERIFY(look.foreground.color() != look.background.color());
    }

    void aStatusCellIsDrawnAsATintedPill() {
        // The Sun has a status and the Moon has blanks, so the same column can be sampled with and
        // without a pill.
        ShownGrid grid({body("Sun", "Yuva", "Exalted"), body("Moon", "  ", "  ")});
        grid.view.resize(1600, 300);
        grid.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid.view));
        QTableView* table = grid.view.table();
        const QImage image = table->viewport()->grab().toImage();
        // Samples two pixels inside the left edge at mid height, to hit the fill and not the
        // lettering. The rectangle is worked out with the delegate's own pillRect() and
        // pillFont(), so the sample follows changes to the pill's geometry.
        const auto pixelInPill = [&](int row, int column) {
            const QRect cell = table->visualRect(table->model()->index(row, column));
            const QRect band =
                StatusPillDelegate::pillRect(cell, QFontMetrics(StatusPillDelegate::pillFont(table->font())));
            return image.pixelColor(band.left() + 2, band.center().y());
        };
        const QColor gold = nv::ui::UiThemeManager::color("NvGoldTintBrush");
        const QColor sunStatus = pixelInPill(0, 11);
        const QColor moonStatus = pixelInPill(1, 11);
        // The Moon's pixel shows the bare cell, so a difference proves that something was painted
        // for the Sun.
        QVERIFY2(sunStatus != moonStatus, qPrintable(sunStatus.name()));
        // A translucent tint blends with the cell behind it, so the exact colour can be expected
        // only when the theme's tint is opaque.
        if (gold.alpha() == 255)
            QCOMPARE(sunStatus.name(), gold.name());
    }

    // A pill's size is kept for its word: a new font, a new text size or a word in the new language is
    // measured anew.
    void aPillsSizeFollowsItsWordAndFont() {
        // Both rows carry the same status word, so a size kept for one of them can be reused for
        // the other.
        ShownGrid grid({body("Sun", "Yuva", "Exalted"), body("Moon", "Yuva", "Exalted")});
        QTableView* table = grid.view.table();
        const QModelIndex status = table->model()->index(1, 11);
        // A new delegate has no sizes kept from earlier, so its answer is the reference for what a
        // real measurement gives now. The font is set by hand because initFrom() fills in the
        // general style option fields and not the item's font.
        const auto fresh = [&] {
            StatusPillDelegate plain;
            QStyleOptionViewItem option;
            option.initFrom(table);
            option.font = table->font();
            return plain.sizeHint(option, status);
        };
        QCOMPARE(table->sizeHintForIndex(status), fresh());
        QCOMPARE(table->sizeHintForIndex(table->model()->index(0, 11)), fresh());

        QFont larger = table->font();
        // pixelSize() is -1 for a font set in points, hence the floor of 12: such a font becomes
        // 20 pixels, and one of 14 becomes 22.
        larger.setPixelSize(std::max(larger.pixelSize(), 12) + 8);
        table->setFont(larger);
        QCOMPARE(table->sizeHintForIndex(status), fresh());

        // The row's data stays "Exalted" while the shown word changes, so a size kept for the cell
        // and not for its word would now be out of date.
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(status.data().toString(), QStringLiteral("උච්ච"));
        QCOMPARE(table->sizeHintForIndex(status), fresh());
        nv::LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(table->sizeHintForIndex(status), fresh());

        // The pills are lettered at the theme's status size, which a text size change sets.
        const QSize before = table->sizeHintForIndex(status);
        // Set up before the theme changes, so scale 1.0 comes back even if a check below returns
        // early.
        const auto restore =
            qScopeGuard([] { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); });
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.5);
        QCOMPARE(table->sizeHintForIndex(status), fresh());
        // Without this, the comparison with fresh() would also pass if the larger scale had no
        // effect on the pill at all.
        QVERIFY(table->sizeHintForIndex(status) != before);
    }

    // Translation belongs to what the view displays: the cells change with the language, while the
    // copied and exported texts and the pill colours must not.
    void inSinhalaTheKeyWordsReadSinhalaAndKeepTheirColours() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        model.setResult(withRows({body("La", "", ""), body("Sun", "Yuva", "Exalted")}));
        model.rebuildGrid();
        HoroscopePlanetGridView view;
        view.setViewModel(&model);
        view.resize(1600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTableView* table = view.table();
        const auto cell = [table](int row, int column) {
            return table->model()->index(row, column).data().toString();
        };
        // The pill's rectangle is worked out again at each call, because the Sinhala word can have
        // another width and so move the pill's left edge.
        const auto statusPixel = [table] {
            const QImage image = table->viewport()->grab().toImage();
            const QRect band =
                StatusPillDelegate::pillRect(table->visualRect(table->model()->index(1, 11)),
                                             QFontMetrics(StatusPillDelegate::pillFont(table->font())));
            return image.pixelColor(band.left() + 2, band.center().y());
        };
        // Taken before the switch as the colour the Sinhala pill has to match.
        const QColor englishPill = statusPixel();

        // The open grid relabels on the switch, without a new answer.
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(cell(0, 0), QStringLiteral("ලග්"));
        QCOMPARE(cell(1, 9), QStringLiteral("යුව"));
        QCOMPARE(cell(1, 11), QStringLiteral("උච්ච"));
        QCOMPARE(statusPixel(), englishPill);
        // What is copied or exported stays the server's words.
        QVERIFY2(model.gridText().contains(QStringLiteral("\nLa\tMesha\t")), qPrintable(model.gridText()));
        QVERIFY(model.gridText().contains(QStringLiteral("\tYuva\t")));
        QVERIFY(model.csvText().contains(QStringLiteral("\"La\"")));
        QVERIFY(model.csvText().contains(QStringLiteral("\"Exalted\"")));
        nv::LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(cell(0, 0), QStringLiteral("La"));
        QCOMPARE(cell(1, 11), QStringLiteral("Exalted"));
    }

    void theMenuOffersSevenModesThenCopyAndExport() {
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        HoroscopePlanetGridView view;
        view.setViewModel(&model);
        QCOMPARE(menuTexts(view.widgetMenu()),
                 (QStringList{"All Body", "Basic Body", "Special Lagna", "Upagraha", "Special Sputa",
                              "Sahama", "Arudha Pada", "-", "Copy to Clipboard", "Export to CSV"}));
        model.setResult(chartResult());
        // Index 6 is the seventh entry, "Arudha Pada". Triggering the action checks the way from
        // menu to model, not just the label.
        view.widgetMenu()->actions().at(6)->trigger();
        QCOMPARE(model.gridMode(), MainGridMode::Arudha);
        QCOMPARE(view.table()->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Status"));
    }

    // Two scrollers share the work: the outer scroll area moves the whole table sideways, header
    // included, while the table's own vertical bar moves its rows under a fixed header.
    void aNarrowGridScrollsSidewaysWithItsHeaderAndDownWithoutIt() {
        QList<TathKalaGridRowDto> rows;
        // Thirty rows overflow a view 320 pixels high even at 11 pixels a row, which would take
        // 330.
        for (int i = 0; i < 30; ++i)
            rows << body(QStringLiteral("Body %1").arg(i), "Bala", "Own");
        FakeWidgetHost host;
        PlanetGridInstanceViewModel model(&host, std::nullopt);
        model.setResult(withRows(rows));
        model.rebuildGrid();
        HoroscopePlanetGridView view;
        view.setViewModel(&model);
        view.resize(800, 320);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollArea* scroll = view.scrollArea();
        QTableView* table = view.table();
        QHeaderView* header = table->horizontalHeader();
        // The bar appears once layout has run, so the check is retried for a while instead of made
        // once.
        QTRY_VERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(table->width(), HoroscopePlanetGridView::minContentWidth);
        // The outer area must have no vertical range, or it would carry the header away together
        // with the rows.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);

        // Both positions are mapped to the outer viewport, where a sideways scroll shows up as a
        // plain offset: a header at x = 0 ends up at x = -200.
        const QPoint headerAt = header->mapTo(scroll->viewport(), QPoint());
        const QPoint rowAt = table->viewport()->mapTo(
            scroll->viewport(), table->visualRect(table->model()->index(0, 0)).topLeft());
        // A scroll bar clamps its value to its range, so the table has to be at least 200 pixels
        // wider than the viewport for the offsets below to hold.
        scroll->horizontalScrollBar()->setValue(200);
        QCOMPARE(header->mapTo(scroll->viewport(), QPoint()), headerAt - QPoint(200, 0));
        QCOMPARE(table->viewport()->mapTo(scroll->viewport(),
                                          table->visualRect(table->model()->index(0, 0)).topLeft()),
                 rowAt - QPoint(200, 0));

        // Only the rows scroll down; the header stays where it was.
        QVERIFY(table->verticalScrollBar()->maximum() > 0);
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QCOMPARE(header->mapTo(scroll->viewport(), QPoint()), headerAt - QPoint(200, 0));
        // Another row now lies at the top edge of the table's viewport, and row 0 has moved above
        // it.
        QVERIFY(table->rowAt(0) > 0);
        QVERIFY(table->visualRect(table->model()->index(0, 0)).top() < 0);
    }

    void aDoubleTapOnTheMainTabsGridOpensOneZoomedGridOfTheMainRows() {
        // The chart is made current before the main view model exists, and settle() comes before
        // its rows are read.
        makeCurrent(chartResult());
        nv::ui::MainHoroscopeViewModel main;
        settle();
        QCOMPARE(main.gridRows().size(), 2);
        // This model comes from the main view model itself, unlike the others here, which sit on a
        // FakeWidgetHost. That difference decides whether a double click opens a zoomed grid.
        auto* model = main.ensurePlanetGridInstance(QUuid::createUuid(), std::nullopt);
        HoroscopePlanetGridView view;
        view.setViewModel(model);
        view.resize(900, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        doubleClick(view.table());
        QCOMPARE(m_windows->opened.size(), size_t(1));
        auto* zoomed = qobject_cast<nv::ui::ZoomedGridViewModel*>(m_windows->opened.front().get());
        QVERIFY(zoomed);
        // The zoomed window has to show the same rows as the main grid, not merely be of the right
        // type.
        QCOMPARE(zoomed->rows(), main.gridRows());

        // Any other owner has no zoomed grid.
        FakeWidgetHost host;
        // The same view is given a second model. The count staying at 1 shows that this model
        // opens nothing and also that the view no longer passes clicks to the first one.
        PlanetGridInstanceViewModel other(&host, std::nullopt);
        view.setViewModel(&other);
        doubleClick(view.table());
        QCOMPARE(m_windows->opened.size(), size_t(1));
    }

    // ---- sub grid ----

    void theVahanaEntryAndTheDoubleTapWorkOnlyInErashtaka() {
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        HoroscopeSubGridWidget widget;
        widget.setViewModel(&model);
        widget.resize(400, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(menuTexts(widget.widgetMenu()),
                 (QStringList{"Erashtaka", "Special Nakshatra Tara (Moon)", "Special Nakshatra Tara (Lagna)",
                              "Nakath Tara (Moon)", "Vedha", "Viparitha Vedha", "-",
                              "Saturn's Vehicle (Sani Vahana)", "Copy to Clipboard"}));
        QCOMPARE(widget.headLabel()->text(), QStringLiteral("Erashtaka"));
        // Without a chart nothing opens.
        doubleClick(widget.table());
        QVERIFY(m_windows->opened.empty());

        model.updateFromResult(chartResult());
        // Index 4 is "Vedha" in the list above; the separator is at 6 and the vahana entry at 7.
        widget.widgetMenu()->actions().at(4)->trigger();
        QCOMPARE(widget.headLabel()->text(), QStringLiteral("Vedha"));
        QVERIFY(!widget.vahanaEntry()->isVisible());
        doubleClick(widget.table());
        QVERIFY(m_windows->opened.empty());

        widget.widgetMenu()->actions().at(0)->trigger();
        QVERIFY(widget.vahanaEntry()->isVisible());
        // The fixture's erashtaka list has one row, so the double click below lands on a real row.
        QCOMPARE(widget.table()->model()->rowCount(), 1);
        doubleClick(widget.table());
        QCOMPARE(m_windows->opened.size(), size_t(1));
        QVERIFY(qobject_cast<nv::ui::VahanaInfoViewModel*>(m_windows->opened.front().get()));
        // The menu entry is a second way to the same window. It opens another one beside the
        // first, hence the count of 2.
        widget.vahanaEntry()->trigger();
        QCOMPARE(m_windows->opened.size(), size_t(2));
    }

    // A menu kept unopened beside each widget was restyled at every theme switch: it is made as it is
    // first asked for, with the entries, the order and the states it had, in the language of the moment.
    void theSubGridMenuIsMadeAsItIsFirstOpened_data() {
        // The reason also decides the receiver: a right click reaches the table's viewport, the
        // menu key the table itself.
        QTest::addColumn<QContextMenuEvent::Reason>("reason");
        QTest::newRow("right click on a row") << QContextMenuEvent::Mouse;
        QTest::newRow("menu key") << QContextMenuEvent::Keyboard;
    }
    void theSubGridMenuIsMadeAsItIsFirstOpened() {
        QFETCH(QContextMenuEvent::Reason, reason);
        ShownSubGrid shown;
        SubGridInstanceViewModel& model = shown.model;
        HoroscopeSubGridWidget& widget = shown.widget;
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // A second widget on the same model whose menu is asked for before the theme and language
        // change. It stands for a menu that lived through the switch, and the late one must match
        // it.
        HoroscopeSubGridWidget asked;
        asked.setViewModel(&model);
        QMenu* reference = asked.widgetMenu();
        // findChildren() searches all levels, so an empty list means no menu hangs on any child of
        // the widget either.
        QVERIFY(widget.findChildren<QMenu*>().isEmpty());

        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        nv::LocalizationUi::apply(QStringLiteral("si-LK"));
        const auto usual =
            qScopeGuard([] { nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0); });
        // The switch itself must not cause a menu to be made.
        QVERIFY(widget.findChildren<QMenu*>().isEmpty());

        QWidget* target = reason == QContextMenuEvent::Mouse ? widget.table()->viewport() : widget.table();
        const QPoint at(20, 10);
        QContextMenuEvent event(reason, at, target->mapToGlobal(at));
        // sendEvent() returns after the handler has run, so the menu must already exist below. It
        // also has to be opened without blocking: a menu run with exec() would hold the test here
        // until it closed.
        QApplication::sendEvent(target, &event);
        const QList<QMenu*> made = widget.findChildren<QMenu*>();
        QCOMPARE(made.size(), 1);
        QMenu* menu = made.constFirst();
        // Closes the popup on an early return as well. The guard is declared after `shown`, so it
        // runs while the widget is still alive.
        const auto close = qScopeGuard([menu] { menu->close(); });
        QVERIFY(menu->isVisible());
        QStringList keys;
        // Expected labels are looked up after the switch and so are in Sinhala. The empty key
        // marks the separator: its first character is the terminator, which makes `*key` false and
        // yields "-".
        for (const char* key :
             {"Main.Context.Erashtaka", "Main.Context.SpecialNakshatraMoon",
              "Main.Context.SpecialNakshatraLagna", "Main.Context.NakathTaraMoon", "Main.Context.Vedha",
              "Main.Context.ViparithaVedha", "", "Window.Vahana.Title", "Main.Context.CopyToClipboard"})
            keys << (*key ? LocalizationService::getString(QStringLiteral("NvString.") + QLatin1String(key))
                          : QStringLiteral("-"));
        QCOMPARE(menuTexts(menu), keys);
        // Shows that the language really changed; otherwise the menus could agree while both were
        // still English.
        QVERIFY(keys.constFirst() != QStringLiteral("Erashtaka"));
        QCOMPARE(menuTexts(menu), menuTexts(reference));
        // The equal text lists above guarantee that both menus have the same number of actions, so
        // the index is valid in each.
        for (qsizetype i = 0; i < menu->actions().size(); ++i) {
            QCOMPARE(menu->actions().at(i)->isEnabled(), reference->actions().at(i)->isEnabled());
            QCOMPARE(menu->actions().at(i)->isVisible(), reference->actions().at(i)->isVisible());
        }

        // An entry of the late menu must be wired up as well as labelled: index 4 is Vedha, which
        // leaves Erashtaka mode and hides the vahana entry.
        menu->actions().at(4)->trigger();
        QVERIFY(!model.isErashtakaMode());
        QVERIFY(!widget.vahanaEntry()->isVisible());
    }

    void oneDoubleClickOpensOneWindow_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("on a row") << "row";
        QTest::newRow("under the rows") << "empty";
        QTest::newRow("on the column header") << "header";
        QTest::newRow("on the title") << "title";
    }
    // Qt passes a mouse event that a child ignores on to its parent, so a double click handled
    // both in the table and in the widget around it could open two windows. The count must be
    // exactly 1 wherever the click lands.
    void oneDoubleClickOpensOneWindow() {
        QFETCH(QString, where);
        ShownSubGrid shown;
        HoroscopeSubGridWidget& widget = shown.widget;
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTableView* table = widget.table();
        // "empty" aims 4 pixels above the viewport's lower edge, which is below the fixture's
        // single row. The header has a viewport of its own, so its click is sent there. Any other
        // value means the title.
        if (where == QLatin1String("row"))
            doubleClick(table);
        else if (where == QLatin1String("empty"))
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                               QPoint(20, table->viewport()->height() - 4));
        else if (where == QLatin1String("header"))
            QTest::mouseDClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        else
            QTest::mouseDClick(widget.headLabel(), Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(m_windows->opened.size(), size_t(1));
    }

    void aLongDetailWrapsAndGrowsItsRowWhileTheHeaderKeeps32() {
        const QString longDetail =
            QStringLiteral("Saturn aspects the Moon from the ninth house and delays what the native starts "
                           "until the period of the lord of the tenth house begins");
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        // The short first row is the measure of a single line against which the long second row is
        // compared.
        model.updateFromResult(withRows({}, {{"Moon", "Short"}, {"Saturn", longDetail}}));
        HoroscopeSubGridWidget widget;
        widget.setViewModel(&model);
        widget.resize(360, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTableView* table = widget.table();
        // The long row must come close to two lines or more: if row 0 is 23 pixels high, row 1 has
        // to exceed 42. The check is retried because the rows are fitted during layout.
        QTRY_VERIFY(table->rowHeight(1) > 2 * table->rowHeight(0) - 4);
        QVERIFY(table->rowHeight(0) >= 23);
        QCOMPARE(table->horizontalHeader()->height(), 32);
        // The text is wrapped for display, and the model still gives it in full.
        QCOMPARE(table->model()->index(1, 1).data().toString(), longDetail);
    }

    // The view's row and column fitting and the dashboard's column widths each ask for the same cells:
    // a shown grid whose texts, fonts and widths stay measures none of them again.
    void aLaidOutGridMeasuresNoCellAgain() {
        FakeWidgetHost host;
        SubGridInstanceViewModel model(&host, std::nullopt);
        model.updateFromResult(
            withRows({}, {{"Moon", "Short"}, {"Saturn", "Aspects the Moon from the ninth"}}));
        HoroscopeSubGridWidget widget;
        widget.setViewModel(&model);
        // This style counts the cell measurements made through it. setStyle() does not take
        // ownership, so the style is made a child of the widget and is deleted with it.
        auto* counting = new nv::test::CellMeasureCount(QStringLiteral("Fusion"));
        counting->setParent(&widget);
        widget.table()->setStyle(counting);
        widget.resize(360, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Delivers layout requests still waiting in the queue, so that they are not counted in the
        // second pass.
        QCoreApplication::sendPostedEvents();
        // The base class type is needed: QTableView makes its overrides of sizeHintForColumn() and
        // sizeHintForRow() protected, while QAbstractItemView has them public.
        const QAbstractItemView* table = widget.table();
        // Asks for sizes by column, by row and by single index, as these can reach the same cells
        // by different paths. The list has one number per column and two per row.
        const auto fitted = [table] {
            QList<int> sizes;
            for (int c = 0; c < table->model()->columnCount(); ++c)
                sizes << table->sizeHintForColumn(c);
            for (int r = 0; r < table->model()->rowCount(); ++r)
                sizes << table->sizeHintForRow(r)
                      << table->sizeHintForIndex(table->model()->index(r, 0)).width();
            return sizes;
        };
        const QList<int> first = fitted();
        // Proves that the counter is consulted at all; without it, the zero expected at the end
        // would mean nothing.
        QVERIFY(counting->measured > 0);
        counting->measured = 0;
        // The sizes must be unchanged as well as unmeasured, so that a kept but wrong size does
        // not pass.
        QCOMPARE(fitted(), first);
        QCOMPARE(counting->measured, 0);
    }
};

// The moc output has to be included in this source file because the Q_OBJECT class is declared
// here and not in a header.
NV_TEST_CLASS(GridWidgetsTest)
#include "GridWidgetsTest.moc"
