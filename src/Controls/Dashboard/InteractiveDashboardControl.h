#pragma once

#include "Controls/Dashboard/DashboardGridLayout.h"
#include "Models/Dashboard/DashboardGridPlan.h"
#include "Models/Dashboard/DashboardLayoutSettings.h"
#include "Services/Dashboard/DashboardLayoutStore.h"
#include "ViewModels/Dashboard/IDashboardViewModel.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;
class QLabel;

namespace nv::ui {

/// A chart on a dashboard, as the link badges and menus name it.
struct ChartDescriptor {
    QString chartId;
    QString label;
    bool operator==(const ChartDescriptor&) const = default;
};

/// The dashboard surface: loads the dashboard's layout file, keeps a private working copy of it and
/// builds from it a grid of star-sized columns and rows with splitters, one panel per slot, stacks of
/// widgets that share a slot and placeholders in empty cells; in edit mode the widgets get grips,
/// span buttons and add buttons. Every change edits the working layout and rebuilds the whole grid.
///
/// Widget controls come from the factory the hosting view registers for each kind, fed with the model
/// the view model hands out. A widget that offers its own context menu keeps it as a QMenu child of its
/// root frame (the control itself when it is a QFrame, else its first QFrame child), made at once or as it
/// is first asked for; the surface appends its chart-link items to it each time it opens. A widget's header
/// band is the QFrame descendant with the style class "panelHead"; link badges dock at its right end.
///
/// A rebuild asked from inside a widget (a grip, a button, a menu, a chart's division) runs after the
/// current event, and the replaced controls are deleted later, so no widget dies in its own handler.
class InteractiveDashboardControl : public QWidget {
    Q_OBJECT
public:
    /// Builds the control of a kind from the model the view model handed out.
    using WidgetFactory = std::function<QWidget*(QObject* model)>;

    explicit InteractiveDashboardControl(QWidget* parent = nullptr);
    ~InteractiveDashboardControl() override;

    [[nodiscard]] QString layoutFileName() const { return m_layoutFileName; }
    /// Set before the view model; read at every attach.
    void setLayoutFileName(const QString& name) { m_layoutFileName = name; }

    /// `needsModel`: a request without a model shows the text block instead.
    void registerWidgetFactory(DashboardWidgetType type, WidgetFactory factory, bool needsModel = true);

    /// Detaches from the old view model and attaches to `viewModel` (none: stays detached and keeps what
    /// it shows): loads the layout file, takes the text scale and rebuilds.
    void setViewModel(IDashboardViewModel* viewModel);
    [[nodiscard]] IDashboardViewModel* viewModel() const { return m_viewModel; }

    [[nodiscard]] const DashboardLayoutSettings& layout() const { return m_layout; }
    [[nodiscard]] bool isPresetShown() const { return m_presetShown; }
    /// Whether the surface has been on screen; only such dashboards save on close.
    [[nodiscard]] bool hasBeenShown() const { return m_hasBeenShown; }
    /// For a surface that may never show (one of several behind a switch): it loads its layout on attach
    /// but builds no widget before it first shows.
    void buildOnFirstShow() { m_buildOnFirstShow = true; }

    void rebuildGrid();
    /// Stores the layout unless a preset is on screen; the main window calls it when it closes.
    void saveLayoutOnClose();
    /// Reads the grid's column and row shares (as the splitters left them), the stack heights, the
    /// widgets' settings and their table widths back into the layout.
    void captureAllSizes();
    void cleanupDrag();

    /// The layout cell under a point of the grid, or (−1, −1) before the grid has a size.
    [[nodiscard]] QPoint gridCellFromPoint(double x, double y) const;
    /// The star track under `position` when the tracks of `stars` share `size` pixels with 6-pixel lanes.
    [[nodiscard]] static int starIndexFromPosition(const QList<double>& stars, double position, double size);

    [[nodiscard]] static QString widgetLabel(DashboardWidgetType type);
    [[nodiscard]] QList<ChartDescriptor> chartList() const;

    /// Forgets that a dashboard has set the program's text scale, as at the start of the process.
    static void resetFontScaleFlagForTests();

    /// The grid's layout, for the checks of tests.
    [[nodiscard]] DashboardGridLayout* gridLayout() const { return m_grid; }
    [[nodiscard]] QWidget* gridHost() const { return m_gridHost; }
    [[nodiscard]] QWidget* widgetControl(const QUuid& id) const { return m_widgetControls.value(id); }

    // The edit operations; the buttons, grips and menus of the grid call them.
    void moveWidgetToCell(const QUuid& id, int row, int col);
    void changeSpan(const SlotKey& slot, int rowDelta, int colDelta);
    void removeWidget(const QUuid& id);
    void addWidgetToCell(int row, int col, DashboardWidgetType type);
    void addWidgetToSlot(const SlotKey& slot, DashboardWidgetType type);
    void linkWidget(const QUuid& id, const QString& chartId);
    void addRow();
    void addColumn();
    void removeEmptyRow();
    void removeEmptyColumn();
    void saveLayout();
    void discardLayout();
    void resetLayout();
    void showPreset(const DashboardLayoutSettings& preset);

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Captures the sizes and writes the layout with the current text scale; a failure is shown.
    void writeLayout();
    friend class GripHandle;

    void detach();
    [[nodiscard]] std::optional<DashboardLayoutSettings> loadSupported() const;
    void setPresetFlag(bool shown);
    /// Rebuilds once, after the current event.
    void requestRebuild();
    [[nodiscard]] bool isEditMode() const;
    /// Whether one more widget stays within DashboardLayoutBounds; the add buttons stop there.
    [[nodiscard]] bool hasRoomForWidget() const;
    [[nodiscard]] QList<DashboardWidgetType> addableTypes() const;
    [[nodiscard]] QWidget* buildWidgetControl(const WidgetPlacement& placement);
    [[nodiscard]] QWidget* buildSlotPanel(const QList<WidgetPlacement>& members, const SlotKey& key, bool edit,
                                          const QList<ChartDescriptor>& charts, int rows, int cols);
    [[nodiscard]] QWidget* buildWidgetHost(const WidgetPlacement& placement, bool edit,
                                           const QList<ChartDescriptor>& charts);
    [[nodiscard]] QWidget* buildPlaceholder(int row, int col, bool edit);
    void addLinkItems(QMenu* menu, const WidgetPlacement& placement, const QList<ChartDescriptor>& charts,
                      bool tagged);
    void openAddMenu(QWidget* button, std::function<void(DashboardWidgetType)> add);
    void placeBadge(QWidget* host, QWidget* control, const QString& caption);
    void startDrag(const WidgetPlacement& placement, const QPoint& gridPosition);
    void moveDrag(const QPoint& gridPosition);
    void endDrag(const QPoint& gridPosition);
    int indexOf(const QUuid& id) const;

    QString m_layoutFileName = QStringLiteral("dashboard-layout.json");
    std::optional<DashboardLayoutStore> m_store;
    QPointer<IDashboardViewModel> m_viewModel;
    QList<QMetaObject::Connection> m_connections;
    DashboardLayoutSettings m_layout = DashboardLayoutSettings().clone();
    QHash<QUuid, QPointer<QWidget>> m_widgetControls;
    QHash<SlotKey, DashboardGridLayout*> m_stackGrids;
    struct FactoryEntry {
        WidgetFactory create;
        bool needsModel = true;
    };
    QHash<int, FactoryEntry> m_factories;

    /// Holds the controls of the last build until they are deleted, out of the surface's tree.
    std::unique_ptr<QWidget> m_retired;
    QWidget* m_gridHost = nullptr;
    DashboardGridLayout* m_grid = nullptr;
    std::optional<QUuid> m_dragged;
    QPointer<QFrame> m_ghost;
    bool m_presetShown = false;
    bool m_hasBeenShown = false;
    bool m_buildOnFirstShow = false;
    /// Whether the grid holds the layout's controls; every change of the layout rebuilds it at once.
    bool m_gridBuilt = false;
    bool m_rebuildPending = false;
};

} // namespace nv::ui
