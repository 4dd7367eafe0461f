#pragma once

#include "Models/Messages/AppModule.h"
#include "Models/Messages/AppTab.h"
#include "Models/Messages/MarriagePersonTarget.h"
#include "Services/Shell/WindowStateStore.h"
#include "Services/Status/StatusBarContext.h"
#include "ViewModels/MainWindowViewModel.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QAbstractButton;
class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QTabWidget;

namespace nv {
class RequestFileSaveMessage;
struct RequestNumberInputMessage;
} // namespace nv

namespace nv::ui {

class HoroscopeToolbar;
class MainHoroscopeViewModel;
class MainWindowPrinting;

/// The program's one top-level window: the module bar, the eleven horoscope tabs with their toolbars,
/// the More menu, the status bar with text size and theme. It answers the window-level requests that
/// view models send through the messenger and remembers its geometry between runs.
///
/// Start-up builds only what the first screen shows: every tab is a holder until it first shows, and a tab
/// toolbar's or a module page's holder is made as it first shows; its view is then built through the view
/// locator from its view model, which is itself created then (or when something that needs it, such as
/// printing, asks for it).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// `stateStore` none: the store on the default "window-state.json".
    explicit MainWindow(std::optional<QString> windowStatePath = std::nullopt, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The data context: status line, module flags, text size and theme come from it. Not owned.
    void setViewModel(MainWindowViewModel* viewModel);
    [[nodiscard]] MainWindowViewModel* viewModel() const { return m_viewModel; }
    /// A shared view model by its window resource key ("MainHoroscopeVm", "TathKalaVm", "HouseChartVm",
    /// "GraphsVm", "KpVm", "MarriageVm", "LithaVm", "VastuVm", "SoundYoniVm") when it exists; null for a key
    /// not held or a view model not created yet. It only reads: a module never opened counts as empty.
    [[nodiscard]] QObject* resource(const QString& key) const;
    /// The view model under `key`, created on this first use (and then the same one); null for a key not
    /// held.
    QObject* ensureResource(const QString& key);
    template <class T> T* ensureResource(const QString& key) { return qobject_cast<T*>(ensureResource(key)); }
    /// The view model horoscope tab `tab` shows, created on this first use.
    QObject* ensureTabViewModel(AppTab tab);
    [[nodiscard]] HoroscopeToolbar* horoscopeToolbar() const { return m_horoscopeToolbar; }
    /// Printing and PDF export: the print selection, the previews and the exports.
    [[nodiscard]] MainWindowPrinting* printing() const { return m_printing; }

    /// The selected horoscope tab; 0 when none.
    [[nodiscard]] int activeTab() const;
    [[nodiscard]] StatusBarContext buildStatusContext() const;
    /// "en" or "si-LK": relabels every open window and remembers the choice.
    void applyLanguage(const QString& language);
    /// Made when first asked for: most sessions never open it, and every menu of it was restyled at each
    /// theme switch. Its items have no shortcuts of their own: Ctrl+1 to Ctrl+5 and F10 are the window's.
    [[nodiscard]] QMenu* moreMenu();
    void showMoreMenu();

    /// File > Open: reads a horoscope file chosen in the open picker and asks for its chart.
    void openHoroscopeFile();
    /// File > Save: writes the current chart's birth data to a file chosen in the save picker.
    void saveHoroscopeFile();

    /// Shows a modal dialog over this window and returns when it is closed.
    using DialogRunner = std::function<void(QDialog&)>;
    /// None restores the real modal run (`QDialog::exec`); tests answer the dialogs in its place.
    void setDialogRunner(DialogRunner runner);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class MainWindowPrinting;

    /// A place in the tab widget or a stack that holds its view once the page first shows.
    struct Page {
        QWidget* holder = nullptr;
        QPointer<QWidget> view;
    };

    void buildLayout();
    QWidget* buildTopBar();
    QWidget* buildStatusBar();
    QLayout* buildToolbarHost();
    QWidget* buildContentHost();
    void buildMenu();
    void bindMenu();
    void bindViewModel();
    void relabelTabs();
    void onTabSelectionChanged(int index);
    /// Builds `page`'s view (or toolbar) for `model` through the view locator the first time it is asked for.
    QWidget* ensurePage(Page& page, QObject* model, bool toolbar);
    QWidget* ensureTabView(AppTab tab);
    /// The toolbar page shown above `tab`: its own, or the default toolbar.
    Page& toolbarPage(AppTab tab);
    void placeHolder(Page& page, QLayout* stack, bool shown);
    void ensureModulePages(AppModule module);
    void bindModuleHolders(int index);
    /// The view the window shows now: the current tab's, or the active module's workspace.
    [[nodiscard]] QWidget* currentPageView() const;
    /// Ties a new view model to the status line it feeds.
    void watchResource(QObject* created);
    /// Rebuilds the status line for a KP change, only while the KP tab shows.
    void onKpStatusContextChanged();
    void restoreWindowState();
    void captureNormalBounds();
    void saveWindowState();
    void saveDashboardLayoutNow();
    void showStatus(const QString& text);

    /// File > Send Chart to Marriage: the current chart as that partner, then the marriage module.
    void sendChartToMarriage(MarriagePersonTarget target);
    void copyToClipboard(const QString& text);
    void askForNumber(const RequestNumberInputMessage& request);
    void runDialog(QDialog& dialog);
    void openBirthData();
    void openChartNotes();
    void openAbout();
    void openHoroscopeSettings();
    void openTathKalaSettings();
    /// Edits the current chart's moment with the chart recalculated live.
    void editChartDateTime();
    void navigateToTab(AppTab tab);
    void chooseSaveFile(const RequestFileSaveMessage& request);

    WindowStateStore m_stateStore;
    DialogRunner m_dialogRunner;
    QPointer<MainWindowViewModel> m_viewModel;
    /// The shared view models in the order of the resource table; null until first used.
    std::array<QObject*, 9> m_resources{};
    MainHoroscopeViewModel* m_mainHoroscopeVm = nullptr;
    /// The view models that belong to one tab alone (ashtakavarga, predictions, Sripati).
    std::array<QObject*, appTabCount> m_ownTabModels{};
    MainWindowPrinting* m_printing = nullptr;

    QPushButton* m_moreButton = nullptr;
    QMenu* m_moreMenu = nullptr;
    QTabWidget* m_horoscopeTabs = nullptr;
    std::array<Page, appTabCount> m_tabPages;
    /// Indexed by the tab whose own toolbar it holds; tabs without one show m_defaultToolbar.
    std::array<Page, appTabCount> m_tabToolbars;
    Page m_defaultToolbar;
    HoroscopeToolbar* m_horoscopeToolbar = nullptr;
    QWidget* m_birthSummary = nullptr;
    QList<QAbstractButton*> m_moduleButtons;
    QList<QAbstractButton*> m_themeButtons;
    /// The four modules after Horoscope, in AppModule order.
    std::array<Page, 4> m_moduleToolbars;
    std::array<Page, 4> m_moduleWorkspaces;
    QLayout* m_moduleToolbarStack = nullptr;
    QLayout* m_moduleWorkspaceStack = nullptr;
    QWidget* m_horoscopeToolbarPanel = nullptr;
    QAbstractButton* m_decreaseButton = nullptr;
    QAbstractButton* m_increaseButton = nullptr;
    QWidget* m_textSizeLabel = nullptr;
    QWidget* m_statusLine = nullptr;
    QWidget* m_summaryLine = nullptr;
    QList<QAction*> m_moduleActions;
    QAction* m_signOutAction = nullptr;

    bool m_geometryRestored = false;
    bool m_hasNormalBounds = false;
    QPoint m_normalPosition;
    QSize m_normalSize;
};

} // namespace nv::ui
