/*
 * Builds the Graphs tab and keeps its widgets in step with the view model in both directions. The
 * constructor makes the widgets once, with the connections that carry the user's dates and segment
 * counts to whichever model is present. bind() makes the connections in the other direction and
 * hangs them on m_bindings, so that replacing this one object cuts the view off from the former
 * model. The transit layout and the magic wheel share one grid cell, and showModes() decides which
 * is visible. The first suitable showEvent() starts a calculation.
 */
#include "Views/Horoscope/GraphsView.h"

#include "Controls/Horoscope/GraphControl.h"
#include "ViewModels/Graphs/GraphSeriesList.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/PlanetOption.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/FlowLayout.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/GraphPanelParts.h"
#include "Views/Horoscope/MagicWheelView.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

QPlainTextEdit* reportBox(const QString& name) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return box;
}

QWidget* reportColumn(const QString& key, QPlainTextEdit* box) {
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    rows->addWidget(GraphPanelParts::header(key));
    rows->addWidget(box, 1);
    return column;
}

// A minimum width of 0 with an expanding policy lets the picker fill the side column without
// forcing it wider.
QDateEdit* datePicker(const QString& name) {
    auto* picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setMinimumWidth(0);
    picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return picker;
}

// At least one segment, so a count of zero can't be entered here.
NumericStepper* segmentStepper(const QString& name) {
    auto* stepper = new NumericStepper;
    stepper->setObjectName(name);
    stepper->setMinimum(1);
    stepper->setMaximum(1000);
    return stepper;
}

// The picker edits the date; the clock time and offset stay those of the value.
QDateTime withDate(const QDateTime& value, QDate date) {
    // The offset is in seconds: a value at +05:30 passes on 19800, and 14:30 stays 14:30 at that
    // offset on the new day.
    return QDateTime(date, value.time(), Qt::OffsetFromUTC, value.offsetFromUtc());
}

} // namespace

GraphsView::GraphsView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("GraphsView"));
    auto* root = new QGridLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    m_transit = new QWidget;
    m_transit->setObjectName(QStringLiteral("TransitLayout"));
    auto* columns = new QHBoxLayout(m_transit);
    columns->setContentsMargins(12, 12, 12, 12);
    columns->setSpacing(12);

    auto* left = new QVBoxLayout;
    left->setSpacing(10);
    m_graph = new GraphControl;
    m_graph->setObjectName(QStringLiteral("TransitGraph"));
    left->addWidget(GraphPanelParts::drawingPanel(m_graph), 1);
    auto* reports = new QWidget;
    // The reports keep this height and scroll inside their boxes; the graph above has the stretch
    // and takes the remaining height.
    reports->setFixedHeight(170);
    auto* reportRow = new QHBoxLayout(reports);
    reportRow->setContentsMargins(0, 0, 0, 0);
    reportRow->setSpacing(10);
    m_events = reportBox(QStringLiteral("TransitEventsBox"));
    m_changes = reportBox(QStringLiteral("PositionChangesBox"));
    reportRow->addWidget(reportColumn(QStringLiteral("NvString.Graphs.TransitEvents"), m_events), 1);
    reportRow->addWidget(reportColumn(QStringLiteral("NvString.Graphs.PositionChanges"), m_changes), 1);
    left->addWidget(reports);
    columns->addLayout(left, 1);

    // sideColumn() sets this pointer to the layout inside the scroll area; the side panel's
    // widgets are added to it, not to the scroll area.
    QVBoxLayout* side = nullptr;
    QScrollArea* sideScroll = GraphPanelParts::sideColumn(side);
    sideScroll->setObjectName(QStringLiteral("GraphsSidePanel"));
    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.Graphs.Planet")));
    auto* bodies = new QWidget;
    // Stays empty until rebuildBodyBoxes() adds one check box per planet option.
    m_bodyFlow = new FlowLayout(0, 4, bodies);
    m_bodyFlow->setContentsMargins(0, 0, 0, 0);
    side->addWidget(bodies);
    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.Graphs.From")));
    m_from = datePicker(QStringLiteral("FromPicker"));
    side->addWidget(m_from);
    side->addWidget(GraphPanelParts::header(QStringLiteral("NvString.Graphs.To")));
    m_to = datePicker(QStringLiteral("ToPicker"));
    side->addWidget(m_to);

    auto* segments = new QGridLayout;
    segments->setHorizontalSpacing(8);
    segments->setVerticalSpacing(6);
    m_xSegments = segmentStepper(QStringLiteral("XSegmentsStepper"));
    m_ySegments = segmentStepper(QStringLiteral("YSegmentsStepper"));
    // Keys and steppers are paired by row, so both arrays must keep the same order.
    const QString segmentKeys[] = {QStringLiteral("NvString.Graphs.XSegments"),
                                   QStringLiteral("NvString.Graphs.YSegments")};
    NumericStepper* steppers[] = {m_xSegments, m_ySegments};
    for (int row = 0; row < 2; ++row) {
        auto* label = new QLabel;
        Bind::text(label, segmentKeys[row]);
        segments->addWidget(label, row, 0, Qt::AlignVCenter);
        segments->addWidget(steppers[row], row, 1, Qt::AlignLeft);
    }
    segments->setColumnStretch(1, 1);
    side->addLayout(segments);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_calculate = new QPushButton;
    m_calculate->setObjectName(QStringLiteral("CalculateButton"));
    StyleClasses::add(m_calculate, QStringLiteral("accent"));
    Bind::text(m_calculate, QStringLiteral("NvString.Graphs.Calculate"));
    m_stop = new QPushButton;
    m_stop->setObjectName(QStringLiteral("StopButton"));
    StyleClasses::add(m_stop, QStringLiteral("accent"));
    Bind::text(m_stop, QStringLiteral("NvString.Graphs.Stop"));
    buttons->addWidget(m_calculate, 1);
    buttons->addWidget(m_stop);
    side->addLayout(buttons);

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("GraphsProgress"));
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    // Hidden until showCalculating() finds a calculation running.
    m_progress->hide();
    side->addWidget(m_progress);
    side->addStretch(1);
    columns->addWidget(sideScroll);

    m_wheel = new MagicWheelView;
    m_wheel->hide();
    // Both widgets lie in the same cell, so one of them must be hidden at any time; showModes()
    // sees to that after the start.
    root->addWidget(m_transit, 0, 0);
    root->addWidget(m_wheel, 0, 0);

    // The model is looked up at each signal, so these four connections survive a change of model
    // and do nothing without one. They also run when bind()'s watchers move a picker; the date
    // then written back is the model's own, with its time and offset kept.
    connect(m_from, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (GraphsViewModel* vm = viewModel())
            vm->setStartDate(withDate(vm->startDate(), date));
    });
    connect(m_to, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (GraphsViewModel* vm = viewModel())
            vm->setEndDate(withDate(vm->endDate(), date));
    });
    // Nothing is written while the stepper shows no whole number, so the model keeps its last
    // valid count.
    connect(m_xSegments, &NumericStepper::valueChanged, this, [this] {
        if (GraphsViewModel* vm = viewModel(); vm && m_xSegments->shownWhole())
            vm->setXSegments(*m_xSegments->shownWhole());
    });
    connect(m_ySegments, &NumericStepper::valueChanged, this, [this] {
        if (GraphsViewModel* vm = viewModel(); vm && m_ySegments->shownWhole())
            vm->setYSegments(*m_ySegments->shownWhole());
    });
}

void GraphsView::setViewModel(GraphsViewModel* viewModel) {
    setViewModelObject(viewModel);
}

GraphsViewModel* GraphsView::viewModel() const {
    return qobject_cast<GraphsViewModel*>(viewModelObject());
}

// A null pointer is refused too, as qobject_cast gives null for it.
bool GraphsView::accepts(const QObject* viewModel) const {
    return qobject_cast<const GraphsViewModel*>(viewModel) != nullptr;
}

// Deleting m_bindings first drops the connections made for the former model; otherwise its
// lambdas, which hold that model's pointer, would go on writing its values into the widgets. The
// series and the body boxes are set before the null check, so that without a model the graph has
// no series and the boxes are gone. The transit layout is then shown.
void GraphsView::bind() {
    delete m_bindings;
    m_bindings = new QObject(this);
    GraphsViewModel* vm = viewModel();
    m_graph->setSeries(vm ? vm->series() : nullptr);
    rebuildBodyBoxes();
    if (!vm) {
        showModes();
        return;
    }
    // One count feeds two widgets: the graph that draws with it and the stepper that edits it.
    Bind::watch(vm, "xSegments", m_bindings, [this, vm] {
        m_graph->setXSegments(vm->xSegments());
        m_xSegments->setValue(Decimal(vm->xSegments()));
    });
    Bind::watch(vm, "ySegments", m_bindings, [this, vm] {
        m_graph->setYSegments(vm->ySegments());
        m_ySegments->setValue(Decimal(vm->ySegments()));
    });
    Bind::watch(vm, "startDate", m_bindings, [this, vm] { m_from->setDate(vm->startDate().date()); });
    Bind::watch(vm, "endDate", m_bindings, [this, vm] { m_to->setDate(vm->endDate().date()); });
    Bind::watch(vm, "transitEvents", m_bindings, [this, vm] { m_events->setPlainText(vm->transitEvents()); });
    Bind::watch(vm, "positionChanges", m_bindings,
                [this, vm] { m_changes->setPlainText(vm->positionChanges()); });
    // The bar takes whole numbers from 0 to 100, so a progress of 42.6 shows as 43.
    Bind::watch(vm, "progress", m_bindings, [this, vm] { m_progress->setValue(qRound(vm->progress())); });
    Bind::watch(vm, "isCalculating", m_bindings, [this] { showCalculating(); });
    Bind::watch(vm, "selectedViewModeIndex", m_bindings, [this] { showModes(); });
    connect(vm, &GraphsViewModel::planetOptionsChanged, m_bindings, [this] { rebuildBodyBoxes(); });
    Bind::command(m_calculate, vm->calculateCommand());
    Bind::command(m_stop, vm->stopCommand());
}

// Starts afresh each time: the old boxes are deleted, which also ends their connections to the
// options, and the list is cleared at once because its pointers are no longer valid. Without a
// model no boxes are made.
void GraphsView::rebuildBodyBoxes() {
    qDeleteAll(m_bodyBoxes);
    m_bodyBoxes.clear();
    GraphsViewModel* vm = viewModel();
    if (!vm)
        return;
    for (PlanetOption* option : vm->planetOptions()) {
        QCheckBox* box = GraphPanelParts::bodyBox(option->displayName(), option->brush());
        box->setObjectName(QStringLiteral("Body") + option->code());
        // Set before the connections below, so that the starting state isn't written back to the
        // option.
        box->setChecked(option->isSelected());
        // Box and option follow each other without a loop, because setChecked() emits toggled only
        // on a real change. Unticking calls setIsSelected(false); the option's signal then sets
        // the box to false, which it already is, and the exchange ends.
        connect(box, &QCheckBox::toggled, option, &PlanetOption::setIsSelected);
        connect(option, &PlanetOption::isSelectedChanged, box,
                [box, option] { box->setChecked(option->isSelected()); });
        m_bodyFlow->addWidget(box);
        m_bodyBoxes << box;
    }
}

// Having no model counts as transit mode, so one of the two layouts is visible in either case.
void GraphsView::showModes() {
    GraphsViewModel* vm = viewModel();
    const bool wheel = vm && vm->isMagicWheelMode();
    m_transit->setVisible(!wheel);
    m_wheel->setVisible(wheel);
}

// Only the progress bar is handled here; the Calculate and Stop buttons are bound to their
// commands in bind().
void GraphsView::showCalculating() {
    GraphsViewModel* vm = viewModel();
    const bool calculating = vm && vm->isCalculating();
    m_progress->setVisible(calculating);
}

// The flag is set only when a calculation is really started. Being shown without a model, with a
// filled graph or during a calculation leaves the chance open for a later show. Once set it stays
// set for the life of the view, also when the model is replaced.
void GraphsView::showEvent(QShowEvent* event) {
    TabViewBase::showEvent(event);
    if (m_startedFirstCalculation)
        return;
    GraphsViewModel* vm = viewModel();
    if (!vm || !vm->series()->isEmpty() || vm->isCalculating())
        return;
    // Set before the command runs, so another show event during it can't start a second
    // calculation.
    m_startedFirstCalculation = true;
    vm->calculateCommand()->execute();
}

} // namespace nv::ui
