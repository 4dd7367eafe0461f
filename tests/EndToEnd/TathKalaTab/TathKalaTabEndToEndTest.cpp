/*
 * Works the Tath Kala tab inside a real main window: its widgets, its saved layout, its annual
 * chart prompt and its links with the main tab. Most cases go through one helper, which opens a
 * window, waits for the natal chart, shows the tab, waits for the first answer that includes that
 * chart and then hands window and view model to the case. The last case builds its window by hand,
 * because it needs the tab never to have been shown. Settings live in a test folder that is
 * renewed for each case, and the shared natal result is cleared between windows.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "SettingsFolder.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "Core/Text/Decimal.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/NumberPromptWindow.h"
#include "Views/Horoscope/Regions/HoroscopeAspectWidget.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/HoroscopePlanetGridView.h"
#include "Views/Horoscope/Regions/HoroscopeSubGridWidget.h"
#include "Views/Horoscope/Regions/TathKalaChartWidget.h"
#include "Views/Horoscope/Regions/TathKalaInfoRailView.h"
#include "Views/Horoscope/TathKalaView.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QUrlQuery>

#include <functional>

using namespace nv;

namespace {

// The limit for each wait on the server. Waits end early when their condition holds.
constexpr int serverWaitMs = 20000;

// Found by object name, since the window may hold other tab widgets.
QTabWidget* tabsOf(ui::MainWindow& window) {
    return window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
}

// Gives null until the tab has been shown for the first time, because the view model is made only
// then.
ui::TathKalaViewModel* tathKalaOf(ui::MainWindow& window) {
    return qobject_cast<ui::TathKalaViewModel*>(window.resource(QStringLiteral("TathKalaVm")));
}

// Handling one event can post others, such as a layout request followed by a paint, so a few
// rounds are run. The fixed number also ends when events keep coming.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

/// A main window on the stand-in server with its start-up chart in, the Tath Kala tab shown and its
/// first answer applied; `act` works on it, then the window closes.
void run(const std::function<void(ui::MainWindow&, ui::TathKalaViewModel&)>& act) {
    // Without this, the wait below would be met at once by the natal result of an earlier window.
    CalculationBoundary::reset();
    // Declared before the window that points to it, so that it is destroyed last.
    ui::MainWindowViewModel vm;
    ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
    window.setViewModel(&vm);
    // A fixed size gives the dashboard the same room on every machine.
    window.resize(1280, 800);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
    // The tab's index is the value of its AppTab entry, so the tabs must stay in the order of that
    // enum.
    tabsOf(window)->setCurrentIndex(int(AppTab::TathKala));
    settle();
    ui::TathKalaViewModel* tathKala = tathKalaOf(window);
    QVERIFY(tathKala);
    // The result is tested first, as a request is read only once there is an answer. Asking for
    // the natal chart in the request rules out an answer calculated before that chart was known.
    QTRY_VERIFY_WITH_TIMEOUT(tathKala->lastResult() != nullptr && tathKala->lastRequest()->natalChart,
                             serverWaitMs);
    // A failed check inside the case leaves only its lambda, so the window is still closed. A
    // failed check above leaves this helper before the case starts.
    act(window, *tathKala);
    window.close();
}

// True picks the chart of the moment, false the gochara chart. The result is null if the widget is
// not on the dashboard.
ui::TathKalaChartWidget* chartOf(ui::MainWindow& window, bool moment) {
    return window.findChild<ui::TathKalaChartWidget*>(moment ? QStringLiteral("TathKalaMomentChart")
                                                             : QStringLiteral("TathKalaGocharaChart"));
}

// How many requests the server has counted for this path. Text that is not a number reads as 0.
int hits(QNetworkAccessManager& network, const char* path) {
    return test::devServerControl(network, "GET", QStringLiteral("hits"),
                                  QUrlQuery{{QStringLiteral("path"), QString::fromLatin1(path)}})
        .trimmed()
        .toInt();
}

} // namespace

/// The Tath Kala tab of the main window against the stand-in server: its dashboard, its layout file and
/// its actions.
class TathKalaTabEndToEndTest : public QObject {
    Q_OBJECT

    test::SettingsFolder m_settings;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        // Uses the program's own configuration of its calculation service, so that is tested as
        // well.
        CalcEdition::configure();
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        LocalizationUi::apply(QStringLiteral("en"));
    }
    // A layout saved by one case would otherwise decide what the next case's dashboard shows.
    void init() { m_settings.renew(); }
    // Also runs when a case fails, so no natal result is left behind.
    void cleanup() { CalculationBoundary::reset(); }

    void theDefaultDashboardFillsAndStepsByADay() {
        run([](ui::MainWindow& window, ui::TathKalaViewModel& vm) {
            auto* view = window.findChild<ui::TathKalaView*>();
            QVERIFY(view && view->viewModel() == &vm);
            // The view model must also be reachable through Qt's property system, not only by the
            // C++ getter.
            QCOMPARE(view->property("viewModel").value<QObject*>(), &vm);
            ui::TathKalaChartWidget* moment = chartOf(window, true);
            ui::TathKalaChartWidget* gochara = chartOf(window, false);
            QVERIFY(moment && gochara);
            QCOMPARE(moment->chart()->houses().size(), 12);
            QCOMPARE(gochara->chart()->houses().size(), 12);
            // The gochara chart starts from the natal ascendant's sign and not from the sign that
            // rises at the chosen moment.
            QCOMPARE(gochara->chart()->drawing().firstSignNumber,
                     CalculationBoundary::natalResult()->tathKalaChart->ascendantSign);
            auto* dasa = window.findChild<ui::HoroscopeDasaWidget*>();
            QVERIFY(dasa && dasa->viewModel());
            QVERIFY(vm.dasaInstances().size() == 1);
            // The dasa rows have a wait of their own, as they can arrive after the chart.
            QTRY_VERIFY_WITH_TIMEOUT(!dasa->viewModel()->dasaRows().isEmpty(), serverWaitMs);
            auto* aspects = qobject_cast<ui::HoroscopeAspectWidget*>(
                window.findChild<ui::TathKalaView*>()->findChild<ui::HoroscopeAspectWidget*>());
            QVERIFY(aspects);
            // No wait is needed for the aspects, which must be filled as soon as the first answer
            // has been applied.
            QVERIFY(!vm.aspectInstances().begin()->second->aspectRows().isEmpty());
            auto* planets = view->findChild<ui::HoroscopePlanetGridView*>();
            QVERIFY(planets && planets->viewModel());
            QCOMPARE(vm.planetGridInstances().size(), 1);
            QTRY_VERIFY_WITH_TIMEOUT(!planets->viewModel()->gridRows().isEmpty(), serverWaitMs);
            // The table must show one row for each row of its view model, so nothing is dropped
            // between the two.
            QCOMPARE(planets->findChild<QTableView*>()->model()->rowCount(),
                     planets->viewModel()->gridRows().size());
            auto* subGrid = view->findChild<ui::HoroscopeSubGridWidget*>();
            QVERIFY(subGrid && subGrid->viewModel());
            QCOMPARE(subGrid->viewModel()->subGridMode(), SubGridMode::Erashtaka);
            QCOMPARE(subGrid->viewModel()->subGridTitle(), ui::SubGridInstanceViewModel::titleOf(SubGridMode::Erashtaka));
            QTRY_VERIFY_WITH_TIMEOUT(!subGrid->viewModel()->subGridRows().isEmpty(), serverWaitMs);
            auto* rail = window.findChild<ui::TathKalaInfoRailView*>();
            QVERIFY(rail);
            QVERIFY(!vm.infoRailSections().isEmpty());

            // A day on, the ascendants stand about a degree further.
            const QString momentBefore = moment->chart()->drawing().ascendantSputa;
            const QString gocharaBefore = gochara->chart()->drawing().ascendantSputa;
            // Copied, because the step replaces the last request.
            const DateTime before = vm.lastRequest()->targetDateTime;
            window.findChild<ui::TathKalaView*>()->findChild<QPushButton*>(QStringLiteral("StepNextDay"))->click();
            QTRY_COMPARE_WITH_TIMEOUT(vm.lastRequest()->targetDateTime.ticks(), before.ticks() + DateTime::TicksPerDay,
                                      serverWaitMs);
            // In 24 hours the sky turns by roughly 361 degrees, so the same clock time a day later
            // has a different ascendant and both texts must change.
            QVERIFY(moment->chart()->drawing().ascendantSputa != momentBefore);
            QVERIFY(gochara->chart()->drawing().ascendantSputa != gocharaBefore);
            // The widgets must have been given the houses of the new moment, and not just a new
            // ascendant text.
            QCOMPARE(moment->chart()->houses(), vm.temporaryChartHouses());
            QCOMPARE(gochara->chart()->houses(), vm.transitChartHouses());
        });
    }

    void theLayoutIsItsOwnFileAndSurvivesARestart() {
        // Two stores on two files: one for this tab, one for the main dashboard. The case shows
        // that a change to the first does not reach the second.
        const DashboardLayoutStore tathKala(QStringLiteral("tathkala-layout.json"));
        const DashboardLayoutStore main(QStringLiteral("dashboard-layout.json"));
        // Set during the first window and read afterwards, to find the same widget in the saved
        // files.
        QUuid moved;
        run([&](ui::MainWindow& window, ui::TathKalaViewModel& vm) {
            auto* dashboard = window.findChild<ui::TathKalaView*>()->dashboard();
            // Edit mode is switched on before the move, as a user would do it.
            vm.toggleEditModeCommand()->execute();
            settle();
            for (const WidgetPlacement& p : dashboard->layout().widgets)
                if (p.type == DashboardWidgetType::Aspect)
                    moved = p.id;
            // The row comes first and the column second, so this is row 1, column 0. The check
            // below builds its point as column and row, and therefore expects (0, 1).
            dashboard->moveWidgetToCell(moved, 1, 0);
            settle();
            vm.saveLayoutCommand()->execute();
            settle();
        });
        QVERIFY(QFile::exists(tathKala.getPath()));
        const auto placedAt = [&](const DashboardLayoutSettings& layout) {
            for (const WidgetPlacement& p : layout.widgets)
                if (p.id == moved)
                    return QPoint(p.col, p.row);
            // No cell has this position, so a widget missing from the layout fails the comparison.
            return QPoint(-1, -1);
        };
        QCOMPARE(placedAt(tathKala.load()), QPoint(0, 1));
        for (const WidgetPlacement& p : main.load().widgets)
            QVERIFY(p.id != moved);

        // A restart shows it there; closing without a save still writes the dashboard.
        QFile::remove(tathKala.getPath());
        run([&](ui::MainWindow& window, ui::TathKalaViewModel&) {
            QVERIFY(window.findChild<ui::TathKalaView*>()->dashboard()->hasBeenShown());
        });
        QVERIFY(QFile::exists(tathKala.getPath()));
    }

    void anAgeOfThirtyAsksForOneSolarReturn() {
        run([](ui::MainWindow& window, ui::TathKalaViewModel& vm) {
            // Takes the place of running the dialog modally: it types the age and presses OK, and
            // the command continues as if a user had answered.
            window.setDialogRunner([](QDialog& dialog) {
                auto* prompt = qobject_cast<ui::NumberPromptWindow*>(&dialog);
                QVERIFY(prompt);
                prompt->valueInput()->setValue(*Decimal::parse(QStringLiteral("30")));
                prompt->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
            });
            QNetworkAccessManager network;
            // The server keeps counting through the whole program, so the case compares with the
            // count before the command.
            const int before = hits(network, "/api/v1/solar-return");
            // Every status is collected, because the text about the age can be replaced by a later
            // one before a wait would see it.
            QStringList statuses;
            // The connection lasts as long as this object. It is declared after the list and so
            // destroyed first, which means that no later status change, such as one during the
            // closing of the window, writes to a list that is gone.
            QObject listening;
            QObject::connect(&vm, &ui::TathKalaViewModel::statusChanged, &listening,
                             [&] { statuses << vm.status(); });
            vm.annualChartCommand()->execute();
            QTRY_VERIFY_WITH_TIMEOUT(!statuses.filter(QStringLiteral("Varshapala chart for age 30")).isEmpty(),
                                     serverWaitMs);
            // The return's moment is calculated, with its fraction of a second.
            QTRY_VERIFY_WITH_TIMEOUT(vm.lastRequest()->targetDateTime.fractionTicks() != 0, serverWaitMs);
            // Read after the returned moment has been calculated, when a second request would
            // already show in the count.
            QCOMPARE(hits(network, "/api/v1/solar-return"), before + 1);
        });
    }

    void withVargaChartShowsTheMomentOnTheMainTab() {
        run([](ui::MainWindow& window, ui::TathKalaViewModel& vm) {
            auto* main = qobject_cast<ui::MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
            vm.withVargaChartCommand()->execute();
            // The command changes the tab before it returns, while the name appears only when the
            // main chart has been calculated, hence the wait.
            QCOMPARE(tabsOf(window)->currentIndex(), int(AppTab::Main));
            QTRY_COMPARE_WITH_TIMEOUT(main->birthName(), QStringLiteral("Tath Kala"), serverWaitMs);
        });
    }

    void aDasaRowSetsTheTathKalaMoment() {
        run([](ui::MainWindow& window, ui::TathKalaViewModel& vm) {
            // The helper leaves the Tath Kala tab in front, so the main tab is shown again before
            // one of its rows is used.
            tabsOf(window)->setCurrentIndex(int(AppTab::Main));
            settle();
            ui::HoroscopeDasaWidget* dasa = nullptr;
            // Both tabs have a dasa widget. The one that does not lie inside the Tath Kala view
            // belongs to the main tab.
            for (auto* widget : window.findChildren<ui::HoroscopeDasaWidget*>())
                if (!window.findChild<ui::TathKalaView*>()->isAncestorOf(widget))
                    dasa = widget;
            QVERIFY(dasa && dasa->viewModel());
            QTRY_VERIFY_WITH_TIMEOUT(!dasa->viewModel()->dasaDisplayRows().isEmpty(), serverWaitMs);
            // Taken by value, so the row stays valid whatever the command does to the list.
            const ui::DasaGridRow row = dasa->viewModel()->dasaDisplayRows().at(1);
            dasa->viewModel()->setDasaTimeAsTathKalaCommand()->execute(QVariant::fromValue(row));
            // The tab and the date fields follow within the command, so they are checked at once.
            QCOMPARE(tabsOf(window)->currentIndex(), int(AppTab::TathKala));
            QCOMPARE(vm.year(), row.date.date().year());
            QCOMPARE(vm.month(), row.date.date().month());
            QCOMPARE(vm.day(), row.date.date().day());
        });
    }

    // The tab's view model is made when the tab first shows, so the row's moment reaches a new one: it is
    // what that view model calculates and shows, not the present moment it starts from.
    void aDasaRowOpensATabNeverShownAtItsMoment() {
        // The shared helper cannot be used here: it shows the Tath Kala tab, which would already
        // make the view model.
        CalculationBoundary::reset();
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        // Confirms the starting point of the case, that no view model has been made yet.
        QVERIFY(!tathKalaOf(window));
        auto* dasa = window.findChild<ui::HoroscopeDasaWidget*>();
        QVERIFY(dasa && dasa->viewModel());
        QTRY_VERIFY_WITH_TIMEOUT(!dasa->viewModel()->dasaDisplayRows().isEmpty(), serverWaitMs);
        const ui::DasaGridRow row = dasa->viewModel()->dasaDisplayRows().at(1);

        dasa->viewModel()->setDasaTimeAsTathKalaCommand()->execute(QVariant::fromValue(row));
        QCOMPARE(tabsOf(window)->currentIndex(), int(AppTab::TathKala));
        // Looked up only now, since it was the command that brought the tab up and so created it.
        ui::TathKalaViewModel* vm = tathKalaOf(window);
        QVERIFY(vm);
        QCOMPARE(vm->year(), row.date.date().year());
        QCOMPARE(vm->day(), row.date.date().day());
        QTRY_VERIFY_WITH_TIMEOUT(vm->lastResult() != nullptr, serverWaitMs);
        // The date fields could be right while the calculation still ran for the present moment,
        // so the request is checked as well.
        QCOMPARE(vm->lastRequest()->targetDateTime.date(), row.date.date());
        window.close();
    }
};

// As the class uses Q_OBJECT in a .cpp file, its moc code has to be included below it.
NV_TEST_CLASS(TathKalaTabEndToEndTest)
#include "TathKalaTabEndToEndTest.moc"
