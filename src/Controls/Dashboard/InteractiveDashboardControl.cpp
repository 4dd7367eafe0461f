/*
 * Builds a dashboard of widgets from a stored layout and turns the user's edits back into that
 * layout. setViewModel loads the layout and connects the view model's requests; rebuildGrid then
 * makes the controls, slot panels, splitters and placeholders from m_layout. An edit such as
 * addRow or removeWidget first calls captureAllSizes, which reads the dragged sizes back into
 * m_layout, then changes m_layout and rebuilds, at once or through requestRebuild. The capture has
 * to come before the change, because it matches the grid to the layout by track count. writeLayout
 * stores the result, and a preset on show is kept from being written on close.
 */
#include "Controls/Dashboard/InteractiveDashboardControl.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Models/Dashboard/DashboardLayoutBounds.h"
#include "Models/Dashboard/LayoutFontScale.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Dashboard/IDashboardViewModel.h"
#include "ViewModels/Dashboard/ILayoutPresetSource.h"
#include "Views/Binding/StyleClasses.h"

#include <QBoxLayout>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace nv::ui {

namespace {

// Pixels of the lane between two star tracks. starIndexFromPosition counts with the same number as
// the tracks built in rebuildGrid, so a drop finds its cell.
constexpr int laneSize = 6;
constexpr int minimumColumnWidth = 80;
constexpr int minimumRowHeight = 60;
constexpr int minimumStackHeight = 40;
// Marks the entries addLinkItems puts into a widget's own menu, so that the next opening can take
// out those and leave the widget's entries alone.
const QString linkItemTag = QStringLiteral("link-item");
// The link target of a placement that stores none; linkWidget stores no value for it in turn.
const QString primaryChartId = QStringLiteral("primary");

// Shared by the dashboards of the process: the first setViewModel sets it, and later ones take the
// text scale already in force.
bool s_fontScaleTaken = false;

// These types get the link menu, and the badge naming their chart, in buildWidgetHost.
bool isLinkable(DashboardWidgetType type) {
    return type == DashboardWidgetType::Dasa || type == DashboardWidgetType::SubGrid ||
           type == DashboardWidgetType::Aspect || type == DashboardWidgetType::PlanetGrid;
}

QString linkTarget(const WidgetPlacement& placement) {
    return placement.linkedChartId.value_or(primaryChartId);
}

QLabel* textBlock(const QString& text, Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

// The arrow is set because a button on the grip would otherwise inherit the grip's move cursor.
QPushButton* editButton(const QString& text, const QString& styleClass) {
    auto* button = new QPushButton(text);
    StyleClasses::set(button, {styleClass});
    button->setCursor(Qt::ArrowCursor);
    return button;
}

/// The root frame, whose own QMenu child is the widget's context menu.
QFrame* rootFrame(QWidget* control) {
    auto* frame = qobject_cast<QFrame*>(control);
    return frame ? frame : control->findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
}

/// Hands a widget its own menu once: at once if the widget made it already, else when the menu is
/// first polished, which it is before it first shows (a widget makes its menu as it is asked for).
class OwnMenuWatch : public QObject {
public:
    static void watch(QFrame* frame, std::function<void(QMenu*)> found) {
        if (QMenu* own = frame->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
            found(own);
            return;
        }
        // The watch is a child of the frame, so it goes with the frame if no menu is ever made.
        frame->installEventFilter(new OwnMenuWatch(frame, std::move(found)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished) {
            if (auto* own = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child())) {
                // Taken off before the callback, so a second menu is not reported. Deletion is
                // deferred because this object is still inside its own event handler.
                watched->removeEventFilter(this);
                deleteLater();
                m_found(own);
            }
        }
        // The event is passed on in either case: the watch just looks.
        return false;
    }

private:
    OwnMenuWatch(QObject* parent, std::function<void(QMenu*)> found)
        : QObject(parent)
        , m_found(std::move(found)) {}

    std::function<void(QMenu*)> m_found;
};

/// The least size a layout leaves a widget, read as Qt's own layouts read it: a minimum set on the
/// widget wins, else its least hint (where its policy lets it count). Reading only the set minimum
/// would let a slot squeeze a widget's head, rows and labels below what they need.
QSize leastSize(const QWidget* widget) {
    // The invalid size of −1 by −1 has no effect in a stack's minimum source: both the width's
    // maximum there and the raising of the tracks' minimums pass over it.
    if (!widget)
        return {};
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->minimumSizeHint();
    // The preferred size only where a policy that cannot shrink asks for it: a slot panel's can, and asking
    // its preferred size walked the panel's layout once more at every layout pass.
    const auto holdsPreferred = [](QSizePolicy::Policy p) {
        // Fixed and Minimum policies lack the shrink flag, so for them the preferred size is
        // itself a lower bound.
        return p != QSizePolicy::Ignored && !(p & QSizePolicy::ShrinkFlag);
    };
    const QSize preferred =
        holdsPreferred(policy.horizontalPolicy()) || holdsPreferred(policy.verticalPolicy())
            ? widget->sizeHint()
            : QSize();
    QSize least(0, 0);
    // With a least hint of 90 and a preferred width of 120, a policy that can shrink gives 90 and
    // a fixed one gives 120. An ignored direction stays 0.
    if (policy.horizontalPolicy() != QSizePolicy::Ignored)
        least.setWidth(policy.horizontalPolicy() & QSizePolicy::ShrinkFlag ? hint.width()
                                                                            : std::max(hint.width(), preferred.width()));
    if (policy.verticalPolicy() != QSizePolicy::Ignored)
        least.setHeight(policy.verticalPolicy() & QSizePolicy::ShrinkFlag ? hint.height()
                                                                           : std::max(hint.height(), preferred.height()));
    // The maximum caps the hints before the set minimums are applied, so a minimum set on the
    // widget has the last word.
    least = least.boundedTo(widget->maximumSize());
    if (widget->minimumWidth() > 0)
        least.setWidth(widget->minimumWidth());
    if (widget->minimumHeight() > 0)
        least.setHeight(widget->minimumHeight());
    // A widget without a layout reports a hint of −1; the result is brought up to 0.
    return least.expandedTo({0, 0});
}

/// The slot panel a widget control sits in (through its host and, in a stack, the stack).
const QWidget* slotPanelOf(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("slotPanel"))
            return w;
    return nullptr;
}

// A key the theme does not resolve to a valid colour gives mid grey, so the ghost's style sheet
// still gets a colour it can parse.
QColor themeColor(const QString& key) {
    const QColor colour = UiThemeManager::color(key);
    return colour.isValid() ? colour : QColor(0x80, 0x80, 0x80);
}

} // namespace

/// The accent bar across a widget's top in edit mode; pressing it starts the widget's drag. The
/// pointer stays with it until the release (Qt's implicit grab), wherever the ghost goes.
class GripHandle : public QFrame {
public:
    // Keeps its own copy of the placement, so a later change to the layout's list cannot pull it
    // away during a drag.
    GripHandle(InteractiveDashboardControl* surface, WidgetPlacement placement)
        : m_surface(surface), m_placement(std::move(placement)) {
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        m_surface->startDrag(m_placement, gridPoint(event));
        event->accept();
    }
    // A move without a running drag has no effect, since moveDrag does nothing when there is no
    // ghost.
    void mouseMoveEvent(QMouseEvent* event) override {
        m_surface->moveDrag(gridPoint(event));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_surface->endDrag(gridPoint(event));
        event->accept();
    }

private:
    // The drag methods work in the grid holder's coordinates, while the event belongs to the grip;
    // the global position is the way between them.
    QPoint gridPoint(QMouseEvent* event) const {
        return m_surface->gridHost()->mapFromGlobal(event->globalPosition().toPoint());
    }

    InteractiveDashboardControl* m_surface;
    WidgetPlacement m_placement;
};

InteractiveDashboardControl::InteractiveDashboardControl(QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 6, 0, 0);
    m_gridHost = new QWidget;
    m_gridHost->setObjectName(QStringLiteral("LayoutGrid"));
    m_grid = new DashboardGridLayout(m_gridHost);
    // The grid fills the room it is given; only where its widgets' least sizes add up to more (a chart
    // kept at the side its bodies read at) does it scroll rather than push the window past its screen.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("LayoutScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    scroller->setWidget(m_gridHost);
    outer->addWidget(scroller);
    // The labels in link menus and badges are taken from the chart divisions when built, so a new
    // division needs a rebuild. Capturing first keeps splitter drags that m_layout does not hold
    // yet.
    Messenger::instance().subscribe<ChartDivisionChangedMessage>(this, [this](const ChartDivisionChangedMessage&) {
        captureAllSizes();
        requestRebuild();
    });
    // The edit controls take their texts when built.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        // Outside edit mode there are no grips, span buttons or add buttons whose texts would have
        // to change.
        if (!isEditMode())
            return;
        captureAllSizes();
        requestRebuild();
    });
}

InteractiveDashboardControl::~InteractiveDashboardControl() = default;

void InteractiveDashboardControl::registerWidgetFactory(DashboardWidgetType type, WidgetFactory factory,
                                                        bool needsModel) {
    // A second registration for a type replaces the first. needsModel makes buildWidgetControl
    // show the widget's name instead of calling the factory without a model.
    m_factories.insert(int(type), {std::move(factory), needsModel});
}

void InteractiveDashboardControl::resetFontScaleFlagForTests() { s_fontScaleTaken = false; }

// Cuts the view model's connections alone; the message subscription and the language connection
// from the constructor stay, as do the layout and the built grid.
void InteractiveDashboardControl::detach() {
    for (const auto& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    m_viewModel = nullptr;
}

// Null just detaches. Otherwise the order matters: the store is needed for loading, the layout for
// the text scale, and both must be settled before rebuildGrid makes the widgets.
void InteractiveDashboardControl::setViewModel(IDashboardViewModel* viewModel) {
    detach();
    if (!viewModel)
        return;
    m_viewModel = viewModel;
    auto* vm = viewModel;
    m_connections = {
        connect(vm, &IDashboardViewModel::saveLayoutRequested, this, &InteractiveDashboardControl::saveLayout),
        connect(vm, &IDashboardViewModel::discardLayoutRequested, this, &InteractiveDashboardControl::discardLayout),
        connect(vm, &IDashboardViewModel::resetLayoutRequested, this, &InteractiveDashboardControl::resetLayout),
        connect(vm, &IDashboardViewModel::addRowRequested, this, &InteractiveDashboardControl::addRow),
        connect(vm, &IDashboardViewModel::addColumnRequested, this, &InteractiveDashboardControl::addColumn),
        connect(vm, &IDashboardViewModel::removeEmptyRowRequested, this,
                &InteractiveDashboardControl::removeEmptyRow),
        connect(vm, &IDashboardViewModel::removeEmptyColumnRequested, this,
                &InteractiveDashboardControl::removeEmptyColumn),
        connect(vm, &IDashboardViewModel::presetLayoutRequested, this, &InteractiveDashboardControl::showPreset),
        connect(vm, &ViewModelBase::propertyChanged, this,
                [this](const QString& name) {
                    if (name != QLatin1String("IsEditMode"))
                        return;
                    // Leaving edit mode keeps the proportions the user dragged.
                    if (m_viewModel && !m_viewModel->isEditMode())
                        captureAllSizes();
                    rebuildGrid();
                }),
    };

    m_store.emplace(m_layoutFileName);
    std::optional<DashboardLayoutSettings> loaded = loadSupported();
    // A file left without a widget this dashboard supports counts as no layout, and the view
    // model's default takes its place.
    m_layout = (loaded && !loaded->widgets.isEmpty() ? *loaded : vm->defaultLayout()).clone();

    // The first dashboard of the process sets the program's text scale; later ones adopt it.
    if (s_fontScaleTaken) {
        m_layout.fontScale = UiThemeManager::fontScale();
    } else {
        s_fontScaleTaken = true;
        // Without a stored preference the scale that came with the layout stands.
        if (const auto stored = UiPreferencesStore().load().fontScale)
            m_layout.fontScale = *stored;
    }
    vm->syncFontScale(m_layout.fontScale);
    rebuildGrid();
}

// Gives nothing when there is no usable file, so that callers can tell this from a layout and fall
// back on the view model's default.
std::optional<DashboardLayoutSettings> InteractiveDashboardControl::loadSupported() const {
    if (!m_store || !QFile::exists(m_store->getPath()))
        return std::nullopt;
    DashboardLayoutSettings layout = m_store->load();
    // A file the store kept aside gives this dashboard's own default, not the store's.
    if (!QFile::exists(m_store->getPath()))
        return std::nullopt;
    const QList<DashboardWidgetType> supported =
        m_viewModel ? m_viewModel->supportedWidgetTypes() : QList<DashboardWidgetType>();
    // Placements of types the view model does not list are dropped here, before the layout reaches
    // the grid. Without a view model the list is empty and no placement is left.
    layout.widgets.removeIf([&](const WidgetPlacement& p) { return !supported.contains(p.type); });
    return layout;
}

bool InteractiveDashboardControl::isEditMode() const { return m_viewModel && m_viewModel->isEditMode(); }

void InteractiveDashboardControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_hasBeenShown)
        return;
    // Set before the rebuild, because rebuildGrid returns early while a build put off to the first
    // show has not been shown.
    m_hasBeenShown = true;
    // A grid built for the view model already shows its layout: built again it would cost the first show
    // as much again.
    if (m_viewModel && !m_gridBuilt)
        rebuildGrid();
}

// Puts the rebuild off to the event loop, since the caller is often a button, menu or grip inside
// the grid that is about to be replaced. Several requests in one turn lead to one rebuild.
void InteractiveDashboardControl::requestRebuild() {
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct rebuildGrid in the meantime clears the flag, and the queued call then has
            // nothing to do.
            if (m_rebuildPending)
                rebuildGrid();
        },
        Qt::QueuedConnection);
}

QString InteractiveDashboardControl::widgetLabel(DashboardWidgetType type) {
    if (const auto key = dashboardWidgetCaptionKey(type))
        return LocalizationService::getString(*key);
    return dashboardWidgetFallbackCaption(type);
}

// Lists the charts a widget can link to, in layout order; a chart placement without an id is left
// out. The division in the widget's settings goes before the placement's label: a label of D-1
// with a stored division of 9 is shown as D-9.
QList<ChartDescriptor> InteractiveDashboardControl::chartList() const {
    QList<ChartDescriptor> charts;
    for (const WidgetPlacement& p : m_layout.widgets) {
        if (p.type != DashboardWidgetType::Chart || !p.chartId)
            continue;
        QString label = p.chartLabel.value_or(QStringLiteral("D-1"));
        if (const auto* settings = m_layout.widgetSettings.find(DashboardLayoutSettings::settingsKey(p.id)))
            if (*settings && (*settings)->chartDivision)
                label = QStringLiteral("D-%1").arg(*(*settings)->chartDivision);
        charts.append({*p.chartId, label});
    }
    return charts;
}

// Gives a control in every case: the view model's fallback text if it sends one, else what the
// factory makes, else the widget's name. The slot is thus still filled when a type has no factory,
// lacks a model it needs or its factory returns null.
QWidget* InteractiveDashboardControl::buildWidgetControl(const WidgetPlacement& placement) {
    const DashboardWidgetRequest request = m_viewModel->createWidgetControl(placement, m_layout.widgetSettings);
    if (request.fallbackText)
        return textBlock(*request.fallbackText, request.fallbackAlignment);
    const auto factory = m_factories.constFind(int(request.type));
    QWidget* control = nullptr;
    if (factory != m_factories.cend() && (request.model || !factory->needsModel))
        control = factory->create(request.model);
    return control ? control : textBlock(widgetLabel(request.type));
}

void InteractiveDashboardControl::rebuildGrid() {
    // Cleared first, so a queued request still waiting is covered by this build, and one made
    // during it is queued anew.
    m_rebuildPending = false;
    // The first show builds from the layout as it is then.
    if (!m_grid || (m_buildOnFirstShow && !m_hasBeenShown))
        return;
    // showEvent reads this to skip a second build. A grid built without a view model does not
    // count, as it holds no widget controls of its own.
    m_gridBuilt = m_viewModel != nullptr;
    // The grip that started a drag is about to be replaced. The ghost is a child of the holder but
    // not an item of the grid, so the loop below would leave it behind.
    cleanupDrag();
    // Built while shown (on the first show, or again), the grid holder is shown again once it is full, so
    // its slots show together in the frame about to be painted. Each slot shown on its own into the shown
    // holder would lay out the whole grid and the layouts above it once more.
    const bool shown = m_gridHost->isVisible();
    if (shown)
        m_gridHost->hide();
    // Replaced controls may still be inside their own handlers: they leave the tree now and die later.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // Made only once something is replaced: a window of its own, it would take and parse the
            // theme's whole sheet when polished, which a first build has no use for.
            if (!m_retired) {
                m_retired = std::make_unique<QWidget>();
                m_retired->setAttribute(Qt::WA_DontShowOnScreen);
            }
            old->hide();
            // The new parent takes the control out of the holder's tree at once, while deleteLater
            // keeps the object alive until control is back in the event loop.
            old->setParent(m_retired.get());
            old->deleteLater();
        }
        // takeAt handed over the item; deleting it does not delete the widget.
        delete item;
    }
    // These layouts sit in the panels just retired. Their row shares are lost from here on, which
    // is why edits call captureAllSizes before they rebuild.
    m_stackGrids.clear();

    const bool edit = isEditMode();
    ResizableTableColumns::setSplittersEnabled(edit);
    const int n = int(m_layout.columnWidthStars.size());
    const int m = int(m_layout.rowHeightStars.size());

    // Controls that were placed in a panel went with it; the ones still without a parent have no
    // other owner and are released here.
    for (const auto& control : std::as_const(m_widgetControls))
        if (control && !control->parent())
            control->deleteLater();
    m_widgetControls.clear();
    if (m_viewModel) {
        for (const WidgetPlacement& p : std::as_const(m_layout.widgets)) {
            QWidget* control = buildWidgetControl(p);
            // Two placements with the same id share one entry, so the earlier control is given up
            // for the later one.
            if (QWidget* replaced = m_widgetControls.value(p.id))
                replaced->deleteLater();
            m_widgetControls.insert(p.id, control);
            // Widths the user set for a table's columns are in the layout's settings, and the
            // control has just been made new; without this step it would start with its own
            // widths.
            if (const auto* settings = m_layout.widgetSettings.find(DashboardLayoutSettings::settingsKey(p.id)))
                if (*settings)
                    ResizableTableColumns::seedControllers(control, (*settings)->tableColumnWidths);
        }
    }

    // The controls have no slot panel yet, so just a minimum width set on the control itself is
    // passed here. The fuller least sizes come in through the minimum source set below.
    const QList<int> columnMinimum =
        DashboardGridPlan::columnMinimums(m_layout, minimumColumnWidth, [this](qsizetype i) {
            const QWidget* control = m_widgetControls.value(m_layout.widgets[i].id);
            return control ? control->minimumWidth() : 0;
        });
    QList<GridTrack> columns;
    // Star column i becomes grid track 2i, with a lane at each odd index: three columns make five
    // tracks. Rows follow the same rule, and the code that places or captures tracks counts on it.
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            columns.append({laneSize, false, 0});
        columns.append({m_layout.columnWidthStars[i], true, columnMinimum[i]});
    }
    QList<GridTrack> rows;
    for (int i = 0; i < m; ++i) {
        if (i > 0)
            rows.append({laneSize, false, 0});
        rows.append({m_layout.rowHeightStars[i], true, minimumRowHeight});
    }
    m_grid->setTracks(columns, rows);
    // Each slot is held at its panel's least size, which counts the widget's head, its fixed rows and
    // the badge as well as a set minimum, and for a stack the sum of its widgets' least heights. A least
    // size that changes later (a chart once its bodies are known, a new language or text size) still
    // holds: the star tracks take it at every layout pass, rows as columns.
    m_grid->setMinimumSource([this](QList<int>& columnLeast, QList<int>& rowLeast) {
        // Measures the whole slot panel, as head, badge and stack belong to the room a slot needs.
        // A control outside a panel is measured by itself.
        const auto least = [this](qsizetype i) {
            const QWidget* control = m_widgetControls.value(m_layout.widgets[i].id);
            const QWidget* panel = control ? slotPanelOf(control) : nullptr;
            return leastSize(panel ? panel : control);
        };
        // The floor passed is 0, because the fixed floors are already in the tracks and the layout
        // keeps the larger of the two.
        const QList<int> widths =
            DashboardGridPlan::columnMinimums(m_layout, 0, [&](qsizetype i) { return least(i).width(); });
        const QList<int> heights =
            DashboardGridPlan::rowMinimums(m_layout, 0, [&](qsizetype i) { return least(i).height(); });
        // Star track i of the layout is grid track 2i; the lanes between hold no widget.
        for (int w : widths)
            columnLeast << w << 0;
        for (int h : heights)
            rowLeast << h << 0;
    });

    const QList<ChartDescriptor> charts = chartList();
    const DashboardGridPlan plan = DashboardGridPlan::of(m_layout);

    // A lane's splitter runs only where no slot spans across the lane: over a slot that does (the rail
    // down three rows, the planet grid across four columns) it would lie on the slot's texts and take
    // its clicks. `spans(key, k, t)`: the slot spans lane k (between tracks k − 1 and k) at cross track t.
    QList<QWidget*> splitters;
    const auto addLane = [&](Qt::Orientation orientation, int k, int crossCount,
                             const std::function<bool(const SlotKey&, int, int)>& spans) {
        int start = -1;
        // Runs one step past the last cross track, where nothing is free, so that a run reaching
        // the edge is closed as well.
        for (int t = 0; t <= crossCount; ++t) {
            const bool free = t < crossCount && std::none_of(plan.gridSlots.begin(), plan.gridSlots.end(),
                                                              [&](const auto& slot) { return spans(slot.key, k, t); });
            if (free && start < 0)
                start = t;
            if (free || start < 0)
                continue;
            // Lane k lies at grid track 2k − 1. A run over cross tracks 0 and 1 closes at t = 2
            // and gets start 0 and span 3: both tracks and the lane between them. With a spanning
            // slot at row 1 of three, rows 0 and 2 get a splitter each.
            auto* splitter = new GridSplitter(m_grid, orientation, 2 * k - 1, m_gridHost);
            if (orientation == Qt::Horizontal)
                m_grid->addWidget(splitter, 2 * start, 2 * k - 1, 2 * (t - start) - 1, 1);
            else
                m_grid->addWidget(splitter, 2 * k - 1, 2 * start, 1, 2 * (t - start) - 1);
            splitters.append(splitter);
            start = -1;
        }
    };
    // A slot at column 0 with a span of 2 crosses lane 1, since 0 < 1 and 2 > 1. A slot starting
    // at column 1 just borders on that lane and leaves it free.
    for (int k = 1; k < n; ++k)
        addLane(Qt::Horizontal, k, m, [](const SlotKey& key, int lane, int row) {
            return key.col < lane && key.col + key.colSpan > lane && key.row <= row && row < key.row + key.rowSpan;
        });
    for (int k = 1; k < m; ++k)
        addLane(Qt::Vertical, k, n, [](const SlotKey& key, int lane, int col) {
            return key.row < lane && key.row + key.rowSpan > lane && key.col <= col && col < key.col + key.colSpan;
        });
    for (const DashboardGridPlan::Slot& slot : plan.gridSlots) {
        QList<WidgetPlacement> members;
        for (qsizetype i : slot.members)
            members.append(m_layout.widgets[i]);
        const SlotKey& key = slot.key;
        QWidget* panel = buildSlotPanel(members, key, edit, charts, m, n);
        // Doubling skips the lanes, and the span includes those the slot covers: column 1 with a
        // span of 2 starts at grid track 2 and covers 3 tracks.
        m_grid->addWidget(panel, 2 * key.row, 2 * key.col, 2 * key.rowSpan - 1, 2 * key.colSpan - 1);
    }
    for (const DashboardGridPlan::Cell& cell : plan.emptyCells)
        m_grid->addWidget(buildPlaceholder(cell.row, cell.col, edit), 2 * cell.row, 2 * cell.col);
    // Above the slot panels beside them.
    for (QWidget* splitter : std::as_const(splitters))
        splitter->raise();
    if (shown)
        m_gridHost->show();
    // Laid out with its slots shown: the holder's own show lays it out while they are still hidden.
    m_grid->activate();
    // Tells the view model whether one more row and one more column would still fit, by the same
    // limit that addRow and addColumn check.
    if (m_viewModel)
        m_viewModel->setLayoutRoom(m < DashboardLayoutBounds::largestTrackCount,
                                   n < DashboardLayoutBounds::largestTrackCount);
}

// Builds what fills one slot: the host of a single widget, or a stack with a grid of its own for
// several. In edit mode the span buttons and the add button go into the same cell of the panel's
// layout, so they lie over the content in its lower corners and take no room in a row or column of
// their own.
QWidget* InteractiveDashboardControl::buildSlotPanel(const QList<WidgetPlacement>& members, const SlotKey& key,
                                                     bool edit, const QList<ChartDescriptor>& charts, int rows,
                                                     int cols) {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("slotPanel"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (members.size() == 1) {
        layout->addWidget(buildWidgetHost(members.first(), edit, charts), 0, 0);
    } else {
        auto* stack = new QWidget;
        stack->setObjectName(QStringLiteral("stackGrid"));
        auto* stackGrid = new DashboardGridLayout(stack);
        QList<GridTrack> stackRows;
        // The stack repeats the scheme of the main grid: member i is row 2i, with a lane between
        // members, and the stored height shares become the star values.
        for (int i = 0; i < members.size(); ++i) {
            if (i > 0)
                stackRows.append({laneSize, false, 0});
            stackRows.append({members[i].stackHeightStar, true, minimumStackHeight});
        }
        stackGrid->setTracks({GridTrack{1.0, true, 0}}, stackRows);
        QList<QPointer<QWidget>> hosts;
        for (int i = 0; i < members.size(); ++i) {
            QWidget* host = buildWidgetHost(members[i], edit, charts);
            hosts.append(host);
            stackGrid->addWidget(host, 2 * i, 0);
            // Lane 2i + 1 lies below member i; the last member has none, as moveLane needs a track
            // on both sides.
            if (i + 1 < members.size())
                stackGrid->addWidget(new GridSplitter(stackGrid, Qt::Vertical, 2 * i + 1, stack), 2 * i + 1, 0);
        }
        // The stacked widgets share the slot but not their least sizes: each keeps its own height (a
        // widget cannot be squeezed below it, as columns keep widths), and the stack is as wide as its
        // widest; the slot, and with it the dashboard's row, grows to the sum.
        stackGrid->setMinimumSource([hosts](QList<int>& columnLeast, QList<int>& rowLeast) {
            int width = 0;
            // A single width goes out for the single column, while the heights come in pairs: the
            // member's and a 0 for the lane after it. The guarded pointers allow for a host that
            // is gone before the stack's layout.
            for (const QPointer<QWidget>& host : hosts) {
                const QSize least = leastSize(host);
                width = std::max(width, least.width());
                rowLeast << least.height() << 0;
            }
            columnLeast << width;
        });
        // Kept by slot, so captureAllSizes can read the dragged heights back into the members.
        m_stackGrids.insert(key, stackGrid);
        layout->addWidget(stack, 0, 0);
    }
    if (!edit)
        return panel;

    auto* spans = new QWidget;
    auto* spanColumn = new QVBoxLayout(spans);
    spanColumn->setContentsMargins(0, 0, 4, 4);
    spanColumn->setSpacing(4);
    const auto tip = [](const char* name) {
        return LocalizationService::getString(QStringLiteral("NvString.Dashboard.Edit.") + QLatin1String(name));
    };
    struct Span {
        QString text, tip;
        bool enabled;
        int rowDelta, colDelta;
    };
    // Shrinking needs a span above 1, growing needs a free track before the edge. In a grid of
    // four columns a slot at column 2 with a span of 2 ends at 4, so its widen button is disabled.
    const QList<QList<Span>> spanRows = {
        {{QStringLiteral("←"), tip("ShrinkWidthTip"), key.colSpan > 1, 0, -1},
         {QStringLiteral("→"), tip("ExpandWidthTip"), key.col + key.colSpan < cols, 0, 1}},
        {{QStringLiteral("↑"), tip("ShrinkHeightTip"), key.rowSpan > 1, -1, 0},
         {QStringLiteral("↓"), tip("ExpandHeightTip"), key.row + key.rowSpan < rows, 1, 0}},
    };
    for (const auto& spanRow : spanRows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        for (const Span& s : spanRow) {
            auto* button = editButton(s.text, QStringLiteral("spanBtn"));
            button->setMinimumSize(40, 36);
            button->setToolTip(s.tip);
            button->setEnabled(s.enabled);
            // The effect shows the disabled state by fading the whole button to half.
            if (!s.enabled) {
                auto* dim = new QGraphicsOpacityEffect(button);
                dim->setOpacity(0.5);
                button->setGraphicsEffect(dim);
            }
            // The slot key is copied as it was at build time. changeSpan looks the members up by
            // it, and the rebuild that follows makes new buttons with the new key.
            connect(button, &QPushButton::clicked, this,
                    [this, key, s] { changeSpan(key, s.rowDelta, s.colDelta); });
            line->addWidget(button);
        }
        spanColumn->addLayout(line);
    }
    layout->addWidget(spans, 0, 0, Qt::AlignRight | Qt::AlignBottom);

    auto* addHost = new QWidget;
    auto* addLayout = new QHBoxLayout(addHost);
    addLayout->setContentsMargins(4, 0, 0, 4);
    auto* add = editButton(QStringLiteral("+"), QStringLiteral("addSlotBtn"));
    add->setMinimumSize(40, 40);
    add->setToolTip(LocalizationService::getString(QStringLiteral("NvString.Dashboard.Edit.AddWidgetTip")));
    // Set when the panel is built; addWidgetToSlot checks the limit again when a type is chosen.
    add->setEnabled(hasRoomForWidget());
    connect(add, &QPushButton::clicked, this, [this, add, key] {
        openAddMenu(add, [this, key](DashboardWidgetType type) { addWidgetToSlot(key, type); });
    });
    addLayout->addWidget(add);
    layout->addWidget(addHost, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    return panel;
}

// Wraps a widget's control with what the dashboard adds to it: link menu and chart badge for
// linkable types, frame and grip in edit mode. The menus keep copies of the placement and the
// chart list, which stay right because a change of link or division rebuilds the grid.
QWidget* InteractiveDashboardControl::buildWidgetHost(const WidgetPlacement& placement, bool edit,
                                                      const QList<ChartDescriptor>& charts) {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("widgetHost"));
    auto* layout = new QGridLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* control = m_widgetControls.value(placement.id);
    // A placement whose control is not in the map still gets a visible text in its slot.
    if (!control)
        control = textBlock(LocalizationService::getString(QStringLiteral("NvString.Dashboard.Widget.Missing")));
    // In edit mode the grip takes a row of its own above the widget, so it never covers the widget's head.
    layout->addWidget(control, edit ? 1 : 0, 0);

    if (isLinkable(placement.type) && !charts.isEmpty()) {
        host->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(host, &QWidget::customContextMenuRequested, this, [this, host, placement, charts](QPoint at) {
            auto* menu = new QMenu(host);
            // The menu is made at each request and frees itself on closing; otherwise they would
            // pile up as children of the host.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            addLinkItems(menu, placement, charts, false);
            menu->popup(host->mapToGlobal(at));
        });
        // A widget with a context menu of its own gets the link entries in that menu. They are
        // made afresh at each opening, after the tagged ones of the last opening are removed, so
        // they do not add up.
        if (QFrame* frame = rootFrame(control)) {
            OwnMenuWatch::watch(frame, [this, placement, charts](QMenu* own) {
                connect(own, &QMenu::aboutToShow, own, [this, own, placement, charts] {
                    for (QAction* action : own->actions())
                        if (action->data().toString() == linkItemTag)
                            own->removeAction(action), action->deleteLater();
                    addLinkItems(own, placement, charts, true);
                });
            });
        }
        // With a single chart the badge would tell nothing. A target that is no longer among the
        // charts keeps the caption D-1.
        if (charts.size() > 1) {
            QString caption = QStringLiteral("D-1");
            for (const ChartDescriptor& chart : charts) {
                if (chart.chartId == linkTarget(placement)) {
                    caption = chart.label;
                    break;
                }
            }
            placeBadge(host, control, caption);
        }
    }

    // Outside edit mode the frame and the grip would stay hidden: they are not built at all.
    if (!edit)
        return host;
    // Covers both rows, grip and widget, as one frame. It lets the mouse through, so the widget,
    // the grip and its button beneath still get their clicks.
    auto* overlay = new QFrame;
    StyleClasses::set(overlay, {QStringLiteral("editOverlay"), QStringLiteral("active")});
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(overlay, 0, 0, 2, 1);
    layout->setSpacing(0);

    auto* grip = new GripHandle(this, placement);
    StyleClasses::set(grip, {QStringLiteral("editHandle"), QStringLiteral("active")});
    grip->setFixedHeight(22);
    auto* gripLayout = new QGridLayout(grip);
    gripLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("⠿  ") + widgetLabel(placement.type) + QStringLiteral("  ⠿"));
    StyleClasses::set(caption, {QStringLiteral("editGripIcon")});
    caption->setAlignment(Qt::AlignCenter);
    // The caption fills the grip; if it took the mouse, a press on it might not reach the grip
    // that starts the drag.
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont spaced = caption->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    caption->setFont(spaced);
    gripLayout->addWidget(caption, 0, 0);
    auto* remove = editButton(QStringLiteral("✕"), QStringLiteral("gripRemoveBtn"));
    // removeWidget checks the protection too; here it is made visible, and the tooltip gives the
    // reason.
    remove->setEnabled(!placement.isProtected);
    remove->setToolTip(LocalizationService::getString(placement.isProtected
                                                          ? QStringLiteral("NvString.Dashboard.Edit.ProtectedTip")
                                                          : QStringLiteral("NvString.Dashboard.Edit.RemoveWidgetTip")));
    // The id is captured, not the position in the list, which shifts as widgets are removed.
    const QUuid id = placement.id;
    connect(remove, &QPushButton::clicked, this, [this, id] { removeWidget(id); });
    gripLayout->addWidget(remove, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    gripLayout->setContentsMargins(0, 0, 4, 0);
    layout->addWidget(grip, 0, 0, Qt::AlignTop);
    return host;
}

// Puts the badge into the widget's head if it has one with a box layout, else over the widget's
// top right corner. The control must already be in the host's layout, because the corner is placed
// by the control's own position there.
void InteractiveDashboardControl::placeBadge(QWidget* host, QWidget* control, const QString& caption) {
    auto* badge = new QFrame;
    badge->setObjectName(QStringLiteral("chartBadge"));
    StyleClasses::set(badge, {QStringLiteral("chartBadge")});
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(6, 1, 6, 1);
    // Whole, in the size the style gives it: a chart's name is short, and the slot makes its room.
    auto* text = new QLabel;
    text->setTextFormat(Qt::PlainText);
    text->setText(QStringLiteral("→ ") + caption);
    badgeLayout->addWidget(text);

    QFrame* head = nullptr;
    // Searches the whole tree below the control and takes the first frame with the head's style
    // class.
    for (QFrame* frame : control->findChildren<QFrame*>())
        if (StyleClasses::has(frame, QStringLiteral("panelHead"))) {
            head = frame;
            break;
        }
    if (head) {
        if (auto* band = qobject_cast<QBoxLayout*>(head->layout())) {
            band->addWidget(badge, 0, Qt::AlignRight | Qt::AlignVCenter);
            return;
        }
    }
    auto* corner = new QWidget;
    corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 6, 8, 0);
    cornerLayout->addWidget(badge);
    auto* grid = static_cast<QGridLayout*>(host->layout());
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    // The control is in row 1 in edit mode, below the grip, and in row 0 otherwise; asking the
    // layout covers both.
    grid->getItemPosition(grid->indexOf(control), &row, &column, &rowSpan, &columnSpan);
    grid->addWidget(corner, row, column, Qt::AlignRight | Qt::AlignTop);
}

// Adds a heading and one entry for each chart. In a widget's own menu (`tagged`) the separator,
// the heading and the entries carry the tag, so that the next opening removes the whole block.
void InteractiveDashboardControl::addLinkItems(QMenu* menu, const WidgetPlacement& placement,
                                               const QList<ChartDescriptor>& charts, bool tagged) {
    const auto tag = [&](QAction* action) {
        if (tagged)
            action->setData(linkItemTag);
    };
    if (tagged)
        tag(menu->addSeparator());
    QAction* header =
        menu->addAction(LocalizationService::getString(QStringLiteral("NvString.Dashboard.Edit.LinkTo")));
    header->setEnabled(false);
    tag(header);
    if (!tagged)
        menu->addSeparator();
    const QString target = linkTarget(placement);
    const QUuid id = placement.id;
    for (const ChartDescriptor& chart : charts) {
        const bool current = chart.chartId == target;
        QAction* item = menu->addAction((current ? QStringLiteral("✓  ") : QStringLiteral("     ")) + chart.label);
        // The current target is ticked and disabled: choosing it would cause a rebuild without a
        // change.
        item->setEnabled(!current);
        tag(item);
        const QString chartId = chart.chartId;
        connect(item, &QAction::triggered, this, [this, id, chartId] { linkWidget(id, chartId); });
    }
}

// Fills a cell that no slot covers. Outside edit mode it is a bare styled frame without a button.
QWidget* InteractiveDashboardControl::buildPlaceholder(int row, int col, bool edit) {
    auto* cell = new QFrame;
    cell->setObjectName(QStringLiteral("placeholder"));
    StyleClasses::set(cell, edit ? QStringList{QStringLiteral("dashPlaceholder"), QStringLiteral("active")}
                                 : QStringList{QStringLiteral("dashPlaceholder")});
    if (!edit)
        return cell;
    auto* layout = new QGridLayout(cell);
    auto* add = editButton(LocalizationService::getString(QStringLiteral("NvString.Dashboard.Edit.AddWidget")),
                           QStringLiteral("placeholderAddBtn"));
    add->setMinimumHeight(44);
    // Rows and columns count from 0 in the layout and from 1 in the text: row 0, column 2 is shown
    // as 1 and 3.
    add->setToolTip(
        LocalizationService::format(QStringLiteral("NvString.Dashboard.Edit.AddWidgetToCellTip"), row + 1, col + 1));
    add->setEnabled(hasRoomForWidget());
    connect(add, &QPushButton::clicked, this, [this, add, row, col] {
        openAddMenu(add, [this, row, col](DashboardWidgetType type) { addWidgetToCell(row, col, type); });
    });
    layout->addWidget(add, 0, 0, Qt::AlignCenter);
    return cell;
}

QList<DashboardWidgetType> InteractiveDashboardControl::addableTypes() const {
    QList<DashboardWidgetType> types = m_viewModel ? m_viewModel->supportedWidgetTypes() : QList<DashboardWidgetType>();
    // When the view model names no types, the range of the enum from LeftRail to KpInfo is
    // offered. A type placed outside that range would not appear here.
    if (types.isEmpty())
        for (int k = int(DashboardWidgetType::LeftRail); k <= int(DashboardWidgetType::KpInfo); ++k)
            types.append(DashboardWidgetType(k));
    return types;
}

// popup returns at once, so the entries hold their own copy of `add`. The menu opens at the
// button's lower edge and frees itself on closing.
void InteractiveDashboardControl::openAddMenu(QWidget* button, std::function<void(DashboardWidgetType)> add) {
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("addWidgetMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (DashboardWidgetType type : addableTypes())
        connect(menu->addAction(widgetLabel(type)), &QAction::triggered, this, [add, type] { add(type); });
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// ---- Sizes, drag and the edit operations ----

void InteractiveDashboardControl::captureAllSizes() {
    // Reads into m_layout what the user changed in the live widgets: track shares, the view
    // model's widget settings, table column widths and stack heights. It has to run while grid and
    // layout still describe the same tracks.
    if (!m_grid)
        return;
    // The grid's shares, which only a splitter's drag changes, and never its rendered sizes: those hold
    // the least sizes and the room of the mode laid out (edit mode's grips and buttons, a scroll bar), and
    // taken as shares they would move the tracks of every later layout.
    const auto capture = [](QList<double>& stars, const QList<GridTrack>& tracks) {
        // Three stars belong to five tracks. Any other count means the grid was not built from
        // this layout, or not yet, and the stored shares are left as they are.
        if (tracks.size() != 2 * stars.size() - 1)
            return;
        // After a drag the values are pixels, such as 250 and 250 in place of 1 and 1. That does
        // no harm, as shares count just in relation to each other.
        for (qsizetype i = 0; i < stars.size(); ++i)
            stars[i] = tracks[2 * i].value;
    };
    capture(m_layout.columnWidthStars, m_grid->columns());
    capture(m_layout.rowHeightStars, m_grid->rows());
    if (m_viewModel)
        m_viewModel->captureWidgetSettings(m_layout.widgets, m_layout.widgetSettings);
    for (const WidgetPlacement& p : std::as_const(m_layout.widgets)) {
        QWidget* control = m_widgetControls.value(p.id);
        if (!control)
            continue;
        const auto widths = ResizableTableColumns::captureWidths(control);
        // No result leaves the widths stored earlier untouched.
        if (!widths)
            continue;
        const QString key = DashboardLayoutSettings::settingsKey(p.id);
        auto* entry = m_layout.widgetSettings.find(key);
        // The entry may be missing or hold a null pointer; both cases get a fresh settings object,
        // which is then looked up again to be written to.
        if (!entry || !*entry) {
            m_layout.widgetSettings.insertOrAssign(key, std::make_shared<WidgetSettings>());
            entry = m_layout.widgetSettings.find(key);
        }
        (*entry)->tableColumnWidths = *widths;
    }
    for (auto it = m_stackGrids.cbegin(); it != m_stackGrids.cend(); ++it) {
        const SlotKey& key = it.key();
        QList<int> members;
        for (int i = 0; i < m_layout.widgets.size(); ++i) {
            const WidgetPlacement& p = m_layout.widgets[i];
            if (SlotKey{p.row, p.col, p.rowSpan, p.colSpan} == key)
                members.append(i);
        }
        // Sorted by stack order so that member i can be paired with stack row 2i. The stable sort
        // keeps members of equal order as they stand in the list.
        std::stable_sort(members.begin(), members.end(), [this](int a, int b) {
            return m_layout.widgets[a].stackOrder < m_layout.widgets[b].stackOrder;
        });
        const QList<GridTrack>& rows = it.value()->rows();
        for (int i = 0; i < members.size(); ++i)
            if (2 * i < rows.size())
                m_layout.widgets[members[i]].stackHeightStar = rows[2 * i].value;
    }
}

// Works with or without a running drag, so startDrag, endDrag and rebuildGrid can call it freely.
// The ghost is hidden at once, as its deletion waits for the event loop.
void InteractiveDashboardControl::cleanupDrag() {
    if (m_ghost) {
        m_ghost->hide();
        m_ghost->deleteLater();
    }
    m_ghost = nullptr;
    m_dragged.reset();
}

// Remembers the widget by id and shows its name on a ghost above the grid. The ghost belongs to
// the grid holder but to no layout, so it can be moved freely.
void InteractiveDashboardControl::startDrag(const WidgetPlacement& placement, const QPoint& gridPosition) {
    cleanupDrag();
    m_dragged = placement.id;
    auto* ghost = new QFrame(m_gridHost);
    ghost->setObjectName(QStringLiteral("dragGhost"));
    // The ghost lies under the pointer and must not take mouse events meant for what is below it.
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    const double fontSize = UiThemeManager::fontSize(QStringLiteral("NvFontSizeControl"));
    ghost->setStyleSheet(QStringLiteral("QFrame#dragGhost { background: %1; border: 2px solid %2; border-radius: 6px; }"
                                        "QLabel { color: %3; font-size: %4px; font-weight: 600; background: transparent; }")
                             .arg(themeColor(QStringLiteral("NvAccentBrush")).name(QColor::HexArgb),
                                  themeColor(QStringLiteral("NvAccentStrongBrush")).name(QColor::HexArgb),
                                  themeColor(QStringLiteral("NvTextOnAccentBrush")).name(QColor::HexArgb))
                             .arg(fontSize > 0 ? fontSize : 18));
    auto* layout = new QHBoxLayout(ghost);
    layout->setContentsMargins(14, 6, 14, 6);
    layout->addWidget(new QLabel(widgetLabel(placement.type)));
    auto* fade = new QGraphicsOpacityEffect(ghost);
    fade->setOpacity(0.95);
    ghost->setGraphicsEffect(fade);
    ghost->adjustSize();
    // The pointer sits 50 pixels from the ghost's left edge and 14 from its top. moveDrag uses the
    // same offset, so the ghost does not jump at the first move.
    ghost->move(gridPosition - QPoint(50, 14));
    ghost->show();
    ghost->raise();
    m_ghost = ghost;
}

void InteractiveDashboardControl::moveDrag(const QPoint& gridPosition) {
    if (m_ghost)
        m_ghost->move(gridPosition - QPoint(50, 14));
}

void InteractiveDashboardControl::endDrag(const QPoint& gridPosition) {
    if (!m_dragged) {
        cleanupDrag();
        return;
    }
    // Copied out first, because cleanupDrag empties m_dragged.
    const QUuid id = *m_dragged;
    const QPoint cell = gridCellFromPoint(gridPosition.x(), gridPosition.y());
    cleanupDrag();
    // The cell comes as a point, x for the column and y for the row, while moveWidgetToCell takes
    // the row first. A point of −1s means the grid could not be measured.
    if (cell.x() >= 0 && cell.y() >= 0)
        moveWidgetToCell(id, cell.y(), cell.x());
    requestRebuild();
}

// A hidden holder or one without a size has no cell to offer, and endDrag then leaves the widget
// where it was.
QPoint InteractiveDashboardControl::gridCellFromPoint(double x, double y) const {
    if (!m_gridHost || !m_gridHost->isVisible() || m_gridHost->width() <= 0 || m_gridHost->height() <= 0)
        return {-1, -1};
    return {starIndexFromPosition(m_layout.columnWidthStars, x, m_gridHost->width()),
            starIndexFromPosition(m_layout.rowHeightStars, y, m_gridHost->height())};
}

// Finds the star track at a position, giving half of a lane to either neighbour. Two equal stars
// in 206 pixels are 100 wide each: 102 lies below 103 and gives track 0, 104 gives track 1.
// Positions before the start give the first track, those past the end the last.
int InteractiveDashboardControl::starIndexFromPosition(const QList<double>& stars, double position, double size) {
    const int n = int(stars.size());
    if (n == 0)
        return 0;
    double total = 0;
    for (double s : stars)
        total += s;
    if (total <= 0)
        return 0;
    // Takes the lanes off before sharing out the rest, and keeps at least one pixel when the lanes
    // alone would fill the size.
    const double available = std::max(size - (n - 1) * laneSize, 1.0);
    double start = 0;
    for (int i = 0; i < n; ++i) {
        const double width = stars[i] * available / total;
        if (position < start + width + laneSize / 2.0)
            return i;
        start += width + laneSize;
    }
    return n - 1;
}

int InteractiveDashboardControl::indexOf(const QUuid& id) const {
    for (int i = 0; i < m_layout.widgets.size(); ++i)
        if (m_layout.widgets[i].id == id)
            return i;
    return -1;
}

// Puts a widget into a cell as a 1 by 1 slot, at the end of the stack already there. Its former
// span is given up, since a stack is made of placements with the same cell and span.
void InteractiveDashboardControl::moveWidgetToCell(const QUuid& id, int row, int col) {
    const int index = indexOf(id);
    // A drop on the widget's own first cell changes nothing, so a wide widget keeps its span
    // there.
    if (index < 0 || (m_layout.widgets[index].row == row && m_layout.widgets[index].col == col))
        return;
    captureAllSizes();
    // Starts at −1, so the first widget in an empty cell gets order 0; with orders 0 and 1 present
    // the moved one gets 2.
    int order = -1;
    for (const WidgetPlacement& p : std::as_const(m_layout.widgets))
        if (p.row == row && p.col == col && p.rowSpan == 1 && p.colSpan == 1)
            order = std::max(order, p.stackOrder);
    WidgetPlacement& moved = m_layout.widgets[index];
    moved.row = row;
    moved.col = col;
    moved.rowSpan = 1;
    moved.colSpan = 1;
    moved.stackOrder = order + 1;
    requestRebuild();
}

// Changes the span of a whole slot, so that stacked members stay together. The deltas are trusted
// to fit: the buttons that send them are disabled at the limits.
void InteractiveDashboardControl::changeSpan(const SlotKey& slot, int rowDelta, int colDelta) {
    captureAllSizes();
    for (WidgetPlacement& p : m_layout.widgets) {
        if (p.row != slot.row || p.col != slot.col)
            continue;
        // Members of the slot are matched by their stored values, which the key holds clamped.
        const int n = int(m_layout.columnWidthStars.size());
        const int m = int(m_layout.rowHeightStars.size());
        // In four columns a stored span of 5 at column 2 is clamped to 2 and so matches a key with
        // span 2.
        if (std::clamp(p.rowSpan, 1, m - slot.row) != slot.rowSpan ||
            std::clamp(p.colSpan, 1, n - slot.col) != slot.colSpan)
            continue;
        // Counted from the key's span, not the stored one, so the members end up with equal spans
        // and still share a slot.
        p.rowSpan = slot.rowSpan + rowDelta;
        p.colSpan = slot.colSpan + colDelta;
    }
    requestRebuild();
}

// An unknown id is ignored, as the widget may have gone since the button was made. A protected
// widget stays.
void InteractiveDashboardControl::removeWidget(const QUuid& id) {
    const int index = indexOf(id);
    if (index < 0 || m_layout.widgets[index].isProtected)
        return;
    captureAllSizes();
    m_layout.widgets.removeAt(index);
    requestRebuild();
}

namespace {

WidgetPlacement newPlacement(DashboardWidgetType type) {
    WidgetPlacement placement;
    placement.type = type;
    placement.stackHeightStar = 1.0;
    // A new chart needs an id of its own, as other widgets link to charts by id and chartList
    // passes over charts without one.
    if (type == DashboardWidgetType::Chart) {
        placement.chartId = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        placement.chartLabel = QStringLiteral("D-1");
    }
    return placement;
}

} // namespace

void InteractiveDashboardControl::addWidgetToCell(int row, int col, DashboardWidgetType type) {
    addWidgetToSlot({row, col, 1, 1}, type);
}

// Appends a widget with the slot's cell and spans, which makes it a member of that slot's stack,
// or the first one of an empty cell. Past the widget limit nothing happens.
void InteractiveDashboardControl::addWidgetToSlot(const SlotKey& slot, DashboardWidgetType type) {
    if (!hasRoomForWidget())
        return;
    captureAllSizes();
    WidgetPlacement placement = newPlacement(type);
    // One more than the highest order in the slot puts the new widget last; an empty slot gives 0.
    int order = -1;
    for (const WidgetPlacement& p : std::as_const(m_layout.widgets))
        if (SlotKey{p.row, p.col, p.rowSpan, p.colSpan} == slot)
            order = std::max(order, p.stackOrder);
    placement.row = slot.row;
    placement.col = slot.col;
    placement.rowSpan = slot.rowSpan;
    placement.colSpan = slot.colSpan;
    placement.stackOrder = order + 1;
    m_layout.widgets.append(placement);
    requestRebuild();
}

void InteractiveDashboardControl::linkWidget(const QUuid& id, const QString& chartId) {
    const int index = indexOf(id);
    if (index < 0)
        return;
    // Unlike a bare rebuild, this keeps the splitter drags made since the last capture.
    captureAllSizes();
    // The primary chart is stored as no link, the form linkTarget reads back as primary.
    m_layout.widgets[index].linkedChartId =
        chartId == primaryChartId ? std::nullopt : std::optional<QString>(chartId);
    requestRebuild();
}

bool InteractiveDashboardControl::hasRoomForWidget() const {
    return m_layout.widgets.size() < DashboardLayoutBounds::largestWidgetCount;
}

// Captures before appending: with the new share already in the list the track count would no
// longer match the grid, and the dragged row heights would be passed over.
void InteractiveDashboardControl::addRow() {
    if (m_layout.rowHeightStars.size() >= DashboardLayoutBounds::largestTrackCount)
        return;
    captureAllSizes();
    m_layout.rowHeightStars.append(1.0);
    rebuildGrid();
}

void InteractiveDashboardControl::addColumn() {
    if (m_layout.columnWidthStars.size() >= DashboardLayoutBounds::largestTrackCount)
        return;
    captureAllSizes();
    m_layout.columnWidthStars.append(1.0);
    rebuildGrid();
}

namespace {

/// Removes the last track (row or column, as `start` and `span` pick) that no placement covers, moving
/// the placements after it back by one; false when there is none or only one track.
bool removeLastEmptyTrack(QList<double>& stars, QList<WidgetPlacement>& widgets, int WidgetPlacement::*start,
                          int WidgetPlacement::*span, const std::function<void()>& beforeChange) {
    // The last remaining track is kept even if it is empty, so the grid does not end up without
    // rows or columns.
    if (stars.size() < 2)
        return false;
    for (int t = int(stars.size()) - 1; t >= 0; --t) {
        // Added in 64 bits, so a very large stored span cannot overflow the sum of start and span.
        const bool covered = std::any_of(widgets.begin(), widgets.end(), [&](const WidgetPlacement& p) {
            return p.*start <= t && t < qint64(p.*start) + p.*span;
        });
        if (covered)
            continue;
        // Called once a track is found and before the shares change: the capture then still
        // matches the grid, and it is spared when nothing is removed.
        beforeChange();
        stars.removeAt(t);
        // With rows 0 and 2 in use, removing row 1 moves the placements of row 2 to row 1. Those
        // before the gap stay.
        for (WidgetPlacement& p : widgets)
            if (p.*start > t)
                --(p.*start);
        return true;
    }
    return false;
}

} // namespace

// Rebuilds only if a row was removed; the capture of sizes is handed in, to run just before the
// change.
void InteractiveDashboardControl::removeEmptyRow() {
    if (removeLastEmptyTrack(m_layout.rowHeightStars, m_layout.widgets, &WidgetPlacement::row, &WidgetPlacement::rowSpan,
                             [this] { captureAllSizes(); }))
        rebuildGrid();
}

void InteractiveDashboardControl::removeEmptyColumn() {
    if (removeLastEmptyTrack(m_layout.columnWidthStars, m_layout.widgets, &WidgetPlacement::col,
                             &WidgetPlacement::colSpan, [this] { captureAllSizes(); }))
        rebuildGrid();
}

// Remembers whether a preset is on show, which saveLayoutOnClose reads, and tells the view model
// if it takes part in presets. The cast gives null for one that does not, or when there is none.
void InteractiveDashboardControl::setPresetFlag(bool shown) {
    m_presetShown = shown;
    if (auto* source = dynamic_cast<ILayoutPresetSource*>(m_viewModel.data()))
        source->setPresetLayoutShown(shown);
}

// Brings m_layout up to date with the live sizes and the view model's text scale, then saves a
// clone. Before setViewModel there is no store and nothing is written; a failed save is reported
// in the status bar and leaves the layout on screen.
void InteractiveDashboardControl::writeLayout() {
    captureAllSizes();
    if (m_viewModel)
        m_layout.fontScale = fontScaleValue(m_viewModel->fontScale());
    if (m_store)
        if (const auto error = m_store->save(m_layout.clone()))
            Messenger::instance().send(UpdateStatusBarMessage{
                LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error)});
}

void InteractiveDashboardControl::saveLayout() {
    // An explicit save makes a shown preset the user's own layout, so later closes write it again.
    setPresetFlag(false);
    writeLayout();
    // The text scale is also kept in the program's preferences, where setViewModel and
    // discardLayout look for it first.
    const double scale = m_layout.fontScale;
    if (const auto error = UiPreferencesStore().update([scale](UiPreferences& p) { p.fontScale = scale; }))
        Messenger::instance().send(UpdateStatusBarMessage{
            LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error)});
}

// Goes back to the stored layout, or the default if none can be used. Sizes are not captured here,
// since the drags made after the last save are what is being given up.
void InteractiveDashboardControl::discardLayout() {
    setPresetFlag(false);
    std::optional<DashboardLayoutSettings> loaded = loadSupported();
    if (!loaded || loaded->widgets.isEmpty())
        loaded = m_viewModel ? std::optional(m_viewModel->defaultLayout()) : std::nullopt;
    m_layout = loaded ? loaded->clone() : DashboardLayoutSettings();
    // The preference goes before the scale in the layout, as it does when the first dashboard
    // loads.
    if (const auto stored = UiPreferencesStore().load().fontScale)
        m_layout.fontScale = *stored;
    if (m_viewModel)
        m_viewModel->syncFontScale(m_layout.fontScale);
    rebuildGrid();
}

// Shows the view model's default with its own text scale. The file is not written here; that
// happens at the next save or close.
void InteractiveDashboardControl::resetLayout() {
    setPresetFlag(false);
    m_layout = m_viewModel ? m_viewModel->defaultLayout().clone() : DashboardLayoutSettings();
    if (m_viewModel)
        m_viewModel->syncFontScale(m_layout.fontScale);
    rebuildGrid();
}

void InteractiveDashboardControl::showPreset(const DashboardLayoutSettings& preset) {
    captureAllSizes();
    // Presets change the arrangement and not the text size, so the current scale is carried over.
    const double scale = m_layout.fontScale;
    m_layout = preset.clone();
    m_layout.fontScale = scale;
    setPresetFlag(true);
    rebuildGrid();
}

void InteractiveDashboardControl::saveLayoutOnClose() {
    // A preset the user merely looked at does not overwrite the stored layout. saveLayout,
    // discardLayout and resetLayout clear the flag, after which closing saves again.
    if (m_presetShown)
        return;
    writeLayout();
}

} // namespace nv::ui
