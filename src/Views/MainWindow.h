#pragma once

#include "Models/Messages/AppTab.h"
#include "Models/Messages/MarriagePersonTarget.h"
#include "Services/Shell/WindowStateStore.h"
#include "Services/Status/StatusBarContext.h"
#include "ViewModels/MainWindowViewModel.h"

#include <QMainWindow>
#include <QPointer>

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

class GraphsViewModel;
class HoroscopeToolbar;
class HouseChartViewModel;
class TathKalaViewModel;
class LithaWorkspaceViewModel;
class KpViewModel;
class MainHoroscopeViewModel;
class MainWindowPrinting;
class MarriageWorkspaceViewModel;
class SoundYoniWorkspaceViewModel;
class VastuWorkspaceViewModel;

/// The program's one top-level window: the module bar, the eleven horoscope tabs with their toolbars,
/// the More menu, the status bar with text size and theme. It answers the window-level requests that
/// view models send through the messenger and remembers its geometry between runs.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// `stateStore` none: the store on the default "window-state.json".
    explicit MainWindow(std::optional<QString> windowStatePath = std::nullopt, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The data context: status line, module flags, text size and theme come from it. Not owned.
    void setViewModel(MainWindowViewModel* viewModel);
    [[nodiscard]] MainWindowViewModel* viewModel() const { return m_viewModel; }
    /// A shared view model by its window resource key ("MainHoroscopeVm", "HouseChartVm", "TathKalaVm",
    /// "MarriageVm", "LithaVm", "VastuVm", "SoundYoniVm", "GraphsVm"); null for a key not held.
    [[nodiscard]] QObject* resource(const QString& key) const;
    [[nodiscard]] HoroscopeToolbar* horoscopeToolbar() const { return m_horoscopeToolbar; }
    /// Printing and PDF export: the print selection, the previews and the exports.
    [[nodiscard]] MainWindowPrinting* printing() const { return m_printing; }

    /// The selected horoscope tab; 0 when none.
    [[nodiscard]] int activeTab() const;
    [[nodiscard]] StatusBarContext buildStatusContext() const;
    /// "en" or "si-LK": relabels every open window and remembers the choice.
    void applyLanguage(const QString& language);
    [[nodiscard]] QMenu* moreMenu() const { return m_moreMenu; }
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

    void buildLayout();
    QWidget* buildTopBar();
    QWidget* buildStatusBar();
    QWidget* buildToolbarHost();
    QWidget* buildContentHost();
    void buildMenu();
    void bindViewModel();
    void relabelTabs();
    void onTabSelectionChanged(int index);
    /// Builds the KP tab's view the first time that tab is the current one.
    void ensureKpView();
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
    MainHoroscopeViewModel* m_mainHoroscopeVm = nullptr;
    MarriageWorkspaceViewModel* m_marriageVm = nullptr;
    LithaWorkspaceViewModel* m_lithaVm = nullptr;
    VastuWorkspaceViewModel* m_vastuVm = nullptr;
    SoundYoniWorkspaceViewModel* m_soundYoniVm = nullptr;
    HouseChartViewModel* m_houseChartVm = nullptr;
    TathKalaViewModel* m_tathKalaVm = nullptr;
    GraphsViewModel* m_graphsVm = nullptr;
    KpViewModel* m_kpVm = nullptr;
    MainWindowPrinting* m_printing = nullptr;

    QPushButton* m_moreButton = nullptr;
    QMenu* m_moreMenu = nullptr;
    QTabWidget* m_horoscopeTabs = nullptr;
    QList<QWidget*> m_horoscopeToolbars;
    QWidget* m_defaultToolbar = nullptr;
    HoroscopeToolbar* m_horoscopeToolbar = nullptr;
    QWidget* m_birthSummary = nullptr;
    QList<QAbstractButton*> m_moduleButtons;
    QList<QAbstractButton*> m_themeButtons;
    QList<QWidget*> m_moduleToolbarPanels;
    QList<QWidget*> m_moduleWorkspacePanels;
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
