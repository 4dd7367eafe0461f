#include "Views/MainWindow.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Models/Messages/RequestNewHoroscopeMessage.h"
#include "Models/Messages/RequestNumberInputMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/RequestSaveFileMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Status/StatusBarSummaryBuilder.h"
#include "Services/Ui/AppIcons.h"
#include "Services/Ui/Clipboard.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/PredictionsViewModel.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/LayoutRequests.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/Controls/ScreenFit.h"
#include "Views/Horoscope/AshtakaVargaView.h"
#include "Views/Horoscope/AspectsView.h"
#include "Views/Horoscope/AstronomyView.h"
#include "Views/Horoscope/ChartsToolbar.h"
#include "Views/Horoscope/ChartsView.h"
#include "Views/Horoscope/DefaultToolbar.h"
#include "Views/Horoscope/Dialogs/AboutWindow.h"
#include "Views/Horoscope/Dialogs/BirthDataWindow.h"
#include "Views/Horoscope/Dialogs/ChartNotesWindow.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/NumberPromptWindow.h"
#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Horoscope/GraphsToolbar.h"
#include "Views/Horoscope/GraphsView.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/HouseChartToolbar.h"
#include "Views/Horoscope/HouseChartView.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/KpView.h"
#include "Views/Horoscope/MagicWheelView.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Horoscope/PredictionsView.h"
#include "Views/Horoscope/SripatiView.h"
#include "Views/Horoscope/TathKalaToolbar.h"
#include "Views/Horoscope/TathKalaView.h"
#include "Views/Litha/LithaToolbar.h"
#include "Views/Litha/LithaWorkspaceView.h"
#include "Views/MainWindowPrinting.h"
#include "Views/Marriage/MarriageToolbar.h"
#include "Views/Marriage/MarriageWorkspaceView.h"
#include "Views/Shell/BirthSummaryLayout.h"
#include "Views/Shell/StatusBarLayout.h"
#include "Views/Shell/TopBarLayout.h"
#include "Views/Sound/SoundYoniToolbar.h"
#include "Views/Sound/SoundYoniWorkspaceView.h"
#include "Views/Vastu/VastuToolbar.h"
#include "Views/Vastu/VastuWorkspaceView.h"
#include "Views/ViewLocator.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace nv::ui {

namespace {

const QString keyProperty = QStringLiteral("nvKey");

QString L(const QString& key) {
    return LocalizationService::getString(key);
}

// A status line up to this many characters is shown whole, a name up to the second; longer ones may end
// in an ellipsis. Twenty characters of a name take about the width of the date and time below it, so a
// long name does not push the module buttons onto a second line at the first-run size.
constexpr qsizetype readableLength = 60;
constexpr qsizetype readableNameLength = 20;

// "*" and not "*.*": on Linux many files have no dot in their name, and "*.*" would hide them.
QString allFilesFilter() {
    return LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.AllFiles"));
}
QString horoscopeFilter() {
    return LocalizationService::getString(QStringLiteral("NvString.Dialog.Filter.Horoscope"));
}

// The window's shared view models by resource key, each made on its first use.
struct ResourceKind {
    const char* key;
    QObject* (*make)(QObject* parent);
};
const ResourceKind resourceKinds[] = {
    {"MainHoroscopeVm", [](QObject* parent) -> QObject* { return new MainHoroscopeViewModel(parent); }},
    {"TathKalaVm", [](QObject* parent) -> QObject* { return new TathKalaViewModel({}, parent); }},
    {"HouseChartVm", [](QObject* parent) -> QObject* { return new HouseChartViewModel(parent); }},
    {"GraphsVm", [](QObject* parent) -> QObject* { return new GraphsViewModel({}, parent); }},
    {"KpVm", [](QObject* parent) -> QObject* { return new KpViewModel({}, {}, parent); }},
    {"MarriageVm", [](QObject* parent) -> QObject* { return new MarriageWorkspaceViewModel(parent); }},
    {"LithaVm", [](QObject* parent) -> QObject* { return new LithaWorkspaceViewModel({}, parent); }},
    {"VastuVm", [](QObject* parent) -> QObject* { return new VastuWorkspaceViewModel(parent); }},
    {"SoundYoniVm", [](QObject* parent) -> QObject* { return new SoundYoniWorkspaceViewModel(parent); }},
};
static_assert(std::size(resourceKinds) == 9);

int resourceIndex(const QString& key) {
    for (int i = 0; i < int(std::size(resourceKinds)); ++i)
        if (key == QLatin1String(resourceKinds[i].key))
            return i;
    return -1;
}

const QString mainKey = QStringLiteral("MainHoroscopeVm");

MainHoroscopeViewModel& mainOf(MainWindow& window) {
    return *window.ensureResource<MainHoroscopeViewModel>(mainKey);
}

template <class VM> QObject* makeOwn(MainWindow& window) {
    return new VM(&window);
}

// The eleven horoscope tabs in AppTab order (a tab's icon is its index): label key, the name the window's
// callers find the view by where it is not the view's own, whether a toolbar of its own stands above it
// (else the default toolbar), and its view model: a window resource, or one `model` gives, a part of the
// main tab's or (`owned`) one made for this tab alone.
struct TabPage {
    const char* labelKey;
    const char* viewName;
    bool ownToolbar;
    const char* resourceKey;
    QObject* (*model)(MainWindow& window);
    bool owned;
};
const TabPage tabPages[appTabCount] = {
    {"NvString.Tab.Main", nullptr, true, "MainHoroscopeVm", nullptr, false},
    {"NvString.Tab.TathKala", nullptr, true, "TathKalaVm", nullptr, false},
    {"NvString.Tab.House", nullptr, true, "HouseChartVm", nullptr, false},
    {"NvString.Tab.Ashtaka", nullptr, false, nullptr, &makeOwn<AshtakaVargaViewModel>, true},
    {"NvString.Tab.Charts", "ChartsTabView", true, nullptr,
     [](MainWindow& w) -> QObject* { return mainOf(w).chartsTab(); }, false},
    {"NvString.Tab.Graphs", nullptr, true, "GraphsVm", nullptr, false},
    {"NvString.Tab.Kp", nullptr, true, "KpVm", nullptr, false},
    {"NvString.Tab.Predictions", nullptr, false, nullptr, &makeOwn<PredictionsViewModel>, true},
    {"NvString.Tab.Sripati", nullptr, false, nullptr, &makeOwn<SripatiViewModel>, true},
    {"NvString.Tab.Aspects", "AspectsTabView", false, nullptr,
     [](MainWindow& w) -> QObject* { return mainOf(w).aspectsTab(); }, false},
    {"NvString.Tab.Astronomy", "AstronomyTabView", false, nullptr,
     [](MainWindow& w) -> QObject* { return mainOf(w).astronomyTab(); }, false},
};

// The four modules after Horoscope, in AppModule order: the resource their toolbar and workspace show.
const char* const moduleResources[] = {"MarriageVm", "LithaVm", "VastuVm", "SoundYoniVm"};

// The views of the window's pages, registered once for the view locator.
void registerPageViews() {
    static const bool registered = [] {
        using Role = ViewLocator::Role;
        ViewLocator::add<MainHoroscopeViewModel, MainHoroscopeView>();
        ViewLocator::add<MainHoroscopeViewModel, HoroscopeToolbar>(Role::Toolbar);
        ViewLocator::add<TathKalaViewModel, TathKalaView>();
        ViewLocator::add<TathKalaViewModel, TathKalaToolbar>(Role::Toolbar);
        ViewLocator::add<HouseChartViewModel, HouseChartView>();
        ViewLocator::add<HouseChartViewModel, HouseChartToolbar>(Role::Toolbar);
        ViewLocator::add<AshtakaVargaViewModel, AshtakaVargaView>();
        ViewLocator::add<ChartsViewModel, ChartsView>();
        ViewLocator::add<ChartsViewModel, ChartsToolbar>(Role::Toolbar);
        ViewLocator::add<GraphsViewModel, GraphsView>();
        ViewLocator::add<GraphsViewModel, GraphsToolbar>(Role::Toolbar);
        ViewLocator::add<KpViewModel, KpView>();
        ViewLocator::add<KpViewModel, KpToolbar>(Role::Toolbar);
        ViewLocator::add<PredictionsViewModel, PredictionsView>();
        ViewLocator::add<SripatiViewModel, SripatiView>();
        ViewLocator::add<AspectsViewModel, AspectsView>();
        ViewLocator::add<AstronomyViewModel, AstronomyView>();
        ViewLocator::add<MarriageWorkspaceViewModel, MarriageWorkspaceView>();
        ViewLocator::add<MarriageWorkspaceViewModel, MarriageToolbar>(Role::Toolbar);
        ViewLocator::add<LithaWorkspaceViewModel, LithaWorkspaceView>();
        ViewLocator::add<LithaWorkspaceViewModel, LithaToolbar>(Role::Toolbar);
        ViewLocator::add<VastuWorkspaceViewModel, VastuWorkspaceView>();
        ViewLocator::add<VastuWorkspaceViewModel, VastuToolbar>(Role::Toolbar);
        ViewLocator::add<SoundYoniWorkspaceViewModel, SoundYoniWorkspaceView>();
        ViewLocator::add<SoundYoniWorkspaceViewModel, SoundYoniToolbar>(Role::Toolbar);
        return true;
    }();
    Q_UNUSED(registered);
}

const char* const moduleKeys[] = {"NvString.Module.Horoscope", "NvString.Module.Marriage",
                                  "NvString.Module.Litha", "NvString.Module.Vastu",
                                  "NvString.Module.SoundYoni"};
const char* const moduleFlags[] = {"isHoroscopeModule", "isMarriageModule", "isLithaModule", "isVastuModule",
                                   "isSoundYoniModule"};

QLabel* themedLabel(const QString& fontKey, const QString& brushKey, int weight = 0) {
    auto* label = new QLabel;
    ThemeBind::text(label, fontKey, brushKey, weight);
    return label;
}

QAction* menuItem(QMenu* menu, const QString& key, std::function<void()> onClick = {}) {
    QAction* action = menu->addAction(QString());
    action->setProperty("nvKey", key);
    Bind::text(action, key);
    if (onClick)
        QObject::connect(action, &QAction::triggered, menu, std::move(onClick));
    else
        action->setEnabled(false); // what it opens is not part of the program yet
    return action;
}

QMenu* submenu(QMenu* parent, const QString& key) {
    auto* menu = new QMenu(parent);
    Bind::localized(menu, "title", key);
    menu->menuAction()->setProperty("nvKey", key);
    parent->addMenu(menu);
    return menu;
}

// Where a page's view goes once it first shows. A module's holder stays hidden until its module shows;
// a tab's is shown by the tab widget.
QWidget* pageHolder(bool shown) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (!shown)
        holder->setVisible(false);
    return holder;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("statusDivider"));
    line->setFixedWidth(1);
    ThemeBind::background(line, QStringLiteral("NvBorderBrush"));
    return line;
}

} // namespace

MainWindow::MainWindow(std::optional<QString> windowStatePath, QWidget* parent)
    : QMainWindow(parent)
    , m_stateStore(std::move(windowStatePath)) {
    setWindowTitle(QStringLiteral("Nerivale Cloud"));
    resize(1180, 760);
    setMinimumSize(1024, 640);
    registerPageViews();
    // The session asks for the chart again in a new language, from the cache when it was asked in that
    // language before; made before the tab's view model, it hears a switch first, so the tab maps the chart
    // once, in the new language, rather than the old answer and then the new one.
    HoroscopeChartSession::instance();
    // The main tab shows first, and the birth summary and the menu read its view model from the start.
    m_mainHoroscopeVm = ensureResource<MainHoroscopeViewModel>(mainKey);
    m_printing = new MainWindowPrinting(*this);
    buildLayout();

    for (int i = 0; i < 5; ++i) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            if (m_viewModel)
                m_viewModel->selectModuleCommand()->execute(i);
        });
    }
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &MainWindow::showMoreMenu);

    auto& messenger = Messenger::instance();
    messenger.subscribe<CopyToClipboardMessage>(
        this, [this](const CopyToClipboardMessage& m) { copyToClipboard(m.text); });
    messenger.subscribe<RequestNumberInputMessage>(
        this, [this](const RequestNumberInputMessage& m) { askForNumber(m); });
    messenger.subscribe<RequestNewHoroscopeMessage>(
        this, [this](const RequestNewHoroscopeMessage&) { openBirthData(); });
    messenger.subscribe<NavigateToTabMessage>(
        this, [this](const NavigateToTabMessage& m) { navigateToTab(m.tab); });
    messenger.subscribe<RequestFileSaveMessage>(
        this, [this](const RequestFileSaveMessage& m) { chooseSaveFile(m); });
    messenger.subscribe<RequestSaveFileMessage>(
        this, [this](const RequestSaveFileMessage&) { saveHoroscopeFile(); });
    messenger.subscribe<RequestPrintSelectionMessage>(this, [this](const RequestPrintSelectionMessage& m) {
        m_printing->requestPrintSelection(m.module, m.tab);
    });
}

MainWindow::~MainWindow() = default;

QObject* MainWindow::resource(const QString& key) const {
    const int index = resourceIndex(key);
    return index < 0 ? nullptr : m_resources[index];
}

QObject* MainWindow::ensureResource(const QString& key) {
    const int index = resourceIndex(key);
    if (index < 0)
        return nullptr;
    if (!m_resources[index]) {
        m_resources[index] = resourceKinds[index].make(this);
        watchResource(m_resources[index]);
    }
    return m_resources[index];
}

QObject* MainWindow::ensureTabViewModel(AppTab tab) {
    const int index = static_cast<int>(tab);
    if (index < 0 || index >= appTabCount)
        return nullptr;
    const TabPage& page = tabPages[index];
    if (page.resourceKey)
        return ensureResource(QString::fromLatin1(page.resourceKey));
    if (!page.owned)
        return page.model(*this);
    if (!m_ownTabModels[index])
        m_ownTabModels[index] = page.model(*this);
    return m_ownTabModels[index];
}

void MainWindow::watchResource(QObject* created) {
    // The status line names the marriage pair while that module shows, and follows a new pair.
    if (auto* marriage = qobject_cast<MarriageWorkspaceViewModel*>(created))
        connect(marriage, &MarriageWorkspaceViewModel::namesChanged, this, [this] {
            if (m_viewModel && m_viewModel->activeModule() == AppModule::Marriage)
                m_viewModel->onTabContextChanged();
        });
    // It names the magic wheel and its zone while the Graphs tab shows the wheel.
    if (auto* graphs = qobject_cast<GraphsViewModel*>(created))
        connect(graphs, &GraphsViewModel::selectedViewModeIndexChanged, this, [this] {
            if (m_viewModel)
                m_viewModel->onTabContextChanged();
        });
    // It follows the KP tab's section, moments and horary place while that tab shows.
    if (auto* kp = qobject_cast<KpViewModel*>(created)) {
        connect(kp, &KpViewModel::selectedSectionChanged, this, &MainWindow::onKpStatusContextChanged);
        connect(kp, &KpViewModel::horaryDateTimeChanged, this, &MainWindow::onKpStatusContextChanged);
        connect(kp, &KpViewModel::gocharaDateTimeChanged, this, &MainWindow::onKpStatusContextChanged);
        connect(kp->horaryDashboard(), &KpSectionDashboardViewModel::locationTextChanged, this,
                &MainWindow::onKpStatusContextChanged);
        connect(kp->horaryDashboard(), &KpSectionDashboardViewModel::hasDataChanged, this,
                &MainWindow::onKpStatusContextChanged);
    }
}

// ---- pages ----

QWidget* MainWindow::ensurePage(Page& page, QObject* model, bool toolbar) {
    if (page.view || !page.holder)
        return page.view;
    // Made in its holder, so that its parts are styled under the window's sheet as they are made: a view
    // made apart is styled again, whole, when it joins. The default toolbar shows no view model of its
    // own: it prints what the window shows.
    QWidget* view = toolbar ? (model ? ViewLocator::build(model, ViewLocator::Role::Toolbar, page.holder)
                                     : new DefaultToolbar(page.holder))
                            : ViewLocator::build(model, ViewLocator::Role::Content, page.holder);
    if (!view)
        return nullptr;
    page.view = view;
    page.holder->layout()->addWidget(view);
    // A holder already on screen would show it only after a queued event; one not on screen shows it with
    // itself.
    Bind::setShown(view, true);
    return view;
}

QWidget* MainWindow::ensureTabView(AppTab tab) {
    const int index = static_cast<int>(tab);
    Page& page = m_tabPages[index];
    if (page.view)
        return page.view;
    QWidget* view = ensurePage(page, ensureTabViewModel(tab), false);
    if (view && tabPages[index].viewName)
        view->setObjectName(QString::fromLatin1(tabPages[index].viewName));
    return view;
}

MainWindow::Page& MainWindow::toolbarPage(AppTab tab) {
    const int index = static_cast<int>(tab);
    return tabPages[index].ownToolbar ? m_tabToolbars[index] : m_defaultToolbar;
}

void MainWindow::placeHolder(Page& page, QLayout* stack, bool shown) {
    // Made as its page first shows: a holder placed at the start waited hidden, built, styled and restyled
    // at every theme switch, for nothing it drew. One page of a place shows at a time, so where in its
    // stack a holder stands does not matter.
    if (!page.holder)
        stack->addWidget(page.holder = pageHolder(shown));
}

void MainWindow::ensureModulePages(AppModule module) {
    const int index = static_cast<int>(module) - 1;
    if (index < 0 || index >= int(std::size(moduleResources)))
        return;
    const bool placed = m_moduleWorkspaces[index].holder;
    QObject* model = ensureResource(QString::fromLatin1(moduleResources[index]));
    placeHolder(m_moduleToolbars[index], m_moduleToolbarStack, false);
    placeHolder(m_moduleWorkspaces[index], m_moduleWorkspaceStack, false);
    ensurePage(m_moduleToolbars[index], model, true);
    ensurePage(m_moduleWorkspaces[index], model, false);
    // With its views in them, the new holders follow the module's flag, which shows them at once.
    if (!placed && m_viewModel)
        bindModuleHolders(index);
}

void MainWindow::bindModuleHolders(int index) {
    Bind::visible(m_viewModel, moduleFlags[index + 1], m_moduleToolbars[index].holder);
    Bind::visible(m_viewModel, moduleFlags[index + 1], m_moduleWorkspaces[index].holder);
}

QWidget* MainWindow::currentPageView() const {
    const AppModule module = m_viewModel ? m_viewModel->activeModule() : AppModule::Horoscope;
    if (module == AppModule::Horoscope)
        return m_tabPages[activeTab()].view;
    const int index = static_cast<int>(module) - 1;
    return index < int(m_moduleWorkspaces.size()) ? m_moduleWorkspaces[index].view.data() : nullptr;
}

// ---- layout ----

void MainWindow::buildLayout() {
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("MainWindowRoot"));
    // No background of its own: the window's rule paints the same colour behind it, and a sheet here would
    // restyle the whole window a second time on every theme switch.
    auto* dock = new QVBoxLayout(central);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);

    auto* grid = new QWidget;
    auto* rows = new QVBoxLayout(grid);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(8);
    rows->addWidget(buildTopBar());
    rows->addLayout(buildToolbarHost());
    rows->addWidget(buildContentHost(), 1);

    dock->addWidget(grid, 1);
    dock->addWidget(buildStatusBar());
    setCentralWidget(central);
    relabelTabs();
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &MainWindow::relabelTabs);
}

QWidget* MainWindow::buildTopBar() {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("TopBar"));
    StyleClasses::add(bar, QStringLiteral("mainPanel"));
    auto* row = new TopBarLayout(bar);
    row->setContentsMargins(8, 6, 8, 0);

    auto* modules = new QButtonGroup(bar);
    auto* selector = new QWidget;
    selector->setObjectName(QStringLiteral("ModuleSelector"));
    Bind::localized(selector, "accessibleName", QStringLiteral("NvString.Menu.Modules"));
    auto* flow = new FlowLayout(4, 4, selector);
    QSizePolicy fill(QSizePolicy::Preferred, QSizePolicy::Preferred);
    fill.setHeightForWidth(true);
    selector->setSizePolicy(fill);
    for (int i = 0; i < 5; ++i) {
        auto* button = new QRadioButton;
        button->setObjectName(QStringLiteral("ModuleButton%1").arg(i));
        StyleClasses::add(button, QStringLiteral("moduleTab"));
        Bind::text(button, QString::fromLatin1(moduleKeys[i]));
        modules->addButton(button, i);
        flow->addWidget(button);
        m_moduleButtons << button;
    }
    row->addWidget(selector);

    m_birthSummary = new QFrame;
    m_birthSummary->setObjectName(QStringLiteral("BirthSummary"));
    ThemeBind::background(m_birthSummary, QStringLiteral("NvControlHoverBrush"),
                          QStringLiteral("NvSubtleBorderBrush"), 6);
    auto* summary = new BirthSummaryLayout(12, 4, m_birthSummary);
    summary->setContentsMargins(12, 3, 12, 3);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    auto* dot = new QFrame;
    dot->setObjectName(QStringLiteral("BirthDot"));
    dot->setFixedSize(8, 8);
    ThemeBind::background(dot, QStringLiteral("NvAccentBrush"), {}, 4);
    auto* name = new ElidedLabel;
    ThemeBind::text(name, QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextPrimaryBrush"), 700);
    name->setObjectName(QStringLiteral("BirthName"));
    nameRow->addWidget(dot);
    nameRow->addWidget(name, 1);
    auto* details = new ElidedLabel;
    ThemeBind::text(details, QStringLiteral("NvFontSizeStatus"), QStringLiteral("NvTextMutedBrush"));
    details->setObjectName(QStringLiteral("BirthLine"));
    lines->addLayout(nameRow);
    lines->addWidget(details);
    auto* change = new QPushButton;
    change->setObjectName(QStringLiteral("ChangeBirthDetails"));
    Bind::text(change, QStringLiteral("NvString.Shell.ChangeBirthDetails"));
    change->setMinimumHeight(36);
    ThemeBind::text(change, QStringLiteral("NvFontSizeDense"), {}, 600);
    connect(change, &QPushButton::clicked, this, [this] { openBirthData(); });
    summary->setParts(lines, change);
    Bind::watch(m_mainHoroscopeVm, "birthName", name, [this, name, details] {
        name->setText(m_mainHoroscopeVm->birthName());
        name->setMinimumText(name->text().left(readableNameLength));
        // The date and time are read whole; the place after them may be cut.
        const QString moment =
            m_mainHoroscopeVm->birthDate() + QStringLiteral("   ") + m_mainHoroscopeVm->birthTime();
        details->setText(moment + QStringLiteral("  ·  ") + m_mainHoroscopeVm->birthPlace());
        details->setMinimumText(moment);
    });
    // Short of room, the summary gives way first, down to what its name, date and time need (the place
    // may be cut, the button goes below); then the module buttons wrap onto another line.
    row->addWidget(m_birthSummary);

    m_moreButton = new QPushButton;
    m_moreButton->setObjectName(QStringLiteral("MoreButton"));
    Bind::text(m_moreButton, QStringLiteral("NvString.Shell.More"));
    Bind::localized(m_moreButton, "accessibleName", QStringLiteral("NvString.Shell.More"));
    m_moreButton->setToolTip(QStringLiteral("F10"));
    m_moreButton->setMinimumHeight(44);
    connect(m_moreButton, &QPushButton::clicked, this, &MainWindow::showMoreMenu);
    row->addWidget(m_moreButton);
    return bar;
}

QLayout* MainWindow::buildToolbarHost() {
    // A layout, not a widget: while the horoscope shows, none of its toolbars does, and the rows then
    // keep no gap for it.
    auto* stack = new QVBoxLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    // The horoscope toolbars stand in one place; only the selected tab's shows. They belong to the tab
    // pages, so they stand above the pages, beside the tab strip (see buildContentHost): the strip then
    // has their height too, which larger text on a small screen needs to show every tab.
    m_horoscopeToolbarPanel = new QWidget;
    auto* panel = new QVBoxLayout(m_horoscopeToolbarPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    // A tab's toolbar and a module's are placed as they first show.
    m_moduleToolbarStack = stack;
    return stack;
}

QWidget* MainWindow::buildContentHost() {
    auto* host = new QWidget;
    auto* stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);

    auto* tabs = new LeftTabWidget;
    tabs->setObjectName(QStringLiteral("HoroscopeTabs"));
    StyleClasses::add(tabs, QStringLiteral("leftTabs"));
    for (int i = 0; i < appTabCount; ++i) {
        tabs->addTab(m_tabPages[i].holder = pageHolder(true), QString());
        tabs->leftTabBar()->setTabIconIndex(i, i);
    }
    tabs->setHeader(m_horoscopeToolbarPanel);
    m_horoscopeTabs = tabs;
    connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::onTabSelectionChanged);
    onTabSelectionChanged(tabs->currentIndex());
    stack->addWidget(tabs);
    m_moduleWorkspaceStack = stack;
    return host;
}

QWidget* MainWindow::buildStatusBar() {
    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("StatusBar"));
    ThemeBind::background(bar, QStringLiteral("NvPanelHeaderBrush"));
    // The tab line is read whole: when it and the controls do not fit side by side, it takes a line of
    // its own above the settings line and the controls.
    auto* row = new StatusBarLayout(16, bar);
    row->setContentsMargins(10, 4, 10, 4);

    auto* status = new ElidedLabel;
    status->setObjectName(QStringLiteral("StatusBarMessage"));
    ThemeBind::text(status, QStringLiteral("NvFontSizeStatus"), QStringLiteral("NvTextPrimaryBrush"));
    connect(status, &ElidedLabel::textChanged, status,
            [status] { status->setMinimumText(status->text().left(readableLength)); });
    // Too long for its line it breaks onto a second one rather than lose its end (a tab line's date).
    status->setWrapsBeforeEliding(true);
    auto* summary = new ElidedLabel;
    summary->setObjectName(QStringLiteral("RuntimeConfigurationSummary"));
    ThemeBind::text(summary, QStringLiteral("NvFontSizeStatus"), QStringLiteral("NvTextMutedBrush"));
    // The Sinhala letters stand higher than the Latin ones: both lines hold either, so a language switch
    // leaves the bar, and the content above it, at their sizes.
    status->setHoldsBothScripts(true);
    summary->setHoldsBothScripts(true);
    m_statusLine = status;
    m_summaryLine = summary;
    row->addWidget(status);
    row->addWidget(summary);

    auto* controls = new QWidget;
    controls->setObjectName(QStringLiteral("StatusControls"));
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->setSpacing(16);

    auto* sizeCaption =
        themedLabel(QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextPrimaryBrush"), 600);
    Bind::text(sizeCaption, QStringLiteral("NvString.Shell.TextSize"));
    auto* smaller = new QPushButton(QStringLiteral("A−"));
    smaller->setObjectName(QStringLiteral("DecreaseTextSize"));
    StyleClasses::add(smaller, QStringLiteral("displayBtn"));
    Bind::toolTip(smaller, QStringLiteral("NvString.Shell.TextSmaller"));
    Bind::localized(smaller, "accessibleName", QStringLiteral("NvString.Shell.TextSmaller"));
    auto* sizeLabel =
        themedLabel(QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextPrimaryBrush"), 700);
    sizeLabel->setObjectName(QStringLiteral("TextSizeLabel"));
    // Its value sets its width: a fixed width cut "130%" at 130 %.
    sizeLabel->setAlignment(Qt::AlignCenter);
    auto* larger = new QPushButton(QStringLiteral("A+"));
    larger->setObjectName(QStringLiteral("IncreaseTextSize"));
    StyleClasses::add(larger, QStringLiteral("displayBtn"));
    Bind::toolTip(larger, QStringLiteral("NvString.Shell.TextLarger"));
    Bind::localized(larger, "accessibleName", QStringLiteral("NvString.Shell.TextLarger"));
    m_decreaseButton = smaller;
    m_increaseButton = larger;
    m_textSizeLabel = sizeLabel;
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(6);
    for (QWidget* w : {static_cast<QWidget*>(sizeCaption), static_cast<QWidget*>(smaller),
                       static_cast<QWidget*>(sizeLabel), static_cast<QWidget*>(larger)})
        sizeRow->addWidget(w);
    controlRow->addLayout(sizeRow);
    controlRow->addWidget(divider());

    auto* themeRow = new QHBoxLayout;
    themeRow->setSpacing(6);
    auto* themeCaption =
        themedLabel(QStringLiteral("NvFontSizeControl"), QStringLiteral("NvTextPrimaryBrush"), 600);
    Bind::text(themeCaption, QStringLiteral("NvString.Shell.Theme"));
    themeRow->addWidget(themeCaption);
    auto* group = new QButtonGroup(bar);
    for (const char* key : {"NvString.Theme.Day", "NvString.Theme.Night", "NvString.Theme.Parchment",
                            "NvString.Theme.HighContrast"}) {
        auto* button = new QRadioButton;
        button->setObjectName(QString::fromLatin1(key).section(QLatin1Char('.'), 2) +
                              QStringLiteral("Theme"));
        StyleClasses::set(button, {QStringLiteral("NvSegmentedRadioButton"), QStringLiteral("displayBtn")});
        Bind::text(button, QString::fromLatin1(key));
        group->addButton(button);
        themeRow->addWidget(button);
        m_themeButtons << button;
    }
    controlRow->addLayout(themeRow);
    row->addWidget(controls);
    return bar;
}

void MainWindow::buildMenu() {
    m_moreMenu = new QMenu(this);
    m_moreMenu->setObjectName(QStringLiteral("MoreMenu"));
    const auto send = [](AppTab tab) {
        return [tab] { Messenger::instance().send(NavigateToTabMessage{tab}); };
    };

    QMenu* file = submenu(m_moreMenu, QStringLiteral("NvString.Menu.File"));
    menuItem(file, QStringLiteral("NvString.Menu.NewHoroscope"), [this] { openBirthData(); });
    menuItem(file, QStringLiteral("NvString.Menu.Open"), [this] { openHoroscopeFile(); });
    menuItem(file, QStringLiteral("NvString.Menu.Save"), [this] { saveHoroscopeFile(); });
    menuItem(file, QStringLiteral("NvString.Menu.Info"), [this] { openChartNotes(); });
    file->addSeparator();
    menuItem(file, QStringLiteral("NvString.Marriage.SendAsGirl"),
             [this] { sendChartToMarriage(MarriagePersonTarget::Girl); });
    menuItem(file, QStringLiteral("NvString.Marriage.SendAsBoy"),
             [this] { sendChartToMarriage(MarriagePersonTarget::Boy); });
    file->addSeparator();
    m_signOutAction = file->addAction(QString());
    m_signOutAction->setObjectName(QStringLiteral("SignOut"));
    m_signOutAction->setVisible(false);
    menuItem(file, QStringLiteral("NvString.Menu.Exit"), [this] { close(); });

    QMenu* modules = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Modules"));
    for (int i = 0; i < 5; ++i) {
        QAction* action = modules->addAction(QString());
        const QString key = QString::fromLatin1(moduleKeys[i]);
        action->setProperty("nvKey", key);
        action->setProperty("nvGesture", QStringLiteral("Ctrl+%1").arg(i + 1));
        // The text after the tab shows at the item's right; the keys themselves are the window's.
        const auto relabel = [action, key, i] {
            action->setText(L(key) + QStringLiteral("\tCtrl+%1").arg(i + 1));
        };
        relabel();
        connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, action, relabel);
        m_moduleActions << action;
    }

    QMenu* edit = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Edit"));
    menuItem(edit, QStringLiteral("NvString.Menu.BirthData"), [this] { openBirthData(); });
    menuItem(edit, QStringLiteral("NvString.Menu.DateTime"), [this] { editChartDateTime(); });
    Bind::command(menuItem(edit, QStringLiteral("NvString.Menu.CopyChart"), [] {}),
                  m_mainHoroscopeVm->copyChartToClipboardCommand());
    menuItem(edit, QStringLiteral("NvString.Menu.CopyToPdf"), [this] { m_printing->copyToPdfClick(); });

    QMenu* view = submenu(m_moreMenu, QStringLiteral("NvString.Menu.View"));
    Bind::command(menuItem(view, QStringLiteral("NvString.Menu.Astronomy"), [] {}),
                  m_mainHoroscopeVm->showAstronomyInformationCommand());
    Bind::command(menuItem(view, QStringLiteral("NvString.Window.Aspects.Title"), [] {}),
                  m_mainHoroscopeVm->showAspectsCommand());

    QMenu* special = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Special"));
    menuItem(special, QStringLiteral("NvString.Menu.TathKalaSettings"), [this] { openTathKalaSettings(); });
    menuItem(special, QStringLiteral("NvString.Menu.TransitSearch"), send(AppTab::Graphs));
    menuItem(special, QStringLiteral("NvString.Graphs.ViewMode.MagicWheel"), [this, send] {
        send(AppTab::Graphs)();
        if (auto* graphs = ensureResource<GraphsViewModel>(QStringLiteral("GraphsVm")))
            graphs->setSelectedViewModeIndex(1);
    });
    menuItem(special, QStringLiteral("NvString.Menu.VargaCharts"), send(AppTab::Charts));

    QMenu* dasa = submenu(m_moreMenu, QStringLiteral("NvString.Main.Dasa.Header"));
    const struct {
        const char* key;
        const char* flag;
        Command* command;
    } dasaItems[] = {
        {"NvString.Main.Dasa.Vimsottari", "isVimsottariDasa",
         m_mainHoroscopeVm->selectVimsottariDasaCommand()},
        {"NvString.Main.Dasa.Yogini", "isYoginiDasa", m_mainHoroscopeVm->selectYoginiDasaCommand()},
        {"NvString.Tab.Naarayana", "isNaarayanaDasa", m_mainHoroscopeVm->selectNaarayanaDasaCommand()},
    };
    for (const auto& item : dasaItems) {
        QAction* action = menuItem(dasa, QString::fromLatin1(item.key), [] {});
        Bind::command(action, item.command);
        const QByteArray flag(item.flag);
        const auto showTick = [this, action, flag] {
            const bool on = m_mainHoroscopeVm->property(flag.constData()).toBool();
            action->setProperty("nvTicked", on);
            action->setIcon(on ? QIcon(AppIcons::tick()) : QIcon());
        };
        Bind::watch(m_mainHoroscopeVm, item.flag, action, showTick);
        connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, action, showTick);
    }

    QMenu* options = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Options"));
    menuItem(options, QStringLiteral("NvString.Menu.Settings"), [this] { openHoroscopeSettings(); });

    QMenu* language = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Language"));
    menuItem(language, QStringLiteral("NvString.Language.English"),
             [this] { applyLanguage(QStringLiteral("en")); });
    menuItem(language, QStringLiteral("NvString.Language.SinhalaSriLanka"),
             [this] { applyLanguage(QStringLiteral("si-LK")); });

    QMenu* print = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Print"));
    MainWindowPrinting* printing = m_printing;
    menuItem(print, QStringLiteral("NvString.Menu.Preview"), [printing] { printing->printPreviewClick(); });
    menuItem(print, QStringLiteral("NvString.Menu.ExportPdf"), [printing] { printing->exportPdfClick(); });
    print->addSeparator();
    const std::pair<const char*, void (MainWindowPrinting::*)()> printItems[] = {
        {"NvString.Print.Menu.Book", &MainWindowPrinting::printBookClick},
        {"NvString.Print.Page.GrahaDetail", &MainWindowPrinting::printGrahaDetailClick},
        {"NvString.Print.Page.Varga", &MainWindowPrinting::printVargaClick},
        {"NvString.Print.Page.BhavaChart", &MainWindowPrinting::printBhavaChartClick},
        {"NvString.Print.Page.KpChart", &MainWindowPrinting::printKpChartClick},
        {"NvString.Print.Page.KpDetails", &MainWindowPrinting::printKpDetailsClick},
        {"NvString.Print.Page.VimsottariDasa", &MainWindowPrinting::printVimsottariDasaClick},
        {"NvString.Print.Page.YoginiDasa", &MainWindowPrinting::printYoginiDasaClick}};
    for (const auto& item : printItems) {
        const auto handler = item.second;
        menuItem(print, QString::fromLatin1(item.first), [printing, handler] { (printing->*handler)(); });
    }
    print->addSeparator();
    Bind::command(menuItem(print, QStringLiteral("NvString.Menu.PrintText"), [] {}),
                  m_mainHoroscopeVm->printTextCommand());

    QMenu* help = submenu(m_moreMenu, QStringLiteral("NvString.Menu.Help"));
    menuItem(help, QStringLiteral("NvString.Menu.About"), [this] { openAbout(); });
    if (m_viewModel)
        bindMenu();
}

QMenu* MainWindow::moreMenu() {
    if (!m_moreMenu)
        buildMenu();
    return m_moreMenu;
}

void MainWindow::bindMenu() {
    MainWindowViewModel* vm = m_viewModel;
    for (int i = 0; i < 5; ++i)
        Bind::command(m_moduleActions.at(i), vm->selectModuleCommand(), i);
    Bind::command(m_signOutAction, vm->signOutCommand());
    Bind::oneWay(vm, "signOutLabel", m_signOutAction, "text");
    Bind::oneWay(vm, "isSignedIn", m_signOutAction, "visible");
}

void MainWindow::showMoreMenu() {
    if (!m_moreButton)
        return;
    QMenu* menu = moreMenu();
    // Below the button, its right edge on the button's right edge.
    const QSize size = menu->sizeHint();
    menu->popup(
        m_moreButton->mapToGlobal(QPoint(m_moreButton->width() - size.width(), m_moreButton->height())));
}

void MainWindow::relabelTabs() {
    // Through the strip: the tab widget lays itself out again at each of its own setTabText, and once,
    // when the strip asks, is enough.
    QTabBar* strip = m_horoscopeTabs->tabBar();
    for (int i = 0; i < appTabCount && i < strip->count(); ++i)
        strip->setTabText(i, L(QString::fromLatin1(tabPages[i].labelKey)));
}

// ---- view model ----

void MainWindow::setViewModel(MainWindowViewModel* viewModel) {
    if (viewModel == m_viewModel)
        return;
    m_viewModel = viewModel;
    if (!viewModel)
        return;
    bindViewModel();
    viewModel->setStatusContextProvider(
        [window = QPointer<MainWindow>(this)]() -> std::optional<StatusBarContext> {
            if (!window)
                return std::nullopt;
            return window->buildStatusContext();
        });
    viewModel->onTabContextChanged();
}

void MainWindow::bindViewModel() {
    MainWindowViewModel* vm = m_viewModel;
    Bind::oneWay(vm, "statusBarMessage", m_statusLine, "text");
    Bind::oneWay(vm, "runtimeConfigurationSummary", m_summaryLine, "text");
    Bind::oneWay(vm, "runtimeConfigurationSummary", m_summaryLine, "toolTip");
    for (int i = 0; i < 5; ++i) {
        Bind::command(m_moduleButtons.at(i), vm->selectModuleCommand(), i);
        Bind::oneWay(vm, moduleFlags[i], m_moduleButtons.at(i), "checked");
    }
    Bind::visible(vm, "isHoroscopeModule", m_horoscopeToolbarPanel);
    Bind::visible(vm, "isHoroscopeModule", m_horoscopeTabs);
    Bind::visible(vm, "isHoroscopeModule", m_birthSummary);
    // A module's pages are built before its holders show, so they appear with their views in one paint.
    connect(vm, &MainWindowViewModel::moduleFlagsChanged, this, [this] {
        if (m_viewModel)
            ensureModulePages(m_viewModel->activeModule());
    });
    for (int i = 0; i < int(m_moduleWorkspaces.size()); ++i)
        if (m_moduleWorkspaces[i].holder)
            bindModuleHolders(i);
    ensureModulePages(vm->activeModule());

    Bind::command(m_decreaseButton, vm->decreaseTextSizeCommand());
    Bind::oneWay(vm, "canDecreaseTextSize", m_decreaseButton, "enabled");
    Bind::command(m_increaseButton, vm->increaseTextSizeCommand());
    Bind::oneWay(vm, "canIncreaseTextSize", m_increaseButton, "enabled");
    Bind::oneWay(vm, "textSizeLabel", m_textSizeLabel, "text");
    const char* const themeIds[] = {"nv-light", "nv-dark", "nv-parchment", "nv-contrast"};
    const char* const themeFlags[] = {"isDayTheme", "isNightTheme", "isParchmentTheme",
                                      "isHighContrastTheme"};
    for (int i = 0; i < m_themeButtons.size(); ++i) {
        Bind::command(m_themeButtons.at(i), vm->selectThemeCommand(), QString::fromLatin1(themeIds[i]));
        Bind::oneWay(vm, themeFlags[i], m_themeButtons.at(i), "checked");
    }

    if (m_moreMenu)
        bindMenu();
}

int MainWindow::activeTab() const {
    const int index = m_horoscopeTabs ? m_horoscopeTabs->currentIndex() : -1;
    return index < 0 ? 0 : index;
}

StatusBarContext MainWindow::buildStatusContext() const {
    // The KP and graphs parts of the context join as those view models arrive.
    StatusBarContext context;
    context.tab = static_cast<AppTab>(activeTab());
    context.module = m_viewModel ? m_viewModel->activeModule() : AppModule::Horoscope;
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    if (chart.metadata)
        context.chartName = chart.metadata->userName;
    if (chart.request)
        context.chartTime = chart.request->targetDateTime;
    // Read only: a marriage module never opened has no pair to name.
    if (const auto* marriage =
            qobject_cast<MarriageWorkspaceViewModel*>(resource(QStringLiteral("MarriageVm")))) {
        context.girlName = marriage->girlName();
        context.boyName = marriage->boyName();
    }
    if (context.module != AppModule::Horoscope)
        return context;
    const auto* graphs = qobject_cast<GraphsViewModel*>(resource(QStringLiteral("GraphsVm")));
    if (context.tab == AppTab::Graphs && graphs && graphs->selectedViewModeIndex() == 1) {
        context.isMagicWheel = true;
        const auto* wheelView = findChild<MagicWheelView*>();
        if (const MagicWheelViewModel* wheel = wheelView ? wheelView->viewModel() : nullptr)
            context.magicWheelTimeZone = wheel->timeZoneHours() ? wheel->timeZoneHours()->toDouble() : 0.0;
    }
    const auto* kp = qobject_cast<KpViewModel*>(resource(QStringLiteral("KpVm")));
    if (context.tab == AppTab::Kp && kp) {
        context.kpSection = kp->selectedSectionIndex();
        context.horaryLocation = kp->horaryLocation();
        if (kp->horaryDashboard()->hasData())
            context.horaryNumber = kp->horaryDashboard()->horaryNumber();
        context.sectionTime = kp->isHorarySection() ? kp->horaryDateTime() : kp->gocharaDateTime();
    }
    return context;
}

void MainWindow::onKpStatusContextChanged() {
    if (m_viewModel && activeTab() == static_cast<int>(AppTab::Kp))
        m_viewModel->onTabContextChanged();
}

void MainWindow::onTabSelectionChanged(int index) {
    if (index < 0 || index >= appTabCount)
        return;
    const auto tab = static_cast<AppTab>(index);
    // The page first, so the status line below already reads the view model it creates.
    ensureTabView(tab);
    Page& shown = toolbarPage(tab);
    // Not hidden: made before the window shows, it shows with it; the loop below shows one made later.
    placeHolder(shown, m_horoscopeToolbarPanel->layout(), true);
    ensurePage(shown, tabPages[index].ownToolbar ? ensureTabViewModel(tab) : nullptr, true);
    if (!m_horoscopeToolbar)
        m_horoscopeToolbar = qobject_cast<HoroscopeToolbar*>(m_tabToolbars[int(AppTab::Main)].view.data());
    if (m_horoscopeToolbar)
        m_horoscopeToolbar->setShowMainTools(tab == AppTab::Main);
    for (Page& page : m_tabToolbars)
        if (page.holder)
            Bind::setShown(page.holder, &page == &shown);
    if (m_defaultToolbar.holder)
        Bind::setShown(m_defaultToolbar.holder, &m_defaultToolbar == &shown);
    if (m_viewModel)
        m_viewModel->onTabContextChanged();
}

void MainWindow::showStatus(const QString& text) {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

namespace {

// Every shown widget under `widget`, the inner ones first, asks the one around it to lay out again: the
// sizes the layouts keep are dropped all the way up at once, where Qt drops them a level per pass.
void dropShownLayoutSizes(QWidget* widget) {
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isHidden() && !inner->isWindow())
            dropShownLayoutSizes(inner);
    widget->updateGeometry();
}

// Lays out `widget` before the widgets inside it: each is laid out once, at the size it keeps. A tab widget
// places its bar and pages on a request of its own, not through a layout: left to the passes after, the
// pages are laid out here at the size they had, and again once the relabelled bar has taken its new room.
void layOutOuterFirst(QWidget* widget) {
    if (QLayout* layout = widget->layout())
        layout->activate();
    else if (qobject_cast<QTabWidget*>(widget))
        QCoreApplication::sendPostedEvents(widget, QEvent::LayoutRequest);
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isHidden() && !inner->isWindow())
            layOutOuterFirst(inner);
}

// A widget resized while hidden (a table's hidden row header and its viewport, a closed popup) is sent its
// resize when it shows, or when anything in the window is drawn through an effect (the dasa rows' fade): the
// toolkit then sends every such move and resize in the window first, inside the frame, and what they change
// (a table fitting its scroll bars to its header) is painted a frame later. Sent here, as the toolkit would
// send them; true when any was.
bool sendPendingGeometry(QWidget* widget) {
    bool any = false;
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent event(widget->pos(), widget->pos());
        QCoreApplication::sendEvent(widget, &event);
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
        any = true;
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent event(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &event);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        any = true;
    }
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child); inner && !inner->isWindow())
            any = sendPendingGeometry(inner) || any;
    return any;
}

// An item view shows or hides its scroll bars in a queued call after their range changed, and repaints
// resized columns or rows, and lays out new rows, on a timer of no delay: the event loop runs both after the
// window has painted the switch, and paints what they change in a frame of its own. For the shown views
// under `widget`, and their headers, shown or not, they are sent now (each timer once), so that what they
// change joins the switch's frame; true when a timer was. (The other scroll areas keep their queued calls:
// run between the passes, they settle the dasa list's scroll bar otherwise than the event loop does.)
bool sendItemViewWork(QWidget* widget, QSet<std::pair<QObject*, int>>& sent) {
    bool any = false;
    const bool view = qobject_cast<QAbstractItemView*>(widget);
    for (QObject* child : widget->children())
        if (auto* inner = qobject_cast<QWidget*>(child);
            inner && !inner->isWindow() &&
            (!inner->isHidden() || (view && qobject_cast<QHeaderView*>(inner))))
            any = sendItemViewWork(inner, sent) || any;
    if (!view)
        return any;
    // Only the toolkit queues calls to an item view: its scroll bars' answer to their new range.
    QCoreApplication::sendPostedEvents(widget, QEvent::MetaCall);
    for (const QAbstractEventDispatcher::TimerInfo& timer :
         QAbstractEventDispatcher::instance()->registeredTimers(widget)) {
        if (timer.interval != 0 || sent.contains({widget, timer.timerId}))
            continue;
        sent.insert({widget, timer.timerId});
        QTimerEvent event(timer.timerId);
        QCoreApplication::sendEvent(widget, &event);
        any = true;
    }
    return any;
}

// A widget laid out asks the one around it to lay out again, and Qt sends in one pass only the requests
// posted before the pass began: a level of nesting per pass, each laying out again what the one before
// laid out at sizes in between (left to the event loop, each would take a frame of its own). The shown
// `window` is laid out at once from the outside in, with every size it keeps dropped first; the passes
// after send what that asked again (a scroll area's range, a least size raised), the hidden widgets'
// moves and resizes and the item views' timers, until nothing is left: the frame after the switch is its
// only one. The bound only stops a layout that never settles.
void settleLayouts(QWidget* window) {
    if (window->isVisible()) {
        dropShownLayoutSizes(window);
        layOutOuterFirst(window);
    }
    QSet<std::pair<QObject*, int>> sent;
    for (int pass = 0; pass < 64; ++pass) {
        if (deliverLayoutRequests() > 0)
            continue;
        // Looked for once the layouts are quiet: each look walks the whole window.
        const bool shown = window->isVisible();
        const bool moved = shown && sendPendingGeometry(window);
        const bool timed = shown && sendItemViewWork(window, sent);
        if (!moved && !timed)
            break;
    }
    // A widget shown while the window was laid out (a scroll bar hidden at a size in between and shown
    // again) asks to be painted by an event of its own, which comes after the frame: it is painted in it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

} // namespace

void MainWindow::applyLanguage(const QString& language) {
    if (!QCoreApplication::instance())
        return;
    LocalizationUi::apply(language);
    // The relabelled widgets have asked to be laid out again; laid out now, before the first paint, the
    // window paints the new texts where they settle rather than once where they were and again after.
    settleLayouts(this);
    const QString culture = LocalizationService::currentCulture();
    if (auto error = UiPreferencesStore().update([&culture](UiPreferences& p) { p.language = culture; }))
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error));
}

// ---- horoscope file ----

namespace {

// The status texts of File > Open and Save name the file without its folder.
QString fileStatus(const QString& key, const char* fallback, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (LocalizationService::getString(key) == key)
        return QString::fromLatin1(fallback).arg(name);
    return LocalizationService::format(key, name);
}

} // namespace

void MainWindow::openHoroscopeFile() {
    const auto path = FileDialogs::instance().openFile(this, L(QStringLiteral("NvString.Menu.Open")),
                                                       {horoscopeFilter(), allFilesFilter()});
    if (!path)
        return;
    try {
        const auto loaded = HoroscopeFileManager::load(*path);
        if (!loaded) {
            showStatus(L(QStringLiteral("NvString.Main.Status.LoadFailed")));
            return;
        }
        Messenger::instance().send(
            CalculateHoroscopeMessage{std::make_shared<const TathKalaCalculationRequest>(loaded->request),
                                      std::make_shared<const HoroscopeFileMetadata>(loaded->metadata)});
        showStatus(fileStatus(QStringLiteral("NvString.Main.Status.FileOpened"), "Opened: %1", *path));
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

void MainWindow::saveHoroscopeFile() {
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    if (!chart.request) {
        showStatus(L(QStringLiteral("NvString.Main.Status.NothingToSave")));
        return;
    }
    const auto path = FileDialogs::instance().saveFile(this, L(QStringLiteral("NvString.Menu.SaveAs")),
                                                       QStringLiteral("NewHoroscope.vrhf"),
                                                       {horoscopeFilter()}, QStringLiteral("vrhf"));
    if (!path)
        return;
    try {
        const HoroscopeFileMetadata metadata =
            chart.metadata ? *chart.metadata : CalculationBoundary::defaultMetadata();
        HoroscopeFileManager::save(*path, *chart.request, metadata);
        showStatus(fileStatus(QStringLiteral("NvString.Main.Status.FileSaved"), "Saved: %1", *path));
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

// ---- messages ----

void MainWindow::sendChartToMarriage(MarriagePersonTarget target) {
    const auto message = MarriageWorkspaceViewModel::currentChartMessage(target);
    if (!message)
        return;
    // The module hears the chart only once it exists.
    ensureResource(QStringLiteral("MarriageVm"));
    Messenger::instance().send(*message);
    Messenger::instance().send(NavigateToModuleMessage{AppModule::Marriage});
}

void MainWindow::copyToClipboard(const QString& text) {
    try {
        Clipboard::instance().setText(text);
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

void MainWindow::askForNumber(const RequestNumberInputMessage& request) {
    // Copied: the dialog outlives the send that carried the request.
    const RequestNumberInputMessage copy = request;
    try {
        NumberPromptWindow dialog(copy.titleKey, copy.promptKey, copy.minimum, copy.maximum, copy.initial,
                                  this);
        runDialog(dialog);
        if (const auto value = dialog.value(); value && copy.onAccepted)
            copy.onAccepted(*value);
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

// ---- dialogs ----

void MainWindow::setDialogRunner(DialogRunner runner) {
    m_dialogRunner = std::move(runner);
}

void MainWindow::runDialog(QDialog& dialog) {
    ScreenFit::fit(&dialog, screen());
    if (m_dialogRunner)
        m_dialogRunner(dialog);
    else
        dialog.exec();
}

void MainWindow::openBirthData() {
    // The dialog sends the chart itself; its answer needs nothing more here.
    BirthDataWindow dialog(this);
    runDialog(dialog);
}

void MainWindow::openChartNotes() {
    ChartNotesWindow dialog(this);
    runDialog(dialog);
}

void MainWindow::openHoroscopeSettings() {
    // Apply announces and recalculates by itself; the answer needs nothing more here.
    HoroscopeSettingsWindow dialog(this);
    runDialog(dialog);
}

void MainWindow::openAbout() {
    AboutWindow dialog(this);
    runDialog(dialog);
}

void MainWindow::openTathKalaSettings() {
    try {
        // Only a make-default Apply lasts from here, so the box comes ticked; the result is not used.
        auto* dialog = new TathKalaSettingsWindow(std::nullopt, true, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->makeDefaultBox()->setChecked(true);
        dialog->open();
    } catch (const std::exception& error) {
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                               QString::fromUtf8(error.what())));
    }
}

void MainWindow::editChartDateTime() {
    const CalculationBoundary::Chart chart = CalculationBoundary::currentChart();
    auto* dialog = new DateTimeEditorWindow(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (!chart.request) {
        dialog->open();
        return;
    }
    // The chart follows every field live; closing settles on the edited moment (OK) or the first (Cancel).
    const DateTime start = chart.request->targetDateTime;
    auto* vm = new DateTimeEditorViewModel(start, dialog);
    dialog->setViewModel(vm);
    auto lastSent = std::make_shared<std::int64_t>(start.ticks());
    const auto recalculate = [this, chart, lastSent](const DateTime& moment) {
        if (moment.ticks() == *lastSent)
            return;
        *lastSent = moment.ticks();
        auto request = std::make_shared<TathKalaCalculationRequest>(*chart.request);
        request->targetDateTime = moment;
        request->isNatal = true;
        try {
            Messenger::instance().send(CalculateHoroscopeMessage{std::move(request), chart.metadata});
        } catch (const std::exception& error) {
            showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"),
                                                   QString::fromUtf8(error.what())));
        }
    };
    connect(vm, &DateTimeEditorViewModel::propertyChanged, dialog,
            [vm, recalculate] { recalculate(vm->value()); });
    connect(dialog, &QDialog::finished, this, [vm, start, recalculate](int result) {
        recalculate(result == QDialog::Accepted ? vm->value() : start);
    });
    dialog->open();
}

void MainWindow::navigateToTab(AppTab tab) {
    if (m_viewModel && m_viewModel->activeModule() != AppModule::Horoscope)
        m_viewModel->setActiveModule(AppModule::Horoscope);
    if (m_horoscopeTabs)
        m_horoscopeTabs->setCurrentIndex(static_cast<int>(tab));
}

void MainWindow::chooseSaveFile(const RequestFileSaveMessage& request) {
    const QString extension = request.defaultExtension.trimmed().remove(QLatin1Char('.')).toLower();
    QString title;
    QStringList filters;
    if (extension == QLatin1String("txt")) {
        title = L(QStringLiteral("NvString.Dialog.File.SavePredictionReport"));
        filters << L(QStringLiteral("NvString.Dialog.Filter.TextFiles"));
    } else if (extension == QLatin1String("csv")) {
        title = L(QStringLiteral("NvString.Dialog.File.ExportCsv"));
        filters << L(QStringLiteral("NvString.Dialog.Filter.CsvFiles"));
    } else if (extension == QLatin1String("pdf")) {
        title = L(QStringLiteral("NvString.Menu.ExportPdf"));
        filters << L(QStringLiteral("NvString.Dialog.Filter.PdfFiles"));
    } else {
        title = L(QStringLiteral("NvString.Dialog.File.SaveFile"));
        if (!extension.isEmpty())
            filters << LocalizationService::format(QStringLiteral("NvString.Dialog.Filter.OfType"),
                                                   extension.toUpper(), extension);
    }
    filters << allFilesFilter();
    const auto path =
        FileDialogs::instance().saveFile(this, title, request.suggestedFileName, filters, extension);
    if (request.onFileChosen)
        request.onFileChosen(path);
}

// ---- geometry ----

void MainWindow::setVisible(bool visible) {
    // Placed before the native window exists: only then does the window manager take the position as
    // the frame's, which is what pos() reads back when the window closes. Placed later, it would put the
    // client area there and the frame a title bar higher, climbing at every start.
    if (visible && !m_geometryRestored) {
        m_geometryRestored = true;
        restoreWindowState();
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::restoreWindowState() {
    const std::optional<WindowStateSettings> stored = m_stateStore.loadStored();
    const WindowStateSettings state = stored.value_or(WindowStateSettings{});
    if (state.width > 0 && state.height > 0)
        resize(static_cast<int>(state.width), static_cast<int>(state.height));
    // A first run takes its usual size where the screen has room for it, never more than the screen
    // has; a stored size is the user's own and opens as stored.
    if (!stored)
        ScreenFit::fit(this);
    if (!std::isnan(state.x) && !std::isnan(state.y)) {
        QList<QRect> areas;
        for (const QScreen* screen : QGuiApplication::screens())
            areas << screen->availableGeometry();
        // The frame's size is not known before the window manager frames the window; the client size
        // stands in for it.
        const QPoint saved(static_cast<int>(std::trunc(state.x)), static_cast<int>(std::trunc(state.y)));
        if (const auto position = WindowStateStore::placeOnScreens(saved, size(), areas))
            move(*position);
    }
    if (state.isMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::captureNormalBounds() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (!isVisible())
        return;
    m_normalPosition = pos();
    m_normalSize = size();
    m_hasNormalBounds = true;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    captureNormalBounds();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    captureNormalBounds();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    saveWindowState();
    saveDashboardLayoutNow();
    QMainWindow::closeEvent(event);
}

void MainWindow::saveWindowState() {
    const bool maximized = windowState() & Qt::WindowMaximized;
    const bool useNormal = maximized && m_hasNormalBounds;
    const QPoint position = useNormal ? m_normalPosition : pos();
    const QSize area = useNormal ? m_normalSize : size();
    WindowStateSettings state;
    state.x = position.x();
    state.y = position.y();
    state.width = area.width();
    state.height = area.height();
    state.isMaximized = maximized;
    if (auto error = m_stateStore.save(state))
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error));
}

void MainWindow::saveDashboardLayoutNow() {
    const double scale = UiThemeManager::fontScale();
    if (auto error = UiPreferencesStore().update([scale](UiPreferences& p) { p.fontScale = scale; }))
        showStatus(LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error));
    // Tab pages stay alive as children, so "attached" means: shown at least once. The KP tab saves its three
    // sections together, the hidden ones too.
    KpView* kp = findChild<KpView*>();
    if (kp && kp->hasBeenShown())
        kp->saveLayoutOnClose();
    for (InteractiveDashboardControl* dashboard : findChildren<InteractiveDashboardControl*>())
        if (dashboard->hasBeenShown() && !(kp && kp->isAncestorOf(dashboard)))
            dashboard->saveLayoutOnClose();
}

} // namespace nv::ui
