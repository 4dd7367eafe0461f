/*
 * Exercises the moment and gochara chart widgets, the toolbar and the location dialog against a
 * view model whose calculations a fake service answers. Each test gets its model from
 * answeredModel, which installs the answer before building the model, then acts through menus,
 * buttons or commands and compares the widget with the model. Menu items are found by their
 * visible text, so those lookups rely on the English that init applies. The settings folder,
 * language and current service are shared state, and init renews them before any model exists.
 */
#include "SettingsFolder.h"
#include "TathKalaFixture.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/TathKala/TathKalaChartSource.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Controls/DashboardEditStrip.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Horoscope/Regions/TathKalaChartWidget.h"
#include "Views/Horoscope/TathKalaToolbar.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace nv;
using namespace nv::test;
using nv::ui::TathKalaChartWidget;
using nv::ui::TathKalaToolbar;
using nv::ui::TathKalaViewModel;

namespace {

/// "Title(n)" for a submenu of n items, "-" for a separator, else the text.
QStringList entries(const QMenu* menu) {
    // A submenu's count covers its direct actions, separators included, and does not go into
    // deeper levels. Four styles thus read as "Chart Styles(4)".
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (action->menu())
            texts << QStringLiteral("%1(%2)").arg(action->text()).arg(action->menu()->actions().size());
        else
            texts << action->text();
    }
    return texts;
}

// Looks at the top level of the menu only and returns null when nothing matches. The text must be
// in the language the menu was built in.
QAction* find(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Goes down into submenus, so a marked item inside the Parivritti submenu would be listed too. An
// action that opens a submenu is not reported itself, only its contents.
QStringList checkedIn(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (action->menu())
            texts << checkedIn(action->menu());
        else if (action->isChecked())
            texts << action->text();
    }
    return texts;
}

// Takes the list by value, so the caller's list keeps its order.
QList<int> sorted(QList<int> list) {
    std::sort(list.begin(), list.end());
    return list;
}

/// The moment answer with the ascendant in Libra, so that its 7th house holds Aries.
std::shared_ptr<const TathKalaCalculationResult> libraAnswer() {
    TathKalaCalculationResult result = tathKalaFixture();
    // Signs count from Aries as 1, so 7 is Libra, and 195 degrees is 15 degrees into it (180 +
    // 15). Both fields must name the same sign. Counting seven signs from Libra, with Libra as the
    // first, ends at Aries.
    result.tathKalaChart->ascendantSign = 7;
    result.tathKalaChart->ascendantLongitude = 195.0;
    return std::make_shared<const TathKalaCalculationResult>(result);
}

// Clicks the average of the polygon's corner points, which lies inside a convex house shape. The
// points are in the chart's own coordinates, so the chart must already have its final size. A
// house number that is not on the chart fails the test.
void clickHouse(nv::ui::NatalChartControl* chart, int house) {
    for (const nv::ui::HouseRegion& region : chart->houseRegions()) {
        if (region.houseNumber != house)
            continue;
        QPointF sum;
        for (const QPointF& p : region.polygon)
            sum += p;
        QTest::mouseClick(chart, Qt::LeftButton, {}, (sum / region.polygon.size()).toPoint());
        return;
    }
    QFAIL("no such house on the chart");
}

// Collects print requests in the order they arrive. It must exist before the click under test,
// since it records only what is sent after it subscribes.
struct PrintRequests : QObject {
    QList<RequestPrintSelectionMessage> sent;
    PrintRequests() {
        Messenger::instance().subscribe<RequestPrintSelectionMessage>(
            this, [this](const RequestPrintSelectionMessage& m) { sent << m; });
    }
};

} // namespace

class TathKalaTabWidgetsTest : public QObject {
    Q_OBJECT

    SettingsFolder m_folder;
    std::shared_ptr<FakeCalcService> m_service;

    // Gives a model that has already received the Libra chart. The answer is installed first so
    // that the model's own calculation finds it, and the clock is fixed at noon on 2 January 2030
    // so that requests do not depend on the day the test runs.
    std::unique_ptr<TathKalaViewModel> answeredModel() {
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return libraAnswer(); };
        auto vm = std::make_unique<TathKalaViewModel>([] { return at(2030, 1, 2, 12); });
        settle();
        return vm;
    }

private slots:
    void init() {
        m_folder.renew();
        LocalizationUi::apply(QStringLiteral("en"));
        m_service = installTathKalaService();
    }
    void cleanup() {
        // Pending calls are cancelled while the service is still installed, so none is left to
        // reach the next test.
        cancelPending(*m_service);
        LocalizationUi::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    // ---- the chart menu ----

    void onlyTheMomentChartOffersDivisionsAndHighlights() {
        auto vm = answeredModel();
        // The flag picks the source: true gives the chart of the moment, false the gochara chart.
        // Both widgets share one model.
        TathKalaChartWidget moment(vm->chartSource(true));
        TathKalaChartWidget gochara(vm->chartSource(false));
        QCOMPARE(entries(moment.contextMenu()),
                 (QStringList{"Chart Styles(4)", "-", QStringLiteral("Divisional Chart(%1)")
                                                          .arg(moment.divisionalChartMenu()->actions().size()),
                              "-", "Highlight Aragala", "Highlight Virodha Aragala", "Aspected by this Rashi"}));
        QCOMPARE(entries(gochara.contextMenu()), (QStringList{"Chart Styles(4)"}));
        QVERIFY(!gochara.divisionalChartMenu());

        // One radio per plain division, then a separator and the Parivritti submenu last.
        qsizetype plain = 0;
        // Each comparison adds 0 or 1, which counts the divisions that get their own radio. The
        // Parivritti ones are gathered in the submenu instead.
        for (const NatalChartDivisionOption& option : vm->natalDivisionOptions())
            plain += option.kind != NatalChartDivisionKind::Parivritti;
        const QList<QAction*> items = moment.divisionalChartMenu()->actions();
        QCOMPARE(items.size(), plain + 2);
        for (qsizetype i = 0; i < plain; ++i)
            QVERIFY(items.at(i)->isCheckable() && !items.at(i)->menu());
        QVERIFY(items.at(plain)->isSeparator());
        QCOMPARE(items.last()->text(), QStringLiteral("Parivritti Chart"));
        QVERIFY(!items.last()->menu()->actions().isEmpty());

        // The gochara chart starts at the birth sign (none here: Aries) and numbers no houses.
        QCOMPARE(gochara.chart()->drawing().firstSignNumber, 1);
        QVERIFY(!gochara.chart()->drawing().showHouseNumbers);
    }

    void theHighlightsFollowTheClickedHouse() {
        auto vm = answeredModel();
        TathKalaChartWidget widget(vm->chartSource(true));
        widget.resize(420, 420);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Fetches the item from the menu on each use, so the test never holds on to an action
        // across menu changes.
        const auto trigger = [&](const char* item) { find(widget.contextMenu(), QString::fromLatin1(item))->trigger(); };
        const auto shown = [&] { return widget.chart()->drawing().highlightedHouseNumbers; };

        trigger("Highlight Aragala");
        // No house has been clicked yet, so counting starts at house 1: the house itself, then the
        // 2nd, 4th, 5th and 11th from it.
        QCOMPARE(shown(), std::optional<QList<int>>({1, 2, 4, 5, 11}));
        clickHouse(widget.chart(), 7);
        QCOMPARE(vm->lastClickedHouseNumber(), 7);
        trigger("Highlight Aragala");
        // Counted from house 7, the 2nd, 4th, 5th and 11th are 8, 10, 11 and 5, the last wrapping
        // round (7 + 10 - 12). The comparison also fixes the order.
        QCOMPARE(shown(), std::optional<QList<int>>({7, 8, 10, 11, 5}));
        // Choosing the active highlight again switches it off, which leaves no list at all rather
        // than an empty one.
        trigger("Highlight Aragala");
        QCOMPARE(shown(), std::nullopt);
        // Switched on again first, so the next trigger tests one highlight replacing another. From
        // house 7, the 3rd, 9th, 10th and 12th are 9, 3, 4 and 6.
        trigger("Highlight Aragala");
        trigger("Highlight Virodha Aragala");
        QCOMPARE(shown(), std::optional<QList<int>>({7, 9, 3, 4, 6}));
        trigger("Aspected by this Rashi");
        QVERIFY(shown());
        // House 7 holds Aries; Aries aspects Leo, Scorpio and Aquarius, in houses 11, 2 and 5.
        QCOMPARE(sorted(*shown()), (QList<int>{2, 5, 7, 11}));
        QCOMPARE(shown(), vm->highlightedHouseNumbers());
    }

    void reopeningMarksTheDivisionInTheCurrentLanguage() {
        auto vm = answeredModel();
        TathKalaChartWidget widget(vm->chartSource(true));
        QMenu* divisions = widget.divisionalChartMenu();
        QCOMPARE(checkedIn(divisions), (QStringList{vm->natalDivisionOptions().at(0).toString()}));
        // The plain radios follow the order of the model's options, so index 8 names the same
        // division in the option list and in the menu.
        const NatalChartDivisionOption navamsa = vm->natalDivisionOptions().at(8);
        divisions->actions().at(8)->trigger();
        QCOMPARE(vm->selectedNatalDivision(), navamsa);
        // Sends the signal that opening the menu would send, without showing a popup. The marks
        // and titles are refreshed in response to it.
        emit widget.contextMenu()->aboutToShow();
        QCOMPARE(checkedIn(widget.divisionalChartMenu()), (QStringList{navamsa.toString()}));

        LocalizationUi::apply(QStringLiteral("si"));
        emit widget.contextMenu()->aboutToShow();
        const QString sinhala = vm->natalDivisionOptions().at(8).toString();
        // Guards the next check: if both languages gave the same name, a menu that was never
        // retranslated would pass unnoticed.
        QVERIFY(sinhala != navamsa.toString());
        QCOMPARE(checkedIn(widget.divisionalChartMenu()), (QStringList{sinhala}));
        QCOMPARE(widget.divisionalChartMenu()->title(),
                 LocalizationService::getString(QStringLiteral("NvString.Main.Context.DivisionalChart")));
    }

    // ---- the toolbar ----

    void editModeSwapsTheActionsForTheStrip() {
        auto vm = answeredModel();
        TathKalaToolbar toolbar;
        toolbar.setViewModel(vm.get());
        toolbar.resize(900, 120);
        toolbar.show();
        QCOMPARE(toolbar.actionButtons().size(), 5);
        for (QPushButton* b : toolbar.actionButtons())
            QVERIFY(b->isVisible());
        QVERIFY(toolbar.actionButtons().last()->isEnabled());

        vm->toggleEditModeCommand()->execute();
        for (QPushButton* b : toolbar.actionButtons())
            QVERIFY(!b->isVisible());
        QVERIFY(toolbar.editStrip()->editTools()->isVisible());
        QStringList tips;
        // The search takes in nested buttons, so those without a tooltip are left out and only the
        // four that explain themselves are counted.
        for (const QPushButton* b : toolbar.editStrip()->editTools()->findChildren<QPushButton*>())
            if (!b->toolTip().isEmpty())
                tips << b->text();
        QCOMPARE(tips.size(), 4);
        // Saving the layout also ends edit mode, so the action buttons must return without a
        // second toggle.
        vm->saveLayoutCommand()->execute();
        for (QPushButton* b : toolbar.actionButtons())
            QVERIFY(b->isVisible());
    }

    void printAsksForTheTathKalaTabWhateverTheModel() {
        PrintRequests requests;
        TathKalaToolbar bare;
        bare.printClicked();
        auto vm = answeredModel();
        TathKalaToolbar bound;
        bound.setViewModel(vm.get());
        bound.printClicked();
        const RequestPrintSelectionMessage expected{AppModule::Horoscope, AppTab::TathKala};
        // One request from the toolbar without a model and one from the bound one, both equal: the
        // target tab does not come from the model.
        QCOMPARE(requests.sent, (QList<RequestPrintSelectionMessage>{expected, expected}));
    }

    // Tries each missing half in turn: a toolbar with a model but no window around it, then one
    // inside a window but with no model.
    void theLocationDialogNeedsAWindowAndAModel() {
        auto vm = answeredModel();
        TathKalaToolbar alone;
        alone.setViewModel(vm.get());
        alone.changeLocationClicked();
        QWidget window;
        auto* unbound = new TathKalaToolbar(&window);
        unbound->changeLocationClicked();
        QVERIFY(!window.findChild<ui::TathKalaSettingsWindow*>());
        // A dialog opened without a parent would not be found under the window, so the top-level
        // widgets are searched as well.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<ui::TathKalaSettingsWindow*>(top));
    }

    void theLocationDialogSetsTheSessionPlace() {
        auto vm = answeredModel();
        QWidget window;
        auto* toolbar = new TathKalaToolbar(&window);
        toolbar->setViewModel(vm.get());
        window.show();
        // Looked up on each use because a dialog is gone after it closes, so a stored pointer
        // would not survive from one opening to the next.
        const auto dialog = [&] { return window.findChild<ui::TathKalaSettingsWindow*>(); };
        const auto place = [&] { return dialog()->findChild<QLineEdit*>(QStringLiteral("TxtPlace")); };
        const QString stored = HoroscopeSettingsStore().load().locationTime.placeName.value_or(QString());

        // Cancel changes nothing and asks for nothing.
        toolbar->changeLocationClicked();
        QVERIFY(dialog());
        QCOMPARE(place()->text(), stored);
        // Counted with the dialog already open. Cancel adds no calls, so the same number also
        // marks where the calls caused by Apply begin.
        const qsizetype calls = m_service->chartCalls.size();
        dialog()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        settle();
        QVERIFY(!dialog());
        QCOMPARE(vm->sessionLocation().placeName.value_or(QString()), stored);
        QCOMPARE(m_service->chartCalls.size(), calls);

        // Apply with Galle recalculates once there.
        toolbar->changeLocationClicked();
        place()->setText(QStringLiteral("Galle"));
        // Stands in for picking the entry from the completer's list. Setting the text alone does
        // not emit this signal.
        emit place()->completer()->activated(QStringLiteral("Galle"));
        dialog()->findChild<QPushButton*>(QStringLiteral("ApplyButton"))->click();
        settle();
        QCOMPARE(vm->sessionLocation().placeName, std::optional<QString>(QStringLiteral("Galle")));
        // One calculation of the moment there; the calls after it fetch the next step ahead.
        qsizetype atMoment = 0;
        for (qsizetype i = calls; i < m_service->chartCalls.size(); ++i) {
            const TathKalaCalculationRequest& request = m_service->chartCalls.at(i).request;
            // Counts the requests made for the moment now shown. Calls for other times do not add
            // to it, but the latitude check below covers them too, so steps fetched ahead must
            // also use Galle.
            atMoment += request.targetDateTime == vm->lastRequest()->targetDateTime;
            QCOMPARE(request.temporaryLatitude, vm->sessionLocation().tathKalaLatitude());
        }
        QCOMPARE(atMoment, 1);
        QCOMPARE(vm->status(), QStringLiteral("Astrologer location set to Galle"));

        // The next opening starts from Galle.
        toolbar->changeLocationClicked();
        // The dialog fills in the session's place, which Apply has just changed, where the first
        // opening showed the stored one.
        QCOMPARE(place()->text(), QStringLiteral("Galle"));
        dialog()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
        settle();
    }
};

NV_TEST_CLASS(TathKalaTabWidgetsTest)
#include "TathKalaTabWidgetsTest.moc"
