/*
 * Opens the main window over a fake calculated chart and checks what its main horoscope tab holds,
 * how the toolbar follows the tabs, and when the dashboard's layout is saved. Most tests make a
 * Window, which binds a view model, shows the window and lets queued work finish, and then act
 * through tabs, buttons and menu actions. The layout file outlives a window, so init removes it
 * before each test. The tests on saving close the window before they read what was stored.
 */
#include "NvTest.h"

#include "MainChartFixture.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/Clipboard.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"
#include "Views/Horoscope/Regions/HoroscopeLeftRailView.h"
#include "Views/MainWindow.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace nv;
using namespace nv::test;
using nv::ui::MainHoroscopeViewModel;
using nv::ui::MainWindow;

namespace {

// Takes the place of the system clipboard, so a copy leaves the user's own content alone. Images
// are only counted and texts are dropped.
class CountingClipboard : public nv::ui::Clipboard {
public:
    int images = 0;
    void setText(const QString&) override {}
    void setImage(const QImage&) override { ++images; }
};

// Asks a store with the dashboard's file name for the path, so the tests look where the dashboard
// writes.
QString layoutPath() {
    return DashboardLayoutStore(QStringLiteral("dashboard-layout.json")).getPath();
}

// A missing file and an empty one both give empty bytes, so a caller that needs a saved layout has
// to check for that.
QByteArray layoutBytes() {
    QFile file(layoutPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Window {
    // Declared before the window, so it is destroyed after the window that is bound to it.
    nv::ui::MainWindowViewModel vm;
    // The window's state goes to the scratch folder and not to the user's own file.
    MainWindow window{QDir(scratchFolder()).filePath(QStringLiteral("window-state.json"))};
    explicit Window(bool show = true) {
        window.setViewModel(&vm);
        if (show) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            settle();
        }
    }
    QTabWidget* tabs() const { return window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs")); }
    nv::ui::HoroscopeToolbar* toolbar() const { return window.horoscopeToolbar(); }
    MainHoroscopeViewModel* horoscope() const {
        return qobject_cast<MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
    }
    // Callers pass a MainLayoutPreset as the index, so the button's first actions have to stand in
    // the order of that enumeration.
    QAction* layoutEntry(int index) const { return toolbar()->layoutButton()->actions().at(index); }
};

} // namespace

class MainHoroscopeTabTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

private slots:
    void init() {
        m_service = installFakeCalc();
        // Made current before any window exists, so the tab finds a chart when it is first built.
        makeCurrent(chartResult());
        QFile::remove(layoutPath());
    }
    void cleanup() {
        cancelWaitingCalls(*m_service);
        CalculationBoundary::reset();
    }

    void mainTabHoldsTheDashboardWithChartAndRail() {
        Window w;
        auto* view = w.window.findChild<nv::ui::MainHoroscopeView*>();
        QVERIFY(view);
        QCOMPARE(view->property("viewModel").value<QObject*>(),
                 w.window.resource(QStringLiteral("MainHoroscopeVm")));
        QWidget* page = view;
        QCOMPARE(view->dashboard()->layoutFileName(), QStringLiteral("dashboard-layout.json"));
        QCOMPARE(view->layout()->contentsMargins(), QMargins(0, 6, 0, 0));
        auto* chart = page->findChild<nv::ui::HoroscopeChartWidget*>();
        auto* rail = page->findChild<nv::ui::HoroscopeLeftRailView*>();
        QVERIFY(chart && rail);
        QCOMPARE(chart->viewModel()->chartId(), QStringLiteral("primary"));
        // The rail is bound to the window's one horoscope model, the same object and not another
        // of its kind.
        QCOMPARE(rail->viewModel(), w.horoscope());
        QVERIFY(!chart->viewModel()->natalChartHouses().isEmpty());
    }

    // The program builds the view without a parent and then places it in its page: widgets built before
    // then were styled and measured outside the window, and again once inside it.
    void mainTabBuildsItsWidgetsOnceInsideItsShownPage() {
        MainHoroscopeViewModel vm;
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        page.resize(1000, 560);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The page is on screen and at rest before the view exists, so the view is placed into a
        // page that is already shown.
        settle();
        auto* view = new nv::ui::MainHoroscopeView;
        view->setViewModel(&vm);
        // Giving the view its model must not build the chart or the rail yet.
        QVERIFY(!view->findChild<nv::ui::HoroscopeChartWidget*>());
        QVERIFY(!view->findChild<nv::ui::HoroscopeLeftRailView*>());
        column->addWidget(view);
        // Both have to exist as soon as this returns, as no events run before they are looked up.
        view->show();
        auto* chart = view->findChild<nv::ui::HoroscopeChartWidget*>();
        QVERIFY(chart && view->findChild<nv::ui::HoroscopeLeftRailView*>());
        QCOMPARE(chart->window(), &page);
        settle();
        QVERIFY(chart->isVisible());
    }

    void otherTabsHideTheToolbarAndItsMainTools() {
        Window w;
        nv::ui::HoroscopeToolbar* toolbar = w.toolbar();
        QVERIFY(toolbar->isVisible() && toolbar->showMainTools());
        // The toolbar's visibility and its showMainTools flag are two separate states, and a
        // change of tab has to turn both.
        w.tabs()->setCurrentIndex(int(AppTab::HouseChart));
        QVERIFY(!toolbar->isVisible());
        QVERIFY(!toolbar->showMainTools());
        w.tabs()->setCurrentIndex(int(AppTab::Main));
        QVERIFY(toolbar->isVisible());
        QVERIFY(toolbar->showMainTools());
        QVERIFY(toolbar->mainTools().first()->isVisible());
    }

    void newOpensTheBirthDataDialog() {
        Window w;
        QStringList shown;
        // Stands in for running the dialog, which would otherwise wait for a user; it only notes
        // the dialog's class.
        w.window.setDialogRunner([&](QDialog& dialog) { shown << dialog.metaObject()->className(); });
        auto* newButton = qobject_cast<QPushButton*>(w.toolbar()->mainTools().first());
        QVERIFY(newButton && newButton->isEnabled());
        newButton->click();
        QCOMPARE(shown, QStringList{QStringLiteral("nv::ui::BirthDataWindow")});
    }

    void editCopyChartCopiesThePrimaryChart() {
        auto clipboard = std::make_unique<CountingClipboard>();
        // Kept because ownership moves to Clipboard in the next line. The count has to be read
        // before that instance is given up at the end.
        CountingClipboard* fake = clipboard.get();
        nv::ui::Clipboard::setInstance(std::move(clipboard));
        Window w;
        QList<std::optional<QString>> asked;
        QObject receiver;
        Messenger::instance().subscribe<RequestChartCopyMessage>(
            &receiver, [&](const RequestChartCopyMessage& m) { asked << m.chartId; });
        QAction* copy = nullptr;
        // Looks one level down, in the submenus, and finds the entry by its text key, so the
        // search does not depend on the language.
        for (QAction* menu : w.window.moreMenu()->actions())
            if (menu->menu())
                for (QAction* item : menu->menu()->actions())
                    if (item->property("nvKey").toString() == QLatin1String("NvString.Menu.CopyChart"))
                        copy = item;
        QVERIFY(copy && copy->isEnabled());
        copy->trigger();
        // One request for the primary chart and one image: the entry must neither ask twice nor
        // copy another chart.
        QCOMPARE(asked, (QList<std::optional<QString>>{QStringLiteral("primary")}));
        QCOMPARE(fake->images, 1);
        nv::ui::Clipboard::setInstance(nullptr);
    }

    void aShownPresetIsNotSavedOnClose() {
        {
            Window w;
            w.window.close();
        }
        const QByteArray saved = layoutBytes();
        // Without a saved layout the last comparison could hold between two missing files.
        QVERIFY(!saved.isEmpty());
        {
            Window w;
            w.layoutEntry(int(nv::ui::MainLayoutPreset::Simple))->trigger();
            settle();
            QVERIFY(w.horoscope()->isPresetLayoutShown());
            w.window.close();
        }
        QCOMPARE(layoutBytes(), saved);
    }

    void aKeptPresetIsTheSavedLayout() {
        Window w;
        w.layoutEntry(int(nv::ui::MainLayoutPreset::Simple))->trigger();
        settle();
        // Keeping the preset ends the state in which it is merely shown, and that state is what
        // holds back saving on close.
        w.toolbar()->keepLayoutAction()->trigger();
        settle();
        QVERIFY(!w.horoscope()->isPresetLayoutShown());
        w.window.close();
        // Read through a new store, so the widgets come from the file and not from the window's
        // memory.
        const DashboardLayoutSettings stored =
            DashboardLayoutStore(QStringLiteral("dashboard-layout.json")).load();
        const DashboardLayoutSettings simple =
            MainHoroscopeViewModel::getLayoutPreset(nv::ui::MainLayoutPreset::Simple);
        // Equal sizes come first, as the loop reads both lists by one index. Only the widgets'
        // types and their order are compared.
        QCOMPARE(stored.widgets.size(), simple.widgets.size());
        for (qsizetype i = 0; i < simple.widgets.size(); ++i)
            QCOMPARE(stored.widgets[i].type, simple.widgets[i].type);
    }

    void closingOnAnotherTabStillSavesTheMainDashboard() {
        Window w;
        w.tabs()->setCurrentIndex(int(AppTab::Graphs));
        settle();
        // Leaving the tab writes nothing by itself, so the file found below comes from the close.
        QVERIFY(!QFile::exists(layoutPath()));
        w.window.close();
        QVERIFY(QFile::exists(layoutPath()));
    }

    void aMainTabNeverShownIsNotSaved() {
        // The window is bound to its model but never shown. Closing it must not write a layout for
        // a dashboard that never appeared.
        Window w(false);
        w.window.close();
        QVERIFY(!QFile::exists(layoutPath()));
    }
};

NV_TEST_CLASS(MainHoroscopeTabTest)
#include "MainHoroscopeTabTest.moc"
