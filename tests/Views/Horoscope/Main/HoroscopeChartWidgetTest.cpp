/*
 * The horoscope chart widget is tested through its context menu, its copies to the clipboard and
 * the values its chart takes from the model. Most tests call shown() for a view model that already
 * has a chart, ask it for a chart instance and attach a widget to that. A fake clipboard collects
 * the copied images and Heard collects the messages sent meanwhile, so a test can count both.
 * settle() is called where a change has to travel on before it is read. Clipboard, Messenger and
 * calculation service are shared by the process, so init() and cleanup() set up and undo what a
 * test needs.
 */
#include "NvTest.h"

#include "MainChartFixture.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/Clipboard.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScopeGuard>

#include <cmath>

using namespace nv;
using namespace nv::test;
using nv::ui::ChartInstanceViewModel;
using nv::ui::HoroscopeChartWidget;
using nv::ui::MainHoroscopeViewModel;

namespace {

// Images are kept in the order they were copied, so a test can count them and look at the last
// one. Texts are dropped.
class FakeClipboard : public nv::ui::Clipboard {
public:
    QList<QImage> images;
    void setText(const QString&) override {}
    void setImage(const QImage& image) override { images << image; }
};

// Collects messages from its construction on. Tests make it after their set-up, so it holds what
// the step under test has sent.
struct Heard : QObject {
    QStringList statuses;
    QStringList divisionChanges;
    Heard() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
        Messenger::instance().subscribe<ChartDivisionChangedMessage>(
            this, [this](const ChartDivisionChangedMessage& m) { divisionChanges << m.chartId; });
    }
};

/// The entries of a menu between its separators, by their texts.
QList<QStringList> groups(const QMenu* menu) {
    // Starts with one empty group, so last() is valid from the first entry on. A menu of A, B,
    // separator, C gives {A, B} and {C}; an empty menu gives one empty group.
    QList<QStringList> result{{}};
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            result.append(QStringList());
        else
            result.last() << action->text();
    }
    return result;
}

// Goes down into submenus, so a mark inside one counts for the outer menu as well. Comparing the
// result with a single text therefore also proves that no second entry is marked.
QStringList checkedEntries(const QMenu* menu) {
    QStringList checked;
    for (QAction* action : menu->actions()) {
        if (action->isChecked())
            checked << action->text();
        if (action->menu())
            checked << checkedEntries(action->menu());
    }
    return checked;
}

// Depth first: an entry is compared before its submenu is searched, and the first match is
// returned. Null means no such entry; the tests use the result directly for texts that must be
// there.
QAction* entryNamed(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
        if (action->menu())
            if (QAction* inner = entryNamed(action->menu(), text))
                return inner;
    }
    return nullptr;
}

} // namespace

class HoroscopeChartWidgetTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // Borrowed: the clipboard itself is handed to Clipboard::setInstance(), so this pointer is
    // good from init() until cleanup() replaces the instance.
    FakeClipboard* m_clipboard = nullptr;

    // The chart is made current before the view model exists, and settle() follows, so the caller
    // gets a model that already shows it.
    std::unique_ptr<MainHoroscopeViewModel> shown() {
        makeCurrent(chartResult());
        auto vm = std::make_unique<MainHoroscopeViewModel>();
        settle();
        return vm;
    }

private slots:
    void init() {
        m_service = installFakeCalc();
        auto clipboard = std::make_unique<FakeClipboard>();
        m_clipboard = clipboard.get();
        nv::ui::Clipboard::setInstance(std::move(clipboard));
    }
    // Undoes what the test put into shared places, so the next one starts without waiting calls or
    // the old clipboard.
    void cleanup() {
        cancelWaitingCalls(*m_service);
        nv::ui::Clipboard::setInstance(nullptr);
        CalculationBoundary::reset();
    }

    void divisionMenusFollowTheChartsDivision() {
        auto vm = shown();
        ChartInstanceViewModel* primary = vm->ensureChartInstance(QStringLiteral("primary"), nullptr);
        HoroscopeChartWidget widget;
        widget.setViewModel(primary);

        const QList<QStringList> divisional = groups(widget.divisionalChartMenu());
        // One separator makes two groups: the 31 options, and below them the single entry that
        // opens the Parivritti submenu.
        QCOMPARE(divisional.size(), 2);
        QCOMPARE(divisional[0].size(), 31);
        QCOMPARE(divisional[1], QStringList{widget.parivrittiChartMenu()->title()});
        QCOMPARE(widget.divisionalChartMenu()->actions().last(), widget.parivrittiChartMenu()->menuAction());
        QCOMPARE(widget.parivrittiChartMenu()->actions().size(), 13);
        QCOMPARE(checkedEntries(widget.divisionalChartMenu()), QStringList{primary->selectedDivisionName()});

        // A copy of an option, not the listed object, still finds its entry.
        const NatalChartDivisionOption navamsa = vm->divisions().at(8);
        primary->setSelectedDivision(NatalChartDivisionOption(navamsa));
        // The model was changed behind the menu's back, so the marks are renewed by hand here.
        // Further down the menu does it by itself as it opens.
        widget.buildDivisionalChartMenu();
        QCOMPARE(checkedEntries(widget.divisionalChartMenu()), QStringList{navamsa.toString()});

        // The toolbar's picker changes the primary chart; the next opening of the menu shows it.
        vm->setSelectedDivision(vm->divisions().at(3));
        settle();
        QCOMPARE(primary->selectedDivision(), vm->divisions().at(3));
        // The signal is sent by hand in place of opening the menu, which spares the test a real
        // popup.
        emit widget.chartContextMenu()->aboutToShow();
        QCOMPARE(checkedEntries(widget.divisionalChartMenu()), QStringList{vm->divisions().at(3).toString()});

        // A Parivritti option is marked inside its own submenu.
        const NatalChartDivisionOption parivritti = vm->divisions().last();
        // The last option must be of this kind, or the submenu searched on the next line would
        // have no entry for it.
        QCOMPARE(parivritti.kind, NatalChartDivisionKind::Parivritti);
        entryNamed(widget.parivrittiChartMenu(), parivritti.toString())->trigger();
        settle();
        QCOMPARE(primary->selectedDivision(), parivritti);
        QCOMPARE(checkedEntries(widget.parivrittiChartMenu()), QStringList{parivritti.toString()});
        // Seen from the outer menu there is still one mark, the one in the submenu: the earlier
        // division has lost its own.
        QCOMPARE(checkedEntries(widget.divisionalChartMenu()), QStringList{parivritti.toString()});
    }

    void clickingTheMarkedDivisionChangesNothing() {
        auto vm = shown();
        ChartInstanceViewModel* primary = vm->ensureChartInstance(QStringLiteral("primary"), nullptr);
        HoroscopeChartWidget widget;
        widget.setViewModel(primary);
        // A copy from before the click, to compare the houses with afterwards.
        const QList<NatalChartHouse> houses = primary->natalChartHouses();
        Heard heard;
        // Triggering a checkable entry that is already marked can take its mark away, which is why
        // the mark is checked again at the end.
        entryNamed(widget.divisionalChartMenu(), primary->selectedDivisionName())->trigger();
        settle();
        QVERIFY(heard.divisionChanges.isEmpty());
        QCOMPARE(primary->natalChartHouses(), houses);
        QCOMPARE(checkedEntries(widget.divisionalChartMenu()), QStringList{primary->selectedDivisionName()});
    }

    void ownerWithoutParivrittiOptionsKeepsTheEmptySubmenu() {
        auto vm = shown();
        HoroscopeChartWidget widget;
        widget.setViewModel(vm->ensureChartInstance(QStringLiteral("primary"), nullptr));
        QList<NatalChartDivisionOption> legacy;
        for (const NatalChartDivisionOption& o : vm->divisions())
            if (o.kind == NatalChartDivisionKind::Legacy)
                legacy << o;
        // The menus are filled from the list given here, which leaves out the Parivritti options
        // the owner does have.
        widget.fillDivisionMenus(legacy);
        const QList<QAction*> entries = widget.divisionalChartMenu()->actions();
        // The two extra entries are the separator and the submenu's own entry, which stay even
        // though the submenu is empty.
        QCOMPARE(entries.size(), legacy.size() + 2);
        QVERIFY(entries.at(entries.size() - 2)->isSeparator());
        QCOMPARE(entries.last(), widget.parivrittiChartMenu()->menuAction());
        QVERIFY(widget.parivrittiChartMenu()->actions().isEmpty());
    }

    void withoutAModelTheMenuWaitsAndNamedCopiesAreIgnored() {
        HoroscopeChartWidget widget;
        widget.resize(200, 200);
        QCOMPARE(widget.divisionalChartMenu()->actions(),
                 QList<QAction*>{widget.parivrittiChartMenu()->menuAction()});
        // Building again without a model must neither add options nor repeat the submenu's entry.
        widget.buildDivisionalChartMenu();
        QCOMPARE(widget.divisionalChartMenu()->actions().size(), 1);
        // A request that names a chart is answered by widgets showing that chart, and this one
        // shows none. The request without a name below is meant for whichever chart hears it.
        Messenger::instance().send(RequestChartCopyMessage{QStringLiteral("primary")});
        QVERIFY(m_clipboard->images.isEmpty());
        Messenger::instance().send(RequestChartCopyMessage{});
        QCOMPARE(m_clipboard->images.size(), 1);
    }

    void chartMenuIsMadeAsItOpens() {
        auto vm = shown();
        HoroscopeChartWidget widget;
        // The search goes through the children, because asking the widget for its menu by
        // chartContextMenu() would make it.
        QVERIFY(widget.findChildren<QMenu*>().isEmpty());
        widget.setViewModel(vm->ensureChartInstance(QStringLiteral("primary"), nullptr));
        widget.resize(300, 300);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // A chart shown is seldom asked for its menu: neither the menu nor an entry is made, for no model
        // or for this one, before the menu opens.
        QVERIFY(widget.findChildren<QMenu*>().isEmpty());
        const QPoint at = widget.mainChart()->rect().center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget.mainChart()->mapToGlobal(at));
        // The event goes to the chart and not to the widget around it, as a click on the chart
        // would.
        QApplication::sendEvent(widget.mainChart(), &click);
        QMenu* menu = widget.findChild<QMenu*>(QStringLiteral("ChartContextMenu"));
        QVERIFY(menu);
        // A failed check leaves the test at once, so the guard makes sure the popup is closed then
        // too.
        const auto close = qScopeGuard([menu] { menu->close(); });
        QVERIFY(menu->isVisible());
        QVERIFY(entryNamed(menu, QStringLiteral("Highlight Aragala"))->isEnabled());
        QMenu* divisions = widget.findChild<QMenu*>(QStringLiteral("DivisionalChartMenu"));
        QVERIFY(divisions);
        QCOMPARE(groups(divisions).first().size(), 31);

        // Opened without a model, the menu has its shape, its entries disabled.
        HoroscopeChartWidget bare;
        QMenu* bareMenu = bare.chartContextMenu();
        // Compares the top-level texts and the places of the separators; what is in the submenus
        // does not count here.
        QCOMPARE(groups(bareMenu), groups(menu));
        QVERIFY(!entryNamed(bareMenu, QStringLiteral("Highlight Aragala"))->isEnabled());
    }

    void chartMenuHoldsItsEntriesInOrder() {
        auto vm = shown();
        HoroscopeChartWidget widget;
        widget.setViewModel(vm->ensureChartInstance(QStringLiteral("primary"), nullptr));
        // A submenu appears as one entry under its title, and a moved separator would change the
        // groups.
        const QList<QStringList> menu = groups(widget.chartContextMenu());
        QCOMPARE(menu,
                 (QList<QStringList>{
                     {"Chart Styles"},
                     {"First Rashi"},
                     {"Highlight Aragala", "Highlight Virodha Aragala", "Aspected by this Rashi"},
                     {"Divisional Chart"},
                     {"Show Shadvarga Summary", "Information", "Dasa for This Chart", "Analysis Window"},
                     {"Copy to Clipboard"}}));
        auto* firstRashi = widget.findChild<QMenu*>(QStringLiteral("FirstRashiMenu"));
        QVERIFY(firstRashi);
        const QList<QStringList> rashi = groups(firstRashi);
        // The three groups hold 1, 12 and 9 entries, which makes the 22 modes counted below.
        QCOMPARE(rashi.size(), 3);
        QCOMPARE(rashi[0].size(), 1);
        QCOMPARE(rashi[1].size(), 12);
        QCOMPARE(rashi[2].size(), 9);
        QCOMPARE(rashi[2].last(), QStringLiteral("Ketu"));
        QVERIFY(checkedEntries(widget.chartContextMenu()).size() == 1); // the division alone

        // The last first-rashi entry counts from Ketu; none offers the kept (manual) mode.
        QList<int> modes;
        // The entries are triggered in menu order and the model's mode is read after each,
        // separators left out.
        for (QAction* a : firstRashi->actions())
            if (!a->isSeparator()) {
                a->trigger();
                modes << int(widget.viewModel()->selectedFirstRashiMode());
            }
        QCOMPARE(modes.size(), 22);
        // Entry i must set mode i, so the order of the menu and the numbers of the modes are tied
        // together: moving one without the other breaks this.
        for (int i = 0; i < 22; ++i)
            QCOMPARE(modes[i], i);
    }

    void menuOpensOnTheChartAndNotOnItsMargin() {
        auto vm = shown();
        HoroscopeChartWidget widget;
        widget.setViewModel(vm->ensureChartInstance(QStringLiteral("primary"), nullptr));
        widget.resize(320, 320);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(widget.mainChart()->geometry().topLeft(), QPoint(11, 11)); // border 1, margin 10
        // No child lies under this point of the margin, so a click there reaches the widget
        // itself, which is where the next event is sent.
        QCOMPARE(widget.childAt(6, 6), nullptr);

        QContextMenuEvent onMargin(QContextMenuEvent::Mouse, QPoint(6, 6), widget.mapToGlobal(QPoint(6, 6)));
        QApplication::sendEvent(&widget, &onMargin);
        QVERIFY(!widget.chartContextMenu()->isVisible());

        const QPoint inside = widget.mainChart()->rect().center();
        QContextMenuEvent onChart(QContextMenuEvent::Mouse, inside, widget.mainChart()->mapToGlobal(inside));
        QApplication::sendEvent(widget.mainChart(), &onChart);
        // Waits for the menu to show. It is closed by hand afterwards so that no popup is left
        // open when the test ends.
        QTRY_VERIFY(widget.chartContextMenu()->isVisible());
        widget.chartContextMenu()->close();
    }

    void copyRequestsReachTheMatchingCharts() {
        auto vm = shown();
        ChartInstanceViewModel* primary = vm->ensureChartInstance(QStringLiteral("primary"), nullptr);
        // Two widgets will show this second chart, so one request for "c2" has to bring two
        // images.
        ChartInstanceViewModel* second = vm->ensureChartInstance(QStringLiteral("c2"), nullptr);
        HoroscopeChartWidget a, b, c;
        a.setViewModel(primary);
        b.setViewModel(second);
        c.setViewModel(second);
        for (HoroscopeChartWidget* w : {&a, &b, &c}) {
            w->resize(301, 257);
            w->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        Heard heard;

        // A request without a name makes the three widgets copy; the one for "c2" adds two, which
        // makes 5.
        Messenger::instance().send(RequestChartCopyMessage{});
        QCOMPARE(m_clipboard->images.size(), 3);
        Messenger::instance().send(RequestChartCopyMessage{QStringLiteral("c2")});
        QCOMPARE(m_clipboard->images.size(), 5);
        Messenger::instance().send(RequestChartCopyMessage{QStringLiteral("C2")}); // ids match exactly
        Messenger::instance().send(RequestChartCopyMessage{QStringLiteral("nowhere")});
        QCOMPARE(m_clipboard->images.size(), 5);

        // The copy entry of one placement makes both placements of its chart copy.
        entryNamed(b.chartContextMenu(), QStringLiteral("Copy to Clipboard"))->trigger();
        // The entry was triggered on one widget, but its copy goes out as a request for the chart,
        // so the other widget answers too: 5 + 2 = 7.
        QCOMPARE(m_clipboard->images.size(), 7);

        // The image is in device pixels, and each side is rounded up: a side of 279 at a ratio of
        // 1.5 is 418.5 and becomes 419.
        const double dpr = c.devicePixelRatioF();
        const QSize chart = c.mainChart()->size();
        QCOMPARE(m_clipboard->images.last().size(),
                 QSize(int(std::ceil(chart.width() * dpr)), int(std::ceil(chart.height() * dpr))));
        QCOMPARE(heard.statuses.last(), QStringLiteral("Chart copied to clipboard as image"));
        // One status for each image: 3 + 2 + 2. The two requests that matched no chart sent none.
        QCOMPARE(heard.statuses.size(), 7);
    }

    void chartOfZeroSizeCopiesNothing() {
        auto vm = shown();
        HoroscopeChartWidget widget;
        widget.setViewModel(vm->ensureChartInstance(QStringLiteral("primary"), nullptr));
        // A dashboard chart holds its readable size; let go, it can be squeezed to nothing.
        widget.mainChart()->setHoldsReadableSize(false);
        // One side of zero is enough to leave nothing to draw, even with 40 px of height.
        widget.mainChart()->resize(0, 40);
        QCOMPARE(widget.mainChart()->width(), 0);
        Heard heard;
        // The copy is a coroutine, so the test waits for its end; the checks below would otherwise
        // look too early.
        QCoro::waitFor(widget.copyChartToClipboard());
        QVERIFY(m_clipboard->images.isEmpty());
        // No status either: a copy is reported when there was one.
        QVERIFY(heard.statuses.isEmpty());
    }

    void destroyedWidgetHearsNoMoreRequests() {
        auto vm = shown();
        {
            HoroscopeChartWidget widget;
            widget.setViewModel(vm->ensureChartInstance(QStringLiteral("primary"), nullptr));
            // The size is not zero, so the widget would have copied. That nothing arrives below is
            // due to its being gone.
            widget.resize(200, 200);
        }
        Messenger::instance().send(RequestChartCopyMessage{});
        QVERIFY(m_clipboard->images.isEmpty());
    }

    void chartShowsTheModelsValues() {
        auto vm = shown();
        ChartInstanceViewModel* primary = vm->ensureChartInstance(QStringLiteral("primary"), nullptr);
        HoroscopeChartWidget widget;
        widget.setViewModel(primary);
        const nv::ui::NatalChartControl* chart = widget.mainChart();
        QCOMPARE(chart->objectName(), QStringLiteral("MainChart"));
        QCOMPARE(chart->houses(), primary->natalChartHouses());
        // Two empty lists would be equal as well, so the comparison above needs this check to mean
        // something.
        QVERIFY(!chart->houses().isEmpty());
        QCOMPARE(chart->drawing().ascendantName, primary->ascendantName());

        // The commands act on the model, and the drawing is read right after them without
        // settle(), so the chart must follow at once.
        primary->selectChartStyleCommand()->execute(int(NatalChartStyle::Guru));
        QCOMPARE(chart->drawing().style, NatalChartStyle::Guru);
        primary->setFirstRashiModeCommand()->execute(int(FirstRashiMode::Moon));
        QCOMPARE(chart->drawing().firstSignNumber, primary->firstRashiSign());
        // A mode without a label has no value in the model and an empty text in the drawing.
        QCOMPARE(chart->drawing().firstRashiLabel, primary->firstRashiLabel().value_or(QString()));
        primary->toggleHighlightAragalaCommand()->execute();
        QCOMPARE(chart->drawing().highlightedHouseNumbers, primary->highlightedHouseNumbers());
    }

    void anAnswerReachesAHeldChartWhole() {
        // The answer's houses come with its exchanges, centre texts and first sign: the chart, held at its
        // readable side, measures that side once, never for the houses alone, and as a new chart would.
        MainHoroscopeViewModel vm;
        // The view model is made without shown() here, because the chart has to start without
        // houses for the answer to reach it in one piece.
        ChartInstanceViewModel* primary = vm.ensureChartInstance(QStringLiteral("primary"), nullptr);
        HoroscopeChartWidget widget;
        widget.setViewModel(primary);
        // Polishing gives the widget its final font now, before sizes are recorded, so that a font
        // change does not count as a second measuring.
        widget.ensurePolished();
        settle();
        nv::ui::NatalChartControl* chart = widget.mainChart();
        QVERIFY(chart->houses().isEmpty());
        QList<QSize> told;
        // Keeps each size the chart announces, so both their number and their value can be
        // checked.
        connect(chart, &nv::ui::NatalChartControl::readableSizeChanged, this,
                [&told](QSize size) { told << size; });
        // Exchanges put dots in the houses, which the names keep off: the side grows with them.
        TathKalaCalculationResult result = fixtureResult();
        // The exchanges are part of the rashi tables, which are optional in a result and must
        // exist before they can be set.
        if (!result.rashiTables)
            result.rashiTables.emplace();
        result.rashiTables->parivartana = QList<ParivartanaPair>{{1, 7}, {4, 10}, {2, 8}};
        Messenger::instance().send(ChartCalculatedMessage{
            std::make_shared<const TathKalaCalculationRequest>(colomboRequest()), nullptr,
            std::make_shared<const TathKalaCalculationResult>(std::move(result))});
        settle();
        QVERIFY(!chart->houses().isEmpty());
        QCOMPARE(chart->drawing().exchanges->size(), 3);
        // The measure to compare with: a new chart with the same font and the same values, set one
        // after the other. The size it ends up with is the right one, whatever it passed through
        // on the way.
        nv::ui::NatalChartControl fresh;
        fresh.setFont(chart->font());
        fresh.setHouses(chart->houses());
        fresh.setExchanges(chart->drawing().exchanges);
        fresh.setFirstSignNumber(chart->drawing().firstSignNumber);
        fresh.setFirstRashiLabel(chart->drawing().firstRashiLabel);
        fresh.setAscendantName(chart->drawing().ascendantName);
        fresh.setAscendantSputa(chart->drawing().ascendantSputa);
        // Comparing whole lists demands exactly one announcement. A chart that had first measured
        // the houses alone and then the rest would have told more than one size.
        QCOMPARE(told, QList<QSize>{fresh.readableSize()});
        // A chart that holds its readable size keeps it as its minimum size, so that has to be the
        // final side too.
        QCOMPARE(chart->minimumSize(), fresh.readableSize());
    }
};

NV_TEST_CLASS(HoroscopeChartWidgetTest)
#include "HoroscopeChartWidgetTest.moc"
