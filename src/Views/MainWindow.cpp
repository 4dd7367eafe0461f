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
#include "ViewModels/Horoscope/PredictionsViewModel.h"
#include "ViewModels/Horoscope/SripatiViewModel.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/MainWindowViewModel.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"
#include "ViewModels/Sound/SoundYoniWorkspaceViewModel.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "ViewModels/Vastu/VastuWorkspaceViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/ElidedLabel.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/LeftTabBar.h"
#include "Views/Controls/ScreenFit.h"
#include "Views/Horoscope/Dialogs/AboutWindow.h"
#include "Views/Horoscope/Dialogs/BirthDataWindow.h"
#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"
#include "Views/Horoscope/Dialogs/ChartNotesWindow.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/AshtakaVargaView.h"
#include "Views/Horoscope/AspectsView.h"
#include "Views/Horoscope/AstronomyView.h"
#include "Views/Horoscope/ChartsToolbar.h"
#include "Views/Horoscope/ChartsView.h"
#include "Views/Horoscope/DefaultToolbar.h"
#include "Views/Horoscope/GraphsToolbar.h"
#include "Views/Horoscope/GraphsView.h"
#include "Views/Horoscope/MagicWheelView.h"
#include "Views/Horoscope/PredictionsView.h"
#include "Views/Horoscope/SripatiView.h"
#include "Views/Horoscope/TathKalaToolbar.h"
#include "Views/Horoscope/TathKalaView.h"
#include "Views/Horoscope/Dialogs/NumberPromptWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Horoscope/KpToolbar.h"
#include "Views/Horoscope/KpView.h"
#include "Views/Horoscope/HoroscopeToolbar.h"
#include "Views/Horoscope/HouseChartToolbar.h"
#include "Views/Horoscope/HouseChartView.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Litha/LithaToolbar.h"
#include "Views/MainWindowPrinting.h"
#include "Views/Litha/LithaWorkspaceView.h"
#include "Views/Marriage/MarriageToolbar.h"
#include "Views/Marriage/MarriageWorkspaceView.h"
#include "Views/Placeholders/PlaceholderView.h"
#include "Views/Sound/SoundYoniToolbar.h"
#include "Views/Sound/SoundYoniWorkspaceView.h"
#include "Views/Vastu/VastuToolbar.h"
#include "Views/Vastu/VastuWorkspaceView.h"
#include "Views/Shell/BirthSummaryLayout.h"
#include "Views/Shell/StatusBarLayout.h"
#include "Views/Shell/TopBarLayout.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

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

// The eleven horoscope tabs in AppTab order: label key, view, what the view will show.
struct TabPage {
    const char* labelKey;
    const char* view;
    const char* description;
};
constexpr TabPage tabPages[appTabCount] = {
    {"NvString.Tab.Main", "MainHoroscopeView",
     "The birth chart dashboard: charts, planet grid, dasa and panchanga."},
    {"NvString.Tab.TathKala", "TathKalaView", "The chart of a chosen moment with its own dashboard."},
    {"NvString.Tab.House", "HouseChartView", "The house (bhava) chart with its cusps."},
    {"NvString.Tab.Ashtaka", "AshtakaVargaView", "The ashtakavarga tables and charts."},
    {"NvString.Tab.Charts", "ChartsView", "The divisional chart gallery, Sudarshana and Sarvatobhadra."},
    {"NvString.Tab.Graphs", "GraphsView", "Transit graphs and the magic wheel."},
    {"NvString.Tab.Kp", "KpView", "KP birth, horary and gochara dashboards."},
    {"NvString.Tab.Predictions", "PredictionsView", "The prediction report."},
    {"NvString.Tab.Sripati", "SripatiView", "The Sripati bhava and graha tables."},
    {"NvString.Tab.Aspects", "AspectsView", "The aspect grid."},
    {"NvString.Tab.Astronomy", "AstronomyView", "Astronomical positions and speeds."},
};

// Horoscope toolbars in the order of their panel; the tabs that show each one.
struct ToolbarSlot {
    const char* name;
    const char* description;
    int tab; // -1: the default toolbar
};
constexpr ToolbarSlot toolbarSlots[] = {
    {"HoroscopeToolbar", "New, open, save, print and the chart tools of the main tab.", 0},
    {"TathKalaToolbar", "Moment, place and annual chart of the Tath Kala tab.", 1},
    {"HouseChartToolbar", "House system and cusp options.", 2},
    {"ChartsToolbar", "Divisional chart choice and view mode.", 4},
    {"GraphsToolbar", "Graph range, bodies and the magic wheel.", 5},
    {"KpToolbar", "KP section, horary number and time.", 6},
    {"DefaultToolbar", "Print.", -1},
};

struct ModulePage {
    const char* labelKey;
    const char* toolbar;
    const char* workspace;
    const char* description;
};
// The four modules after Horoscope, in AppModule order.
constexpr ModulePage modulePages[] = {
    {"NvString.Module.Marriage", "MarriageToolbar", "MarriageWorkspaceView",
     "Two birth charts, the Porondam kutas and the compatibility report."},
    {"NvString.Module.Litha", "LithaToolbar", "LithaWorkspaceView", "The almanac and auspicious times."},
    {"NvString.Module.Vastu", "VastuToolbar", "VastuWorkspaceView",
     "House area and birth nakshatra compatibility."},
    {"NvString.Module.SoundYoni", "SoundYoniToolbar", "SoundYoniWorkspaceView",
     "Sinhala name sound analysis."},
};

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
    m_mainHoroscopeVm = new MainHoroscopeViewModel(this);
    m_houseChartVm = new HouseChartViewModel(this);
    m_tathKalaVm = new TathKalaViewModel({}, this);
    m_kpVm = new KpViewModel({}, {}, this);
    m_marriageVm = new MarriageWorkspaceViewModel(this);
    m_lithaVm = new LithaWorkspaceViewModel({}, this);
    m_vastuVm = new VastuWorkspaceViewModel(this);
    m_soundYoniVm = new SoundYoniWorkspaceViewModel(this);
    m_graphsVm = new GraphsViewModel({}, this);
    m_printing = new MainWindowPrinting(*this);
    // The marriage line of the status bar names the pair; it follows a new pair while it shows.
    connect(m_marriageVm, &MarriageWorkspaceViewModel::namesChanged, this, [this] {
        if (m_viewModel && m_viewModel->activeModule() == AppModule::Marriage)
            m_viewModel->onTabContextChanged();
    });
    buildLayout();
    // The status line names the magic wheel and its zone while the Graphs tab shows the wheel.
    connect(m_graphsVm, &GraphsViewModel::selectedViewModeIndexChanged, this, [this] {
        if (m_viewModel)
            m_viewModel->onTabContextChanged();
    });
    // The status line follows the KP tab's section, moments and horary place while that tab shows.
    connect(m_kpVm, &KpViewModel::selectedSectionChanged, this, &MainWindow::onKpStatusContextChanged);
    connect(m_kpVm, &KpViewModel::horaryDateTimeChanged, this, &MainWindow::onKpStatusContextChanged);
    connect(m_kpVm, &KpViewModel::gocharaDateTimeChanged, this, &MainWindow::onKpStatusContextChanged);
    connect(m_kpVm->horaryDashboard(), &KpSectionDashboardViewModel::locationTextChanged, this,
            &MainWindow::onKpStatusContextChanged);
    connect(m_kpVm->horaryDashboard(), &KpSectionDashboardViewModel::hasDataChanged, this,
            &MainWindow::onKpStatusContextChanged);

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
    if (key == QLatin1String("MainHoroscopeVm"))
        return m_mainHoroscopeVm;
    if (key == QLatin1String("HouseChartVm"))
        return m_houseChartVm;
    if (key == QLatin1String("TathKalaVm"))
        return m_tathKalaVm;
    if (key == QLatin1String("KpVm"))
        return m_kpVm;
    if (key == QLatin1String("MarriageVm"))
        return m_marriageVm;
    if (key == QLatin1String("LithaVm"))
        return m_lithaVm;
    if (key == QLatin1String("VastuVm"))
        return m_vastuVm;
    if (key == QLatin1String("SoundYoniVm"))
        return m_soundYoniVm;
    if (key == QLatin1String("GraphsVm"))
        return m_graphsVm;
    return nullptr;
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
    rows->addWidget(buildToolbarHost());
    rows->addWidget(buildContentHost(), 1);

    dock->addWidget(grid, 1);
    dock->addWidget(buildStatusBar());
    setCentralWidget(central);
    buildMenu();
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

QWidget* MainWindow::buildToolbarHost() {
    auto* host = new QWidget;
    auto* stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_horoscopeToolbarPanel = new QWidget;
    auto* panel = new QVBoxLayout(m_horoscopeToolbarPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    for (const ToolbarSlot& slot : toolbarSlots) {
        QWidget* toolbar = nullptr;
        if (slot.tab == static_cast<int>(AppTab::Main)) {
            m_horoscopeToolbar = new HoroscopeToolbar;
            m_horoscopeToolbar->setViewModel(m_mainHoroscopeVm);
            toolbar = m_horoscopeToolbar;
        } else if (slot.tab == static_cast<int>(AppTab::Charts)) {
            auto* charts = new ChartsToolbar;
            charts->setViewModel(m_mainHoroscopeVm->chartsTab());
            toolbar = charts;
        } else if (slot.tab == static_cast<int>(AppTab::TathKala)) {
            auto* tathKalaToolbar = new TathKalaToolbar;
            tathKalaToolbar->setViewModel(m_tathKalaVm);
            toolbar = tathKalaToolbar;
        } else if (slot.tab == static_cast<int>(AppTab::HouseChart)) {
            auto* houseToolbar = new HouseChartToolbar;
            houseToolbar->setViewModel(m_houseChartVm);
            toolbar = houseToolbar;
        } else if (slot.tab == static_cast<int>(AppTab::Graphs)) {
            auto* graphsToolbar = new GraphsToolbar;
            graphsToolbar->setViewModel(m_graphsVm);
            toolbar = graphsToolbar;
        } else if (slot.tab == static_cast<int>(AppTab::Kp)) {
            auto* kpToolbar = new KpToolbar;
            kpToolbar->setViewModel(m_kpVm);
            toolbar = kpToolbar;
        } else {
            toolbar = new PlaceholderView(QString::fromLatin1(slot.name), QString::fromLatin1(slot.description),
                                          true);
        }
        toolbar->setVisible(slot.tab == 0);
        panel->addWidget(toolbar);
        m_horoscopeToolbars << toolbar;
        if (slot.tab < 0)
            m_defaultToolbar = toolbar;
    }
    auto* defaultToolbar = new DefaultToolbar;
    defaultToolbar->setVisible(false);
    delete panel->replaceWidget(m_defaultToolbar, defaultToolbar);
    m_horoscopeToolbars.replace(m_horoscopeToolbars.indexOf(m_defaultToolbar), defaultToolbar);
    delete m_defaultToolbar;
    m_defaultToolbar = defaultToolbar;
    stack->addWidget(m_horoscopeToolbarPanel);
    for (const ModulePage& page : modulePages) {
        QWidget* toolbar = nullptr;
        if (&page == &modulePages[0]) {
            auto* marriage = new MarriageToolbar;
            marriage->setViewModel(m_marriageVm);
            toolbar = marriage;
        } else if (&page == &modulePages[1]) {
            toolbar = new LithaToolbar(m_lithaVm);
        } else if (&page == &modulePages[2]) {
            toolbar = new VastuToolbar(m_vastuVm);
        } else if (&page == &modulePages[3]) {
            toolbar = new SoundYoniToolbar(m_soundYoniVm);
        } else {
            toolbar = new PlaceholderView(QString::fromLatin1(page.toolbar),
                                          QStringLiteral("The tools of this module."), true);
        }
        toolbar->setVisible(false);
        stack->addWidget(toolbar);
        m_moduleToolbarPanels << toolbar;
    }
    return host;
}

QWidget* MainWindow::buildContentHost() {
    auto* host = new QWidget;
    auto* stack = new QVBoxLayout(host);
    stack->setContentsMargins(0, 0, 0, 0);

    auto* tabs = new LeftTabWidget;
    tabs->setObjectName(QStringLiteral("HoroscopeTabs"));
    StyleClasses::add(tabs, QStringLiteral("leftTabs"));
    // Tabs whose view is not built yet show what they will hold.
    const auto buildTabView = [this](AppTab tab, const TabPage& page) -> QWidget* {
        switch (tab) {
        case AppTab::Main: {
            auto* view = new MainHoroscopeView;
            view->setViewModel(m_mainHoroscopeVm);
            return view;
        }
        case AppTab::TathKala: {
            auto* view = new TathKalaView;
            view->setViewModel(m_tathKalaVm);
            return view;
        }
        case AppTab::HouseChart: {
            auto* view = new HouseChartView;
            view->setViewModel(m_houseChartVm);
            return view;
        }
        case AppTab::AshtakaVarga: {
            auto* view = new AshtakaVargaView;
            view->setViewModel(new AshtakaVargaViewModel(this));
            return view;
        }
        case AppTab::Predictions: {
            auto* view = new PredictionsView;
            view->setViewModel(new PredictionsViewModel(this));
            return view;
        }
        case AppTab::Sripati: {
            auto* view = new SripatiView;
            view->setViewModel(new SripatiViewModel(this));
            return view;
        }
        case AppTab::Aspects: {
            auto* view = new AspectsView;
            view->setViewModel(m_mainHoroscopeVm->aspectsTab());
            return view;
        }
        case AppTab::Astronomy: {
            auto* view = new AstronomyView;
            view->setViewModel(m_mainHoroscopeVm->astronomyTab());
            return view;
        }
        case AppTab::Kp: {
            // Its three dashboards are built when the tab first shows (see ensureKpView): built at start-up
            // they would be work for a tab that may never show, and their dasa widgets would sit in the
            // window beside the main tab's.
            auto* holder = new QWidget;
            holder->setObjectName(QStringLiteral("KpTabHolder"));
            auto* layout = new QVBoxLayout(holder);
            layout->setContentsMargins(0, 0, 0, 0);
            return holder;
        }
        case AppTab::Charts: {
            auto* view = new ChartsView;
            view->setViewModel(m_mainHoroscopeVm->chartsTab());
            return view;
        }
        case AppTab::Graphs: {
            auto* view = new GraphsView;
            view->setViewModel(m_graphsVm);
            return view;
        }
        default:
            return new PlaceholderView(QString::fromLatin1(page.view), QString::fromLatin1(page.description), false);
        }
    };
    for (int i = 0; i < appTabCount; ++i) {
        const TabPage& page = tabPages[i];
        tabs->addTab(buildTabView(static_cast<AppTab>(i), page), QString());
        tabs->leftTabBar()->setTabIconIndex(i, i);
    }
    // Names the window's code reaches the views of tabs 4, 6, 9 and 10 by.
    tabs->widget(static_cast<int>(AppTab::Charts))->setObjectName(QStringLiteral("ChartsTabView"));
    tabs->widget(static_cast<int>(AppTab::Aspects))->setObjectName(QStringLiteral("AspectsTabView"));
    tabs->widget(static_cast<int>(AppTab::Astronomy))->setObjectName(QStringLiteral("AstronomyTabView"));
    m_horoscopeTabs = tabs;
    connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::onTabSelectionChanged);
    ensureKpView();
    stack->addWidget(tabs);

    for (const ModulePage& page : modulePages) {
        QWidget* workspace = nullptr;
        if (&page == &modulePages[0])
            workspace = new MarriageWorkspaceView(m_marriageVm);
        else if (&page == &modulePages[1])
            workspace = new LithaWorkspaceView(m_lithaVm);
        else if (&page == &modulePages[2])
            workspace = new VastuWorkspaceView(m_vastuVm);
        else if (&page == &modulePages[3])
            workspace = new SoundYoniWorkspaceView(m_soundYoniVm);
        else
            workspace = new PlaceholderView(QString::fromLatin1(page.workspace),
                                            QString::fromLatin1(page.description), false);
        workspace->setVisible(false);
        stack->addWidget(workspace);
        m_moduleWorkspacePanels << workspace;
    }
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
    auto* summary = new ElidedLabel;
    summary->setObjectName(QStringLiteral("RuntimeConfigurationSummary"));
    ThemeBind::text(summary, QStringLiteral("NvFontSizeStatus"), QStringLiteral("NvTextMutedBrush"));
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
    sizeLabel->setMinimumWidth(52);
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
        if (auto* graphs = qobject_cast<GraphsViewModel*>(resource(QStringLiteral("GraphsVm"))))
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
            action->setIcon(
                on ? QIcon(AppIcons::tick()) : QIcon());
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
}

void MainWindow::showMoreMenu() {
    if (!m_moreButton || !m_moreMenu)
        return;
    // Below the button, its right edge on the button's right edge.
    const QSize size = m_moreMenu->sizeHint();
    m_moreMenu->popup(
        m_moreButton->mapToGlobal(QPoint(m_moreButton->width() - size.width(), m_moreButton->height())));
}

void MainWindow::relabelTabs() {
    for (int i = 0; i < appTabCount && i < m_horoscopeTabs->count(); ++i)
        m_horoscopeTabs->setTabText(i, L(QString::fromLatin1(tabPages[i].labelKey)));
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
        Bind::command(m_moduleActions.at(i), vm->selectModuleCommand(), i);
    }
    Bind::oneWay(vm, "isHoroscopeModule", m_horoscopeToolbarPanel, "visible");
    Bind::oneWay(vm, "isHoroscopeModule", m_horoscopeTabs, "visible");
    Bind::oneWay(vm, "isHoroscopeModule", m_birthSummary, "visible");
    for (int i = 0; i < m_moduleToolbarPanels.size(); ++i) {
        Bind::oneWay(vm, moduleFlags[i + 1], m_moduleToolbarPanels.at(i), "visible");
        Bind::oneWay(vm, moduleFlags[i + 1], m_moduleWorkspacePanels.at(i), "visible");
    }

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

    Bind::command(m_signOutAction, vm->signOutCommand());
    Bind::oneWay(vm, "signOutLabel", m_signOutAction, "text");
    Bind::oneWay(vm, "isSignedIn", m_signOutAction, "visible");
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
    if (m_marriageVm) {
        context.girlName = m_marriageVm->girlName();
        context.boyName = m_marriageVm->boyName();
    }
    if (context.module != AppModule::Horoscope)
        return context;
    if (context.tab == AppTab::Graphs && m_graphsVm && m_graphsVm->selectedViewModeIndex() == 1) {
        context.isMagicWheel = true;
        const auto* wheelView = findChild<MagicWheelView*>();
        if (const MagicWheelViewModel* wheel = wheelView ? wheelView->viewModel() : nullptr)
            context.magicWheelTimeZone = wheel->timeZoneHours() ? wheel->timeZoneHours()->toDouble() : 0.0;
    }
    if (context.tab == AppTab::Kp && m_kpVm) {
        context.kpSection = m_kpVm->selectedSectionIndex();
        context.horaryLocation = m_kpVm->horaryLocation();
        if (m_kpVm->horaryDashboard()->hasData())
            context.horaryNumber = m_kpVm->horaryDashboard()->horaryNumber();
        context.sectionTime = m_kpVm->isHorarySection() ? m_kpVm->horaryDateTime() : m_kpVm->gocharaDateTime();
    }
    return context;
}

void MainWindow::onKpStatusContextChanged() {
    if (m_viewModel && activeTab() == static_cast<int>(AppTab::Kp))
        m_viewModel->onTabContextChanged();
}

void MainWindow::ensureKpView() {
    if (!m_horoscopeTabs || m_horoscopeTabs->currentIndex() != static_cast<int>(AppTab::Kp))
        return;
    QWidget* holder = m_horoscopeTabs->widget(static_cast<int>(AppTab::Kp));
    if (holder->findChild<KpView*>())
        return;
    auto* view = new KpView;
    view->setViewModel(m_kpVm);
    holder->layout()->addWidget(view);
}

void MainWindow::onTabSelectionChanged(int index) {
    ensureKpView();
    if (m_viewModel)
        m_viewModel->onTabContextChanged();
    bool shown = false;
    for (int i = 0; i < m_horoscopeToolbars.size(); ++i) {
        QWidget* toolbar = m_horoscopeToolbars.at(i);
        if (toolbar == m_defaultToolbar)
            continue;
        const bool visible = toolbarSlots[i].tab == index;
        toolbar->setVisible(visible);
        if (toolbar == m_horoscopeToolbar)
            m_horoscopeToolbar->setShowMainTools(visible);
        shown = shown || visible;
    }
    if (m_defaultToolbar)
        m_defaultToolbar->setVisible(!shown);
}

void MainWindow::showStatus(const QString& text) {
    Messenger::instance().send(UpdateStatusBarMessage{text});
}

void MainWindow::applyLanguage(const QString& language) {
    if (!QCoreApplication::instance())
        return;
    LocalizationUi::apply(language);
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
    const WindowStateSettings state = m_stateStore.load();
    if (state.width > 0 && state.height > 0)
        resize(static_cast<int>(state.width), static_cast<int>(state.height));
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
