/*
 * Opens the same file in a fresh main window for each scenario and looks at the house tab, or at
 * the layout files left behind when the window is gone. A shared helper handles the window's life
 * and the two waits, and each scenario passes in only the work done in between. The settings
 * folder is renewed before each test, so a layout file that exists was written by that test.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"
#include "SettingsFolder.h"

#include "Controls/Horoscope/HouseChartControl.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/HouseChartView.h"
#include "Views/Horoscope/Regions/HouseChartWidget.h"
#include "Views/Horoscope/Regions/HouseCuspsGridWidget.h"
#include "Views/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>

#include <functional>

using namespace nv;

namespace {

constexpr int serverWaitMs = 20000;

/// Opens the file's chart in a new main window, lets `act` work on it, then closes the window.
void run(const std::function<void(ui::MainWindow&)>& act) {
    // Each window waits for its own start-up chart before it opens the file.
    CalculationBoundary::reset();
    // Declared before the window, which holds a plain pointer to it and is destroyed first.
    ui::MainWindowViewModel vm;
    ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
    window.setViewModel(&vm);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
    // The start-up result is remembered because a result is already there; only a different one
    // shows that the file has been calculated.
    const auto before = CalculationBoundary::currentResult();
    test::openFileFromMenu(window);
    QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::currentResult() != before, serverWaitMs);
    act(window);
    // The layout files are looked for after this helper returns, so closing and destroying the
    // window has to be enough to get them written.
    window.close();
}

// Selects the tab by the enum's value, so the tab order has to match the enum. Pending events are
// then handled so that the tab's content is in place for the caller.
void showHouseTab(ui::MainWindow& window) {
    window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"))->setCurrentIndex(int(AppTab::HouseChart));
    QApplication::processEvents();
}

} // namespace

/// The house tab on a file's chart through the program's gateway to the stand-in server, and the layout
/// file it keeps.
class HouseTabEndToEndTest : public QObject {
    Q_OBJECT

    test::SettingsFolder m_settings;

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcEdition::configure();
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        LocalizationUi::apply(QStringLiteral("en"));
    }
    void init() {
        m_settings.renew();
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
    }
    void cleanup() {
        ui::FileDialogs::setInstance(nullptr);
        // Drops the last chart so that it does not outlive the test in the shared calculation
        // state.
        CalculationBoundary::reset();
    }

    void theTabShowsTheFilesCuspsBodiesAndAscendant() {
        // A failed check in here returns from the lambda only, so the helper still closes the
        // window.
        run([](ui::MainWindow& window) {
            showHouseTab(window);
            auto* vm = qobject_cast<ui::HouseChartViewModel*>(window.resource(QStringLiteral("HouseChartVm")));
            QVERIFY(vm);
            auto* view = window.findChild<ui::HouseChartView*>();
            QVERIFY(view && view->viewModel() == vm);
            // The view also exposes its model as a Qt property, which has to be the very same
            // object.
            QCOMPARE(view->property("viewModel").value<QObject*>(), vm);
            auto* chart = window.findChild<ui::HouseChartWidget*>();
            auto* cusps = window.findChild<ui::HouseCuspsGridWidget*>();
            QVERIFY(chart && cusps);
            const auto result = CalculationBoundary::currentResult();
            QCOMPARE(cusps->table()->model()->rowCount(), 12);
            QCOMPARE(chart->chart()->drawing().houseCusps->size(), 12);
            QCOMPARE(vm->planets(), *result->tathKalaChart->planets);
            QVERIFY(!vm->planets().isEmpty());
            // The first grid row is the ascendant's, and the strip repeats it: its label comes
            // first, then its sign, or an empty text when the row has none.
            QCOMPARE(result->gridRows->first().planet, QStringLiteral("La"));
            QCOMPARE(chart->stripValues().first()->text(), QStringLiteral("La"));
            QCOMPARE(chart->stripValues().at(1)->text(), result->gridRows->first().sign.value_or(QString()));
        });
    }

    void theHouseLayoutIsWrittenOnlyOnceTheTabWasShown() {
        const DashboardLayoutStore house(QStringLiteral("house-layout.json"));
        const DashboardLayoutStore main(QStringLiteral("dashboard-layout.json"));
        // This run has to come first, because once the house file is written it stays in the
        // folder for the rest of the test.
        run([](ui::MainWindow&) {});
        QVERIFY(!QFile::exists(house.getPath()));
        QVERIFY(QFile::exists(main.getPath()));

        run([](ui::MainWindow& window) { showHouseTab(window); });
        QVERIFY(QFile::exists(house.getPath()));
        const DashboardLayoutSettings stored = house.load();
        // The two widgets are the house chart and the cusps grid; the loop below makes sure that
        // neither slipped into the main tab's layout.
        QCOMPARE(stored.widgets.size(), 2);
        for (const WidgetPlacement& widget : main.load().widgets)
            QVERIFY(widget.type != DashboardWidgetType::HouseChart &&
                    widget.type != DashboardWidgetType::HouseCuspsGrid);
    }
};

NV_TEST_CLASS(HouseTabEndToEndTest)
#include "HouseTabEndToEndTest.moc"
