/*
 * Checks the main window as a whole: modules and tabs, toolbars, the More menu, dialogs opened by
 * entry or message, language and theme switches, and the stored window geometry. Most cases act
 * through keys, menu items or Messenger messages and read the result from visible widgets, the
 * view model or a fake service. Cases about an open window use the one from `shared`, which `init`
 * puts back on the main tab; cases about how a window starts build their own Shown. Language,
 * theme, current chart, clipboard and file pickers are global, so a case that changes one restores
 * it.
 */
#include "FakeCalcService.h"
#include "NvTest.h"

#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/RequestChartCopyMessage.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Models/Messages/RequestNewHoroscopeMessage.h"
#include "Models/Messages/RequestNumberInputMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Shell/WindowStateStore.h"
#include "Services/Ui/Clipboard.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/DefaultToolbar.h"
#include "Views/Horoscope/Dialogs/NumberPromptWindow.h"
#include "Views/Horoscope/KpView.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/TathKalaView.h"
#include "Views/MainWindow.h"
#include "Views/Shell/StatusBarLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using nv::AppModule;
using nv::AppTab;
using nv::Messenger;
using nv::ui::MainWindow;
using nv::ui::MainWindowViewModel;

namespace {

// Writes into a string owned by the case, so it must be uninstalled before that string goes.
// Images are dropped.
class FakeClipboard : public nv::ui::Clipboard {
public:
    explicit FakeClipboard(QString* text)
        : m_text(text) {}
    void setText(const QString& text) override { *m_text = text; }
    void setImage(const QImage&) override {}

private:
    QString* m_text;
};

struct SaveCall {
    QString title;
    QString suggested;
    QStringList filters;
};

// Records save questions and gives a fixed answer, none standing for a cancelled picker. An open
// question counts as cancelled and is not recorded.
class FakeFileDialogs : public nv::ui::FileDialogs {
public:
    FakeFileDialogs(QList<SaveCall>* calls, std::optional<QString> answer)
        : m_calls(calls)
        , m_answer(std::move(answer)) {}
    std::optional<QString> saveFile(QWidget*, const QString& title, const QString& suggested,
                                    const QStringList& filters, const QString&) override {
        m_calls->append({title, suggested, filters});
        return m_answer;
    }
    std::optional<QString> openFile(QWidget*, const QString&, const QStringList&) override {
        return std::nullopt;
    }

private:
    QList<SaveCall>* m_calls;
    std::optional<QString> m_answer;
};

// Gives a new numbered folder on each call, window1, window2 and so on, so that no window starts
// from the geometry another one saved. The state file itself is not created, which makes the next
// window a first run.
QString statePath() {
    static int n = 0;
    const QString folder = nv::test::scratchFolder() + QStringLiteral("/window%1").arg(++n);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/window-state.json");
}

// A shown window with its view model, as the program opens it.
struct Shown {
    // The default argument is evaluated at each call, so a Shown without a path gets a folder of
    // its own. A case passes a path when it wants to prepare the stored state or read it back.
    explicit Shown(const QString& path = statePath())
        : window(path) {
        window.setViewModel(&vm);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Declared before the window, so it is built first and destroyed last: the window keeps a
    // pointer to it and must not outlive it.
    MainWindowViewModel vm;
    MainWindow window;
    QTabWidget* tabs() const { return window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs")); }
    // False for a widget that is hidden and also for one that does not exist, so a negated check
    // holds for a page not built yet.
    bool shows(const char* name) const {
        auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
};

// Reduces a menu to its keys, with "-" for a separator. An item without a key gives an empty
// string, which still counts as a place in the list.
QStringList keysOf(const QList<QAction*>& actions) {
    QStringList keys;
    for (QAction* a : actions)
        keys << (a->isSeparator() ? QStringLiteral("-") : a->property("nvKey").toString());
    return keys;
}

// Where the widgets of `window` named `names` stand, in that order.
QList<QRect> placesOf(const QWidget& window, const QList<const char*>& names) {
    QList<QRect> places;
    for (const char* name : names)
        places << window.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
    return places;
}

// How many parts each widget had when it joined a parent, as the parent heard of it.
class JoinWatch : public QObject {
public:
    // Installed on the application object, the filter sees the events of widgets in the whole
    // program, also of those not yet made.
    JoinWatch() { qApp->installEventFilter(this); }
    // The parts `child` had when it last joined `parent`, or -1 if it never did.
    [[nodiscard]] int partsWhenJoined(const QObject* parent, const QObject* child) const {
        // Searches from the newest entry back, since a widget can join the same parent more than
        // once and only the last time counts.
        for (qsizetype i = m_joins.size() - 1; i >= 0; --i)
            if (m_joins.at(i).parent == parent && m_joins.at(i).child == child)
                return m_joins.at(i).parts;
        return -1;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget built with its parent joins it at the start of its own constructor, before it
        // has children, and is noted with 0. One put together apart and then moved in is noted
        // with the number of its parts.
        if (event->type() == QEvent::ChildAdded)
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                m_joins.append({watched, child, int(child->findChildren<QWidget*>().size())});
        // Only watches: returning true would keep the event from its receiver.
        return false;
    }

private:
    // The pointers serve for comparison and are not followed, so an entry may stay after its
    // objects are gone.
    struct Join {
        const QObject* parent;
        const QObject* child;
        int parts;
    };
    QList<Join> m_joins;
};

/// A page's layout that notes each rectangle it is laid out in.
class NotedLayout final : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    // Notes the rectangle before passing it on, so that a pass at a width that is soon replaced
    // leaves a trace too.
    void setGeometry(const QRect& rect) override {
        laidOut << rect;
        QVBoxLayout::setGeometry(rect);
    }
    QList<QRect> laidOut;
};

// Returns the submenu of the first item with the key, or null when there is none. Callers use the
// result at once, so a renamed key shows as a crash at the call, not as a failed check.
QMenu* submenuOf(QMenu* menu, const QString& key) {
    for (QAction* a : menu->actions())
        if (a->property("nvKey").toString() == key)
            return a->menu();
    return nullptr;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    // One shown window for the cases that act on an open window and read back what they did; a case that
    // checks what a window is when it opens builds its own. Each case finds it on the horoscope module's
    // main tab, with the window's own dialogs.
    std::unique_ptr<Shown> m_shared;
    // Built at the first request, so running a single case that needs no shared window does not
    // make one.
    Shown& shared() {
        if (!m_shared)
            m_shared = std::make_unique<Shown>();
        return *m_shared;
    }

private slots:
    void initTestCase() {
        // The theme is set before the first window is built, at a text scale of 1.0 that the size
        // checks rely on.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        // The window's marriage module asks for its first match at once; here nobody answers.
        nv::CalcServices::setCurrent(std::make_shared<nv::test::FakeCalcService>());
    }
    void cleanupTestCase() {
        // The window goes before the service is taken away, so it does not live on without one.
        m_shared.reset();
        nv::CalcServices::setCurrent(nullptr);
    }
    void init() {
        nv::LocalizationService::apply(QStringLiteral("en"));
        // Undoes what the last case may have left: a dialog runner, another module, another tab.
        // Nothing is built here if no case has asked for the window yet.
        if (m_shared) {
            m_shared->window.setDialogRunner({});
            m_shared->vm.setActiveModule(AppModule::Horoscope);
            m_shared->tabs()->setCurrentIndex(static_cast<int>(AppTab::Main));
        }
    }

    // Works on its own window, because it needs one whose marriage module has not been made yet.
    void sendToMarriageTakesTheCurrentChartAsThatPartner() {
        nv::CalculationBoundary::reset();
        Shown s;
        QAction* asGirl = nullptr;
        QAction* asBoy = nullptr;
        for (QAction* a : submenuOf(s.window.moreMenu(), QStringLiteral("NvString.Menu.File"))->actions()) {
            if (a->property("nvKey").toString() == QLatin1String("NvString.Marriage.SendAsGirl"))
                asGirl = a;
            if (a->property("nvKey").toString() == QLatin1String("NvString.Marriage.SendAsBoy"))
                asBoy = a;
        }
        QVERIFY(asGirl && asGirl->isEnabled() && asBoy && asBoy->isEnabled());

        asGirl->trigger();
        QCOMPARE(s.vm.activeModule(), AppModule::Horoscope); // no chart yet: nothing happens
        // `resource` only looks up, so null here means that the entry did not build the module for
        // nothing.
        QVERIFY(!s.window.resource(QStringLiteral("MarriageVm")));

        nv::TathKalaCalculationRequest request;
        request.targetDateTime = *nv::DateTime::fromParts(1985, 7, 14, 6, 45, 30);
        nv::HoroscopeFileMetadata person;
        person.userName = QStringLiteral("Nimal Perera");
        nv::CalculationBoundary::setCurrentChart(
            std::make_shared<const nv::TathKalaCalculationRequest>(request),
            std::make_shared<const nv::HoroscopeFileMetadata>(person), nullptr);
        asBoy->trigger();
        QCOMPARE(s.vm.activeModule(), AppModule::Marriage);
        // The module is made to take the chart, and is the one that then shows.
        auto* marriage = qobject_cast<nv::ui::MarriageWorkspaceViewModel*>(
            s.window.resource(QStringLiteral("MarriageVm")));
        QVERIFY(marriage);
        // `ensureResource` would make the model if it were missing; getting the same pointer shows
        // that the module and the menu entry share one.
        QCOMPARE(s.window.ensureResource(QStringLiteral("MarriageVm")), marriage);
        // Only the chosen partner is replaced. The other keeps the default name.
        QCOMPARE(marriage->girlName(), QStringLiteral("Bride"));
        QCOMPARE(marriage->boyName(), QStringLiteral("Nimal Perera"));
        // The chart was not marked natal by this case, so the mark comes from the way it was
        // handed over.
        QVERIFY(marriage->boyRequest()->isNatal);
        const QString line = nv::LocalizationService::getString(QStringLiteral("NvString.Module.Marriage")) +
                             QStringLiteral(": Bride & Nimal Perera");
        QCOMPARE(s.vm.statusBarMessage(), line);

        // A new pair while the module shows renames the line at once.
        marriage->applyDualData(nv::ui::MarriageWorkspaceViewModel::defaultPair());
        QCOMPARE(s.vm.statusBarMessage(),
                 nv::LocalizationService::getString(QStringLiteral("NvString.Module.Marriage")) +
                     QStringLiteral(": Bride & Groom"));
        nv::CalculationBoundary::reset();
    }

    void ctrlDigitsSwitchModulesAndTheTabStays() {
        Shown& s = shared();
        s.tabs()->setCurrentIndex(static_cast<int>(AppTab::Graphs));
        const AppModule expected[] = {AppModule::Horoscope, AppModule::Marriage, AppModule::Litha,
                                      AppModule::Vastu, AppModule::SoundYoni};
        // Counts down so that each key changes something: Ctrl+5 first and Ctrl+1 last. Counting
        // up would begin with the horoscope module, which already shows, and that first key would
        // prove nothing.
        for (int i = 4; i >= 0; --i) {
            QTest::keyClick(&s.window, static_cast<Qt::Key>(Qt::Key_1 + i), Qt::ControlModifier);
            QCOMPARE(s.vm.activeModule(), expected[i]);
        }
        QTest::keyClick(&s.window, Qt::Key_3, Qt::ControlModifier);
        QVERIFY(s.shows("LithaWorkspaceView") && s.shows("LithaToolbar"));
        QVERIFY(!s.tabs()->isVisible() && !s.shows("BirthSummary") && !s.shows("GraphsToolbar"));
        QVERIFY(s.shows("MoreButton") && s.shows("StatusBar"));
        QTest::keyClick(&s.window, Qt::Key_1, Qt::ControlModifier);
        // The Graphs tab chosen before the round of modules is still the current one.
        QCOMPARE(s.tabs()->currentIndex(), static_cast<int>(AppTab::Graphs));
        QVERIFY(s.shows("GraphsToolbar") && !s.shows("LithaWorkspaceView"));
    }

    void theVastuAndSoundYoniModulesShowTheirOwnToolbarsAndViews() {
        Shown& s = shared();
        QTest::keyClick(&s.window, Qt::Key_4, Qt::ControlModifier);
        // Checks the neighbour's toolbar as well, since both could otherwise stand in the row
        // together.
        QVERIFY(s.shows("VastuToolbar") && s.shows("VastuWorkspaceView") && !s.shows("SoundYoniToolbar"));
        QTest::keyClick(&s.window, Qt::Key_5, Qt::ControlModifier);
        QVERIFY(s.shows("SoundYoniToolbar") && s.shows("SoundYoniWorkspaceView") && !s.shows("VastuToolbar"));
        QTest::keyClick(&s.window, Qt::Key_1, Qt::ControlModifier);
    }

    void toolbarOfTheSelectedTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("toolbar");
        QTest::newRow("main") << 0 << "HoroscopeToolbar";
        QTest::newRow("tath kala") << 1 << "TathKalaToolbar";
        QTest::newRow("house chart") << 2 << "HouseChartToolbar";
        QTest::newRow("ashtakavarga") << 3 << "DefaultToolbar";
        QTest::newRow("charts") << 4 << "ChartsToolbar";
        QTest::newRow("graphs") << 5 << "GraphsToolbar";
        QTest::newRow("kp") << 6 << "KpToolbar";
        QTest::newRow("predictions") << 7 << "DefaultToolbar";
        QTest::newRow("sripati") << 8 << "DefaultToolbar";
        QTest::newRow("aspects") << 9 << "DefaultToolbar";
        QTest::newRow("astronomy") << 10 << "DefaultToolbar";
    }
    void toolbarOfTheSelectedTab() {
        QFETCH(int, tab);
        QFETCH(QString, toolbar);
        Shown& s = shared();
        // Steps away first so that the selection really changes: tab 0 is reached from tab 3, the
        // others from tab 0. `init` leaves the window on tab 0, where choosing 0 again would do
        // nothing.
        s.tabs()->setCurrentIndex(tab == 0 ? 3 : 0);
        s.tabs()->setCurrentIndex(tab);
        // Collects whatever shows among the toolbars, so the comparison fails on a second visible
        // one as well as on a missing one.
        QStringList visible;
        for (const char* name : {"HoroscopeToolbar", "TathKalaToolbar", "HouseChartToolbar", "ChartsToolbar",
                                 "GraphsToolbar", "KpToolbar", "DefaultToolbar"})
            if (s.shows(name))
                visible << QString::fromLatin1(name);
        QCOMPARE(visible, QStringList{toolbar});
        // The status line opens with the tab's own label, so for Aspects it starts with that label
        // and a colon.
        QVERIFY(s.vm.statusBarMessage().startsWith(s.tabs()->tabText(tab) + QStringLiteral(": ")));
    }

    void defaultToolbarPrintIsEnabledAndAsksForTheActiveTab() {
        // The shared window: a second one would answer the request too. Its dialog runner is set here only.
        Shown& s = shared();
        // The runner set below refers to a local counter, so it has to be removed however the case
        // ends, also when a check returns early.
        const auto noRunner = qScopeGuard([&s] { s.window.setDialogRunner({}); });
        s.tabs()->setCurrentIndex(static_cast<int>(AppTab::Aspects));
        auto* toolbar = s.window.findChild<nv::ui::DefaultToolbar*>(QStringLiteral("DefaultToolbar"));
        QVERIFY(toolbar && toolbar->isVisible());
        QCOMPARE(toolbar->printButton()->text(), QStringLiteral("Print"));
        QVERIFY(toolbar->printButton()->isEnabled());
        // The window answers with the print selection; here it closes unanswered.
        int dialogs = 0;
        s.window.setDialogRunner([&dialogs](QDialog&) { ++dialogs; });
        QObject recipient;
        QList<nv::RequestPrintSelectionMessage> sent;
        nv::Messenger::instance().subscribe<nv::RequestPrintSelectionMessage>(
            &recipient, [&sent](const nv::RequestPrintSelectionMessage& m) { sent << m; });
        toolbar->printClick();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first(), nv::RequestPrintSelectionMessage{});
        // The toolbar names no module and no tab. It leaves it to the receiver to find the page
        // that is showing.
        QVERIFY(!sent.first().module && !sent.first().tab);
        // One request opens one dialog. A second window listening would have raised a dialog of
        // its own.
        QCOMPARE(dialogs, 1);
    }

    void menuTree() {
        Shown& s = shared();
        QMenu* more = s.window.moreMenu();
        QCOMPARE(keysOf(more->actions()),
                 (QStringList{"NvString.Menu.File", "NvString.Menu.Modules", "NvString.Menu.Edit",
                              "NvString.Menu.View", "NvString.Menu.Special", "NvString.Main.Dasa.Header",
                              "NvString.Menu.Options", "NvString.Menu.Language", "NvString.Menu.Print",
                              "NvString.Menu.Help"}));
        // The empty string is an item without a key, just before Exit. `signOutHiddenWithAnApiKey`
        // finds the sign-out action in that same place.
        QCOMPARE(keysOf(submenuOf(more, "NvString.Menu.File")->actions()),
                 (QStringList{"NvString.Menu.NewHoroscope", "NvString.Menu.Open", "NvString.Menu.Save",
                              "NvString.Menu.Info", "-", "NvString.Marriage.SendAsGirl",
                              "NvString.Marriage.SendAsBoy", "-", "", "NvString.Menu.Exit"}));
        QMenu* modules = submenuOf(more, "NvString.Menu.Modules");
        QStringList gestures;
        for (QAction* a : modules->actions())
            gestures << a->text().section(QLatin1Char('\t'), 1);
        QCOMPARE(gestures, (QStringList{"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5"}));
        QCOMPARE(keysOf(submenuOf(more, "NvString.Menu.Print")->actions()).size(), 13);
        QCOMPARE(submenuOf(more, "NvString.Menu.Language")->actions().size(), 2);

        // Counted from 0, so item 3 is the fourth entry, the one that carries Ctrl+4.
        modules->actions().at(3)->trigger();
        QCOMPARE(s.vm.activeModule(), AppModule::Vastu);
    }

    // Start-up builds the main tab alone: every other page, its toolbar and its view model come when the
    // page first shows, once. Until then the window's only dasa widgets are the main tab's. The view and
    // its toolbar are made in their places, so that their parts are styled under the window's sheet as
    // they are made, rather than built apart and styled again, whole, when moved in.
    void eachPageIsBuiltWhenFirstShown_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("view");
        // An empty name means that the view's object name is not checked; likewise an empty
        // resource means that no view model is looked for.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolbar");
        QTest::addColumn<QString>("resource");
        // A row fills either the tab or the module and sets the other to -1, which tells the test
        // which way to open the page.
        const int none = -1;
        QTest::newRow("tath kala") << 1 << none << "TathKalaView"
                                   << ""
                                   << "TathKalaToolbar"
                                   << "TathKalaVm";
        QTest::newRow("house chart") << 2 << none << "HouseChartView"
                                     << ""
                                     << "HouseChartToolbar"
                                     << "HouseChartVm";
        QTest::newRow("ashtakavarga") << 3 << none << "AshtakaVargaView"
                                      << ""
                                      << "DefaultToolbar"
                                      << "";
        QTest::newRow("charts") << 4 << none << "ChartsView"
                                << "ChartsTabView"
                                << "ChartsToolbar"
                                << "";
        QTest::newRow("graphs") << 5 << none << "GraphsView"
                                << ""
                                << "GraphsToolbar"
                                << "GraphsVm";
        QTest::newRow("kp") << 6 << none << "KpView"
                            << "KpView"
                            << "KpToolbar"
                            << "KpVm";
        QTest::newRow("predictions") << 7 << none << "PredictionsView"
                                     << ""
                                     << "DefaultToolbar"
                                     << "";
        QTest::newRow("sripati") << 8 << none << "SripatiView"
                                 << ""
                                 << "DefaultToolbar"
                                 << "";
        QTest::newRow("aspects") << 9 << none << "AspectsView"
                                 << "AspectsTabView"
                                 << "DefaultToolbar"
                                 << "";
        QTest::newRow("astronomy") << 10 << none << "AstronomyView"
                                   << "AstronomyTabView"
                                   << "DefaultToolbar"
                                   << "";
        QTest::newRow("marriage") << none << 1 << "MarriageWorkspaceView"
                                  << ""
                                  << "MarriageToolbar"
                                  << "MarriageVm";
        QTest::newRow("litha") << none << 2 << "LithaWorkspaceView"
                               << ""
                               << "LithaToolbar"
                               << "LithaVm";
        QTest::newRow("vastu") << none << 3 << "VastuWorkspaceView"
                               << ""
                               << "VastuToolbar"
                               << "VastuVm";
        QTest::newRow("sound yoni") << none << 4 << "SoundYoniWorkspaceView"
                                    << ""
                                    << "SoundYoniToolbar"
                                    << "SoundYoniVm";
    }
    void eachPageIsBuiltWhenFirstShown() {
        QFETCH(int, tab);
        QFETCH(int, module);
        QFETCH(QString, view);
        QFETCH(QString, name);
        QFETCH(QString, toolbar);
        QFETCH(QString, resource);
        Shown s;
        // Compares class names as text, because the view's type differs from row to row and comes
        // from the data. It returns a list so that a page built twice is noticed.
        const auto built = [&s, &view] {
            QList<QWidget*> found;
            for (QWidget* w : s.window.findChildren<QWidget*>())
                if (QLatin1String(w->metaObject()->className()) == QStringLiteral("nv::ui::") + view)
                    found << w;
            return found;
        };
        QVERIFY(built().isEmpty());
        QVERIFY(!s.window.findChild<QWidget*>(toolbar));
        if (!resource.isEmpty())
            QVERIFY(!s.window.resource(resource));
        auto* main = s.window.findChild<nv::ui::MainHoroscopeView*>();
        QVERIFY(main);
        // A dasa widget outside the main view would mean that some other page had already been
        // built.
        for (auto* dasa : s.window.findChildren<nv::ui::HoroscopeDasaWidget*>())
            QVERIFY(main->isAncestorOf(dasa));

        // Goes to the page as the program does: a tab by message, a module by command. It is
        // called twice, for the first show and for the return.
        const auto show = [&] {
            if (tab >= 0)
                Messenger::instance().send(nv::NavigateToTabMessage{static_cast<AppTab>(tab)});
            else
                s.vm.selectModuleCommand()->execute(module);
        };
        // Installed after the window has been built and just before the first show, so that it
        // records only what that show adds.
        const JoinWatch joins;
        show();
        QCOMPARE(built().size(), 1);
        QWidget* page = built().constFirst();
        QTRY_VERIFY(page->isVisible());
        QVERIFY(s.shows(toolbar.toLatin1().constData()));
        // 0 parts means that the view was made inside its place and filled afterwards; a larger
        // number, that it was built apart and moved in. -1 would mean that it never joined this
        // parent while watched.
        QCOMPARE(joins.partsWhenJoined(page->parentWidget(), page), 0);
        QWidget* bar = s.window.findChild<QWidget*>(toolbar);
        QCOMPARE(joins.partsWhenJoined(bar->parentWidget(), bar), 0);
        if (!name.isEmpty())
            QCOMPARE(page->objectName(), name);
        if (!resource.isEmpty())
            QVERIFY(s.window.resource(resource));

        // Leaves both ways at once, to the first module and to the main tab, so the page is hidden
        // whether it belongs to a tab or to a module.
        s.vm.selectModuleCommand()->execute(0);
        Messenger::instance().send(nv::NavigateToTabMessage{AppTab::Main});
        QVERIFY(!page->isVisible());
        show();
        // Comparing with the same pointer shows that the second visit reuses the page. A count of
        // one would also hold for a page destroyed and built anew.
        QCOMPARE(built(), QList<QWidget*>{page});
        QVERIFY(page->isVisible());
    }

    // A holder waiting hidden for its page was built and styled at every start, and restyled at every theme
    // switch, drawing nothing: the first show holds the tabs' pages and the first tab's toolbar alone, and a
    // module's holders, or another tab's toolbar's, are made as they first show.
    void aPageHolderIsMadeAsItsPageFirstShows() {
        Shown s;
        // The holders are reached through the parents of known widgets: the tabs' parent, its
        // parent, and two levels up from the main toolbar. A change in this nesting has to be
        // followed here.
        QWidget* content = s.tabs()->parentWidget();
        QWidget* rows = content->parentWidget();
        QWidget* toolbars =
            s.window.findChild<QWidget*>(QStringLiteral("HoroscopeToolbar"))->parentWidget()->parentWidget();
        // Counts direct children only. Deeper widgets would grow with every page's content and
        // hide the number of holders.
        const auto held = [](const QWidget* w) {
            return w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
        };
        QCOMPARE(held(content), 1);
        QCOMPARE(held(rows), 2);
        QCOMPARE(held(toolbars), 1);

        s.vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Marriage));
        // The first visit to the module adds one holder beside the tabs and one in the rows; the
        // second visit, further down, adds none.
        QCOMPARE(held(content), 2);
        QCOMPARE(held(rows), 3);
        QVERIFY(s.shows("MarriageToolbar") && s.shows("MarriageWorkspaceView"));
        s.vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Horoscope));
        QVERIFY(!s.shows("MarriageToolbar") && !s.shows("MarriageWorkspaceView"));
        s.vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Marriage));
        QCOMPARE(held(content), 2);
        s.vm.selectModuleCommand()->execute(static_cast<int>(AppModule::Horoscope));

        Messenger::instance().send(nv::NavigateToTabMessage{AppTab::TathKala});
        QCOMPARE(held(toolbars), 2);
        QVERIFY(s.shows("TathKalaToolbar") && !s.shows("HoroscopeToolbar"));
        Messenger::instance().send(nv::NavigateToTabMessage{AppTab::Main});
        // Back on the main tab the second toolbar's holder stays and is only hidden, so the count
        // does not fall.
        QCOMPARE(held(toolbars), 2);
        QVERIFY(s.shows("HoroscopeToolbar") && !s.shows("TathKalaToolbar"));
    }

    // The window takes its style sheet when it is polished, on its first show: a part of it polished and laid
    // out before that is measured in the fonts of no sheet and then again in the sheet's. (The toolkit's own
    // pieces, such as a combo box's list, polish themselves.)
    void itsPartsArePolishedOnlyWhenTheWindowShows() {
        // Set up before the window, unlike in the page test, since the joins of interest happen
        // while the window is being built.
        const JoinWatch joins;
        MainWindowViewModel vm;
        MainWindow window(statePath());
        window.setViewModel(&vm);
        auto* toolbar = window.findChild<QWidget*>(QStringLiteral("HoroscopeToolbar"));
        auto* page = window.findChild<nv::ui::MainHoroscopeView*>();
        QVERIFY(toolbar && page);
        QCOMPARE(joins.partsWhenJoined(page->parentWidget(), page), 0);
        QCOMPARE(joins.partsWhenJoined(toolbar->parentWidget(), toolbar), 0);
        // The order matters: the division picker is the first name added in the loop, so it stands
        // at index 2, where it is read further down.
        QList<QWidget*> parts{toolbar, page};
        for (const char* name : {"DivisionPicker", "ChartStylePicker", "LayoutUnsavedHint", "BirthSummary",
                                 "BirthName", "HoroscopeTabs", "StatusBarMessage"})
            parts << window.findChild<QWidget*>(QString::fromLatin1(name));
        // The tools of the toolbar's normal face, beside the group that holds the division picker.
        QWidget* face = parts.at(2)->parentWidget()->parentWidget();
        QList<QWidget*> measured = parts;
        for (QPushButton* button : face->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            measured << button;
        // Guards against an empty search. There are 9 parts, so more than 12 widgets are wanted,
        // which means at least four tool buttons were found.
        QVERIFY(measured.size() > parts.size() + 3);
        // Gathers all offenders before failing, so that one run names every widget polished too
        // soon.
        QStringList early;
        for (const QWidget* w : std::as_const(measured))
            if (w->testAttribute(Qt::WA_WState_Polished))
                early << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                             w->objectName();
        QVERIFY2(early.isEmpty(), qPrintable(early.join(QStringLiteral(", "))));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // After the show the same parts must be visible, apart from the hint about an unsaved
        // layout, which has nothing to report.
        for (QWidget* w : std::as_const(parts))
            QVERIFY2(w->isVisible() == (w->objectName() != QStringLiteral("LayoutUnsavedHint")),
                     qPrintable(w->objectName()));
    }

    void exactlyOneDasaTick() {
        // The dasa system can be chosen once a chart is shown.
        nv::TathKalaCalculationRequest request;
        request.isNatal = true;
        nv::TathKalaCalculationResult result;
        // An empty chart is enough, since the menu asks whether there is one and not what is in
        // it.
        result.tathKalaChart = nv::ChartDto();
        nv::CalculationBoundary::setCurrentChart(
            std::make_shared<const nv::TathKalaCalculationRequest>(request), nullptr,
            std::make_shared<const nv::TathKalaCalculationResult>(result));
        // The current chart is global, so it is cleared even if a check below ends the case early.
        const auto forget = qScopeGuard([] { nv::CalculationBoundary::reset(); });
        Shown s;
        QMenu* dasa = submenuOf(s.window.moreMenu(), "NvString.Main.Dasa.Header");
        const auto ticks = [dasa] {
            QList<bool> t;
            for (QAction* a : dasa->actions())
                t << a->property("nvTicked").toBool();
            return t;
        };
        QCOMPARE(ticks(), (QList<bool>{true, false, false}));
        dasa->actions().at(1)->trigger();
        QCOMPARE(ticks(), (QList<bool>{false, true, false}));
        // Choosing the system that is already ticked must leave it ticked. Plain toggling would
        // leave the menu with no tick at all.
        dasa->actions().at(1)->trigger();
        QCOMPARE(ticks(), (QList<bool>{false, true, false}));
    }

    void signOutHiddenWithAnApiKey() {
        Shown& s = shared();
        QMenu* file = submenuOf(s.window.moreMenu(), "NvString.Menu.File");
        const QList<QAction*> items = file->actions();
        // Found by object name, as the item has no key. It is hidden but still in the menu, so its
        // place between the separator and Exit can be checked.
        QAction* signOut = s.window.findChild<QAction*>(QStringLiteral("SignOut"));
        QVERIFY(signOut);
        QVERIFY(!signOut->isVisible());
        const qsizetype at = items.indexOf(signOut);
        QVERIFY(items.at(at - 1)->isSeparator());
        QCOMPARE(items.at(at + 1)->property("nvKey").toString(), QStringLiteral("NvString.Menu.Exit"));
    }

    // A window just opened is the active one, whose shortcut this is.
    void f10OpensTheMoreMenu() {
        Shown s;
        QTest::keyClick(&s.window, Qt::Key_F10);
        // Polls, because the menu need not be visible yet when the key event returns.
        QTRY_VERIFY(s.window.moreMenu()->isVisible());
        s.window.moreMenu()->close();
    }

    // A tab strip relabelled wider narrows the page beside it before the page is laid out: the page is laid
    // out at its new width only, not first at the width it had and then again.
    void aLanguageSwitchLaysATabPageOutAtItsNewWidthOnly() {
        Shown s;
        // Tabs of a size of their own, so that only their strip moves the page.
        auto* holder = new QWidget;
        auto* tabs = new nv::ui::LeftTabWidget(holder);
        // A fixed size rules out a change of the page's width that comes from the window around
        // it. What is left is the strip's share of the 600 pixels.
        tabs->setFixedSize(600, 300);
        auto* page = new QWidget;
        auto* layout = new NotedLayout(page);
        layout->addWidget(new QLabel(QStringLiteral("Page")));
        tabs->addTab(page, QStringLiteral("Page"));
        const int index = s.tabs()->addTab(holder, QStringLiteral("Holder"));
        // Chooses another tab before removing this one. Removing a tab does not delete its widget,
        // so the holder is deleted by hand, and the page and layout go with it.
        const auto removed = qScopeGuard([&] {
            s.tabs()->setCurrentIndex(static_cast<int>(AppTab::Main));
            s.tabs()->removeTab(index);
            delete holder;
        });
        // Its name is longer in Sinhala, and set through the strip, as the window's own names are.
        QObject relabel;
        // The connection is bound to `relabel`, which is declared after the guard and so destroyed
        // before it runs. The handler is cut off by the time the tabs it uses are deleted.
        connect(&nv::LocalizationService::events(), &nv::LocalizationEvents::languageChanged, &relabel, [&] {
            const bool sinhala = nv::LocalizationService::currentCulture() == QLatin1String("si-LK");
            tabs->tabBar()->setTabText(
                0, sinhala ? QStringLiteral("A page of a longer name than its tab's least width")
                           : QStringLiteral("Page"));
        });
        s.tabs()->setCurrentIndex(index);
        // Lets the new tab's layout settle, so that `before` is the page's final width in English.
        QTest::qWait(50);
        const int before = page->width();

        for (const QString& language : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            // Forgets earlier passes, so that the list holds only those of the switch that
            // follows.
            layout->laidOut.clear();
            s.window.applyLanguage(language);
            QVERIFY(!layout->laidOut.isEmpty());
            // Every pass has to match the size the page ended with. One at the old width would
            // stay in the list and fail here.
            for (const QRect& rect : std::as_const(layout->laidOut))
                QCOMPARE(rect.size(), page->size());
            // Narrower than at the start in Sinhala only. The second round, back to English, must
            // give the width back.
            QCOMPARE(page->width() < before, language == QLatin1String("si-LK"));
        }
    }

    void theMoreMenuIsMadeWhenFirstOpened() {
        // Made with the window, its menus were restyled at every theme switch of sessions that never open it.
        Shown s;
        // Uses a plain search, since calling `moreMenu` would make the menu and spoil the check.
        QVERIFY(!s.window.findChild<QMenu*>(QStringLiteral("MoreMenu")));
        // The window's shortcuts work before it is made.
        QTest::keyClick(&s.window, Qt::Key_3, Qt::ControlModifier);
        auto* litha = s.window.findChild<QAbstractButton*>(QStringLiteral("ModuleButton2"));
        QVERIFY(litha->isChecked());
        QTest::keyClick(&s.window, Qt::Key_1, Qt::ControlModifier);
        s.window.applyLanguage(QStringLiteral("si-LK"));
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        // Language and theme apply to the whole program, so both are put back for the cases that
        // follow.
        const auto usual = qScopeGuard([&s] {
            nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
            s.window.applyLanguage(QStringLiteral("en"));
        });
        // Neither a shortcut nor a switch of language or theme may bring the menu into being.
        QVERIFY(!s.window.findChild<QMenu*>(QStringLiteral("MoreMenu")));

        // Made in the language of the moment, its items bound to the window's model.
        QTest::keyClick(&s.window, Qt::Key_F10);
        QMenu* more = s.window.findChild<QMenu*>(QStringLiteral("MoreMenu"));
        QVERIFY(more);
        QTRY_VERIFY(more->isVisible());
        more->close();
        // The accessor returns the menu that the key made, so both ways lead to one object.
        QCOMPARE(s.window.moreMenu(), more);
        QMenu* modules = submenuOf(more, QStringLiteral("NvString.Menu.Modules"));
        QCOMPARE(modules->title(), nv::LocalizationService::getString(QStringLiteral("NvString.Menu.Modules"),
                                                                      QStringLiteral("si-LK")));
        // The item takes its label from the same words as the module's button, followed by a tab
        // and the shortcut.
        QCOMPARE(modules->actions().at(2)->text(), litha->text() + QStringLiteral("\tCtrl+3"));
        // Ctrl+1 above had left this module, so the button becomes checked again only if the item
        // made late is connected to the model.
        modules->actions().at(2)->trigger();
        QVERIFY(litha->isChecked());
        QAction* signOut = s.window.findChild<QAction*>(QStringLiteral("SignOut"));
        QVERIFY(signOut);
        // The item is compared with the model's own values, not with fixed ones, so the check
        // holds in either sign-in state.
        QCOMPARE(signOut->isVisible(), s.vm.property("isSignedIn").toBool());
        QCOMPARE(signOut->text(), s.vm.property("signOutLabel").toString());
    }

    void navigateToTabFromMarriage() {
        Shown& s = shared();
        // Starts in another module, so the message has to bring the horoscope module back as well
        // as choose the tab.
        s.vm.setActiveModule(AppModule::Marriage);
        Messenger::instance().send(nv::NavigateToTabMessage{AppTab::Aspects});
        QCOMPARE(s.vm.activeModule(), AppModule::Horoscope);
        QCOMPARE(s.tabs()->currentIndex(), 9);
        QVERIFY(s.tabs()->isVisible());
    }

    void copyToClipboard() {
        QString text;
        nv::ui::Clipboard::setInstance(std::make_unique<FakeClipboard>(&text));
        shared(); // the window answers the message
        Messenger::instance().send(nv::CopyToClipboardMessage{QStringLiteral("x")});
        // Uninstalled before the comparison, which returns at once if it fails and would leave the
        // fake writing to a string that is gone.
        nv::ui::Clipboard::setInstance(nullptr);
        QCOMPARE(text, QStringLiteral("x"));
    }

    void copyChartAsksTheFirstChartWidget() {
        Shown s;
        QList<std::optional<QString>> asked;
        QObject receiver;
        Messenger::instance().subscribe<nv::RequestChartCopyMessage>(
            &receiver, [&](const nv::RequestChartCopyMessage& m) { asked << m.chartId; });
        QAction* item = nullptr;
        for (QAction* a : submenuOf(s.window.moreMenu(), QStringLiteral("NvString.Menu.Edit"))->actions())
            if (a->property("nvKey").toString() == QLatin1String("NvString.Menu.CopyChart"))
                item = a;
        QVERIFY(item && item->isEnabled());
        // The main dashboard's chart widget made the first chart model, "primary"; later ones do not
        // take its place.
        item->trigger();
        // The request names the chart it wants by its id, so the recorded ids show which widget is
        // asked.
        QCOMPARE(asked, QList<std::optional<QString>>{QStringLiteral("primary")});

        auto* horoscope = s.window.findChild<nv::ui::MainHoroscopeViewModel*>();
        // A second chart model is added after the first. The entry must go on asking for
        // "primary", not for the newest one.
        horoscope->ensureChartInstance(QStringLiteral("chart-2"), nullptr);
        item->trigger();
        QCOMPARE(asked.last(), QStringLiteral("primary"));
        QCOMPARE(asked.size(), 2);
    }

    void numberPrompt_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancelled: no call back") << false;
        QTest::newRow("accepted: the number comes back") << true;
    }
    void numberPrompt() {
        QFETCH(bool, accept);
        shared(); // the window answers the message
        QList<int> accepted;
        QString title;
        // Queued before the message is sent, because sending does not return until the dialog
        // closes. The timer fires inside the dialog's own event loop and answers it there.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            accept ? dialog->accept() : dialog->reject();
        });
        // The texts are passed as keys and looked up by the window, as the title check shows. Then
        // come the bounds, 1 to 120, and the starting value 34.
        Messenger::instance().send(
            nv::RequestNumberInputMessage{QStringLiteral("NvString.TathKala.AnnualChart"),
                                          QStringLiteral("NvString.TathKala.Varshapala.AgePrompt"), 1, 120,
                                          34, [&](int n) { accepted << n; }});
        QCOMPARE(title, nv::LocalizationService::getString(QStringLiteral("NvString.TathKala.AnnualChart")));
        // Accepting without an edit returns the starting 34. Cancelling makes no call at all, so
        // the list stays empty.
        QCOMPARE(accepted, accept ? QList<int>{34} : QList<int>{});
    }

    void numberPromptWithItsRounding() {
        Shown& s = shared();
        QStringList opened;
        // With a runner set, the window hands over the dialog and does not run it, so the case can
        // fill it in and press OK without an event loop.
        s.window.setDialogRunner([&](QDialog& dialog) {
            opened << QString::fromLatin1(dialog.metaObject()->className());
            auto* prompt = qobject_cast<nv::ui::NumberPromptWindow*>(&dialog);
            QVERIFY(prompt && prompt->parentWidget() == &s.window);
            // The callback takes a whole number, so 2.5 has to be rounded, and the expected answer
            // is 2. Rounding halves upwards would give 3.
            prompt->valueInput()->setValue(*nv::Decimal::parse(QStringLiteral("2.5")));
            prompt->findChild<QPushButton*>(QStringLiteral("OkButton"))->click();
        });
        QList<int> accepted;
        Messenger::instance().send(
            nv::RequestNumberInputMessage{QStringLiteral("NvString.TathKala.AnnualChart"), QString(), 1, 120,
                                          34, [&](int n) { accepted << n; }});
        QCOMPARE(opened, QStringList{"nv::ui::NumberPromptWindow"});
        QCOMPARE(accepted, QList<int>{2});

        // Bounds the wrong way round: no dialog, no call, the reason in the status bar.
        Messenger::instance().send(
            nv::RequestNumberInputMessage{QStringLiteral("NvString.TathKala.AnnualChart"), QString(), 5, 4, 4,
                                          [&](int n) { accepted << n; }});
        // Still the one dialog of the first request: bounds of 5 to 4 are turned down before a
        // dialog is made.
        QCOMPARE(opened.size(), 1);
        QCOMPARE(accepted, QList<int>{2});
        QVERIFY2(s.vm.statusBarMessage().startsWith(QStringLiteral("Error: ")),
                 qPrintable(s.vm.statusBarMessage()));
    }

    void dialogEntriesOpenTheirDialog_data() {
        QTest::addColumn<QString>("entry"); // "menu/item" keys, or the button or message that opens it
        QTest::addColumn<QString>("dialog");
        const QString birthData = QStringLiteral("nv::ui::BirthDataWindow");
        QTest::newRow("File > New Horoscope") << "NvString.Menu.File/NvString.Menu.NewHoroscope" << birthData;
        QTest::newRow("Edit > Birth Data") << "NvString.Menu.Edit/NvString.Menu.BirthData" << birthData;
        QTest::newRow("Change birth details") << "ChangeBirthDetails" << birthData;
        QTest::newRow("a request for a new horoscope") << "RequestNewHoroscopeMessage" << birthData;
        QTest::newRow("File > Info") << "NvString.Menu.File/NvString.Menu.Info"
                                     << "nv::ui::ChartNotesWindow";
        QTest::newRow("Help > About") << "NvString.Menu.Help/NvString.Menu.About"
                                      << "nv::ui::AboutWindow";
        QTest::newRow("Options > Settings") << "NvString.Menu.Options/NvString.Menu.Settings"
                                            << "nv::ui::HoroscopeSettingsWindow";
    }
    void dialogEntriesOpenTheirDialog() {
        QFETCH(QString, entry);
        QFETCH(QString, dialog);
        Shown& s = shared();
        QStringList opened;
        // Only notes the dialog's class and parent and returns, which the window takes as a dialog
        // closed without an answer. The shared window is therefore left unchanged.
        s.window.setDialogRunner([&](QDialog& shown) {
            opened << QString::fromLatin1(shown.metaObject()->className());
            QCOMPARE(shown.parentWidget(), &s.window);
        });
        if (entry == QLatin1String("ChangeBirthDetails")) {
            auto* button = s.window.findChild<QPushButton*>(entry);
            QVERIFY(button && button->isEnabled());
            button->click();
        } else if (entry == QLatin1String("RequestNewHoroscopeMessage")) {
            Messenger::instance().send(nv::RequestNewHoroscopeMessage{});
        } else {
            // Splits the row's entry at the slash: section 0 is the submenu's key and section 1
            // the item's.
            QMenu* menu = submenuOf(s.window.moreMenu(), entry.section(QLatin1Char('/'), 0, 0));
            QAction* item = nullptr;
            for (QAction* a : menu->actions())
                if (a->property("nvKey").toString() == entry.section(QLatin1Char('/'), 1))
                    item = a;
            QVERIFY(item && item->isEnabled());
            item->trigger();
        }
        // Compares the whole list, so an entry that opens its dialog twice fails too.
        QCOMPARE(opened, QStringList{dialog});
    }

    void fileSaveRequests_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::newRow("text report") << "txt"
                                     << "Save Prediction Report"
                                     << "Text Files (*.txt)";
        QTest::newRow("grid export") << "csv"
                                     << "Export CSV"
                                     << "CSV Files (*.csv)";
        QTest::newRow("pdf") << "pdf"
                             << "Export PDF"
                             << "PDF Files (*.pdf)";
    }
    void fileSaveRequests() {
        QFETCH(QString, extension);
        QList<SaveCall> calls;
        // No path as the answer stands for a cancelled picker, so the case writes no file.
        nv::ui::FileDialogs::setInstance(std::make_unique<FakeFileDialogs>(&calls, std::nullopt));
        Shown& s = shared();
        s.vm.setActiveModule(AppModule::Vastu); // whichever tab or module is showing
        int answers = 0;
        // Starts with a text, so that the final check for no path can only pass if the callback
        // really ran and cleared it.
        std::optional<QString> chosen = QStringLiteral("not called");
        Messenger::instance().send(nv::RequestFileSaveMessage(
            QStringLiteral("report.") + extension, extension, [&](const std::optional<QString>& path) {
                ++answers;
                chosen = path;
            }));
        // Uninstalled before the checks, since the fake holds a pointer to the local list and a
        // failed check would return at once.
        nv::ui::FileDialogs::setInstance(nullptr);
        QCOMPARE(calls.size(), 1);
        QTEST(calls.first().title, "title");
        QFETCH(QString, filter);
        QCOMPARE(calls.first().filters, (QStringList{filter, QStringLiteral("All Files (*)")}));
        // The suggested name is passed on as it was given, with the extension already in it and
        // not added a second time.
        QCOMPARE(calls.first().suggested, QStringLiteral("report.") + extension);
        QCOMPARE(answers, 1);
        QVERIFY(!chosen.has_value()); // cancelled picker answers with none
    }

    void languageSwitchRelabelsAtOnce() {
        Shown& s = shared();
        auto* button = s.window.findChild<QAbstractButton*>(QStringLiteral("ModuleButton2"));
        s.window.applyLanguage(QStringLiteral("si-LK"));
        const QString sinhala = nv::LocalizationService::getString(QStringLiteral("NvString.Tab.TathKala"),
                                                                   QStringLiteral("si-LK"));
        // Read straight after the call, without running the event loop, so the labels must change
        // within `applyLanguage` itself.
        QCOMPARE(s.tabs()->tabText(1), sinhala);
        QCOMPARE(button->text(), nv::LocalizationService::getString(QStringLiteral("NvString.Module.Litha"),
                                                                    QStringLiteral("si-LK")));
        QCOMPARE(submenuOf(s.window.moreMenu(), "NvString.Menu.Modules")->actions().at(2)->text(),
                 button->text() + QStringLiteral("\tCtrl+3"));
        // Loaded through a new store, so the language is known to be saved and not only held in
        // the running window.
        QCOMPARE(nv::UiPreferencesStore().load().language, QStringLiteral("si-LK"));
        QVERIFY(s.vm.statusBarMessage().startsWith(nv::LocalizationService::getString(
            QStringLiteral("NvString.Tab.Main"), QStringLiteral("si-LK"))));
        s.window.applyLanguage(QStringLiteral("en"));
        QCOMPARE(s.tabs()->tabText(1), QStringLiteral("Tath Kala"));
    }

    // The Sinhala letters stand higher than the Latin ones; the status bar's lines hold either, so a
    // language switch changes neither their height nor, where the message stands beside the controls in
    // both languages, the bar's, and so the content above it. Where the wider Sinhala controls leave the
    // message no room beside them (as at the first-run width), the message reads whole on a row of its own.
    void statusBarIsOneHeightInEitherLanguage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("besideInBoth");
        QTest::newRow("first-run width: the Sinhala message takes its own row") << 1180 << false;
        QTest::newRow("wide: the message beside the controls in both") << 1900 << true;
    }
    void statusBarIsOneHeightInEitherLanguage() {
        QFETCH(int, width);
        QFETCH(bool, besideInBoth);
        Shown& s = shared();
        const QSize size = s.window.size();
        // The window is shared, so language and size go back even when a check fails; the wait
        // lets the layout settle before the next case measures anything.
        const auto restore = qScopeGuard([&s, size] {
            s.window.applyLanguage(QStringLiteral("en"));
            s.window.resize(size);
            QTest::qWait(50);
        });
        auto* bar = s.window.findChild<QWidget*>(QStringLiteral("StatusBar"));
        auto* row = qobject_cast<nv::ui::StatusBarLayout*>(bar->layout());
        QVERIFY(row);
        s.window.resize(width, size.height());
        // One measurement: the bar's height, the heights of its two texts, and whether the message
        // fits beside the controls at the bar's present width.
        struct Look {
            int bar = 0;
            QList<int> lines;
            bool beside = false;
        };
        const auto look = [&] {
            // A resize or a switch may leave layout work queued, so the measurement waits for it
            // to be done.
            QTest::qWait(50);
            Look l{bar->height(), {}, row->messageBesideControls(bar->width())};
            for (const QRect& place : placesOf(s.window, {"StatusBarMessage", "RuntimeConfigurationSummary"}))
                l.lines << place.height();
            return l;
        };
        const Look english = look();
        s.window.applyLanguage(QStringLiteral("si-LK"));
        const Look sinhala = look();
        s.window.applyLanguage(QStringLiteral("en"));
        const Look back = look();
        // The text heights must agree at both widths. The bar's own height may differ when the
        // message moves to a row of its own, so it is compared only under the condition below.
        QCOMPARE(sinhala.lines, english.lines);
        QCOMPARE(back.lines, english.lines);
        QCOMPARE(back.bar, english.bar);
        // Ties the row to its purpose: at 1180 the message must not fit beside the controls in
        // both languages, at 1900 it must. Otherwise the case would be testing something else than
        // its name says.
        QCOMPARE(english.beside && sinhala.beside, besideInBoth);
        if (besideInBoth)
            QCOMPARE(sinhala.bar, english.bar);
    }

    // The relabelled window is laid out before the switch returns, so its first paint already shows the
    // new texts where they stay, not where the old ones stood.
    void aLanguageSwitchIsLaidOutWhenItReturns() {
        Shown& s = shared();
        const QList<const char*> buttons = {"ModuleButton0", "ModuleButton1", "ModuleButton2",
                                            "ModuleButton3", "ModuleButton4"};
        QTest::qWait(50);
        const QList<QRect> english = placesOf(s.window, buttons);
        for (const QString& language : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            s.window.applyLanguage(language);
            // Taken before any event is processed, then compared with the places after a wait. A
            // difference would mean that the layout was still unfinished when the switch returned.
            const QList<QRect> placed = placesOf(s.window, buttons);
            QTest::qWait(50);
            QCOMPARE(placed, placesOf(s.window, buttons));
        }
        s.window.applyLanguage(QStringLiteral("si-LK"));
        // Shows that the comparison above can fail at all: if both languages gave the same places,
        // a late layout would go unnoticed.
        QVERIFY2(placesOf(s.window, buttons) != english, "the module buttons take other widths in Sinhala");
        s.window.applyLanguage(QStringLiteral("en"));
    }

    void textSizeButtonsFollowTheSteps() {
        // 1.5 is the largest step, so the button for larger text must start disabled in a window
        // opened at that scale.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.5);
        Shown s;
        auto* larger = s.window.findChild<QAbstractButton*>(QStringLiteral("IncreaseTextSize"));
        auto* smaller = s.window.findChild<QAbstractButton*>(QStringLiteral("DecreaseTextSize"));
        QVERIFY(!larger->isEnabled() && smaller->isEnabled());
        QTest::mouseClick(smaller, Qt::LeftButton);
        // One click goes down one step, from 1.5 to 1.3, and that makes a larger size available
        // again.
        QCOMPARE(nv::ui::UiThemeManager::fontScale(), 1.3);
        QVERIFY(larger->isEnabled());
        auto* day = s.window.findChild<QAbstractButton*>(QStringLiteral("DayTheme"));
        QTest::mouseClick(day, Qt::LeftButton);
        QVERIFY(day->isChecked() && s.vm.isDayTheme());
        // Changes the theme from outside the window: the day button has to follow it too, not only
        // its own click. It also brings back the theme and scale that other cases expect.
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        QVERIFY(!day->isChecked());
    }

    void firstRunSize() {
        // A new path has no state file, so this is the size the window takes by itself.
        Shown s;
        QCOMPARE(s.window.size(), QSize(1180, 760));
        QVERIFY(!s.window.isMaximized());
    }

    void maximizedCloseKeepsTheNormalBounds() {
        const QString path = statePath();
        {
            Shown s(path);
            s.window.move(120, 90);
            s.window.resize(1100, 700);
            // The size is waited for before maximizing, so that the normal bounds to be remembered
            // are already in force.
            QTRY_COMPARE(s.window.size(), QSize(1100, 700));
            s.window.setWindowState(Qt::WindowMaximized);
            QTRY_VERIFY(s.window.isMaximized());
            // The state is read back only after the window has closed and gone.
            s.window.close();
        }
        const nv::WindowStateSettings state = nv::WindowStateStore(path).load();
        // The stored bounds are those from before maximizing, so that a later return to normal
        // size has something to go back to. The maximized state is kept beside them as a flag.
        QCOMPARE(state.width, 1100.0);
        QCOMPARE(state.height, 700.0);
        QCOMPARE(state.x, 120.0);
        QCOMPARE(state.y, 90.0);
        QVERIFY(state.isMaximized);
        Shown again(path);
        QTRY_VERIFY(again.window.isMaximized());
    }

    void storedGeometryIsApplied() {
        const QString path = statePath();
        nv::WindowStateSettings state;
        // A fraction in the stored position is cut off and not rounded: 40.9 becomes 40.
        state.x = 40.9;
        state.y = 30;
        state.width = 1050;
        state.height = 680;
        // `save` gives back something only when it fails, so a result that tests false means that
        // the file was written.
        QVERIFY(!nv::WindowStateStore(path).save(state));
        Shown s(path);
        QCOMPARE(s.window.size(), QSize(1050, 680));
        // Where the screen has room for it; a window wider than the screen keeps its left edge on it.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The right edge would be at 40 + 1050 = 1090. On a screen at least that wide x stays 40;
        // on a narrower one the window moves to the left edge of the available area.
        QCOMPARE(s.window.pos(), QPoint(area.width() >= 1090 ? 40 : area.left(), 30));
    }

    void notANumberPositionIsIgnored() {
        // The temporary window is gone at the end of the statement; only its position is kept, as
        // the measure of a start without stored state.
        const QPoint defaultPosition = Shown().window.pos();
        const QString path = statePath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // X is left out on purpose. The size is still used, but Y alone does not make a position,
        // so 333 is ignored too.
        file.write("{\"Y\": 333, \"Width\": 1200, \"Height\": 800}");
        file.close();
        Shown s(path);
        QCOMPARE(s.window.size(), QSize(1200, 800));
        QCOMPARE(s.window.pos(), defaultPosition);
    }

    void damagedWindowStateIsKeptAsideAndReported() {
        const QString path = statePath();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Valid JSON with text where a number belongs, so the file can be parsed but not used.
        file.write("{\"Width\": \"wide\"}");
        file.close();
        Shown s(path);
        QCOMPARE(s.window.size(), QSize(1180, 760));
        // The unusable file is kept under a new name, so what was in it is not lost when a new
        // state is saved.
        QVERIFY(QFile::exists(path + QStringLiteral(".bad")));
        QVERIFY2(s.vm.statusBarMessage().contains(QStringLiteral("window-state.json")),
                 qPrintable(s.vm.statusBarMessage()));
    }

    void positionOffEveryScreenOpensWhereAFirstRunDoes() {
        const QPoint defaultPosition = Shown().window.pos();
        const QString path = statePath();
        nv::WindowStateSettings state;
        // Far to the left and far below, so that no part of the window could be on a screen. It
        // then falls back to the default position and is not pushed to the nearest edge.
        state.x = -50000;
        state.y = 40000;
        QVERIFY(!nv::WindowStateStore(path).save(state));
        Shown s(path);
        QCOMPARE(s.window.pos(), defaultPosition);
    }

    void positionHalfOffTheScreenComesBackOnIt() {
        const QString path = statePath();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        nv::WindowStateSettings state;
        state.x = area.left() + 40;
        // The top edge is 300 pixels above the available area while x is within it. Here the
        // position is corrected and not dropped: y moves down to the area's top.
        state.y = area.top() - 300;
        QVERIFY(!nv::WindowStateStore(path).save(state));
        Shown s(path);
        QCOMPARE(s.window.pos().y(), area.top());
        QVERIFY(area.contains(s.window.pos()));
    }
};

NV_TEST_CLASS(MainWindowTest)
#include "MainWindowTest.moc"
