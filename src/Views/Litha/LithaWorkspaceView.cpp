/*
 * Lays the two modes of the Litha workspace over each other in one grid cell, a filter panel
 * beside a result table and an almanac table alone, and lets the view model's mode flags show the
 * right one. Two static column lists tie each heading to a member of a row type, and the tables
 * read their cells through them. Rows travel one way, from the view model into the tables. The
 * selection travels both ways: a click becomes a row value in the view model, and its change
 * signal comes back as a row index. The panels are built before the signals are connected, since
 * building them creates the tables.
 */
#include "Views/Litha/LithaWorkspaceView.h"

#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/Litha/SrudhiFilterOptionViewModel.h"
#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/FixedChoiceBox.h"
#include "Views/Litha/LithaResultsTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace nv::ui {

namespace {

using Look = LithaResultsTable::Look;
using MuhurthaText = std::optional<QString> MuhurthaResultRowDto::*;
using AlmanacText = std::optional<QString> LithaAlmanacRowDto::*;

// One column of the finder's table. The pointer to member lets a single cell function read every
// column, where a switch over column numbers would have to be kept in step with the headings.
struct MuhurthaColumn {
    const char* key;
    int minimumWidth;
    Look look;
    MuhurthaText member;
};

// An entry's position is its column number, for the heading and for the cell text alike, so
// columns can be moved by moving lines. The last column needs no minimum, since the table gives it
// the remaining width. The fifteen before it add up to at least 1225, which is when a narrower
// table starts to scroll sideways.
const MuhurthaColumn muhurthaColumns[] = {
    {"NvString.Litha.Col.StartDate", 90, Look::Plain, &MuhurthaResultRowDto::startDateText},
    {"NvString.Litha.Col.StartTime", 70, Look::SemiBold, &MuhurthaResultRowDto::startTimeText},
    {"NvString.Litha.Col.EndDate", 90, Look::Plain, &MuhurthaResultRowDto::endDateText},
    {"NvString.Litha.Col.EndTime", 70, Look::SemiBold, &MuhurthaResultRowDto::endTimeText},
    {"NvString.Litha.Col.Duration", 65, Look::Muted, &MuhurthaResultRowDto::durationText},
    {"NvString.Litha.Col.Weekday", 85, Look::Plain, &MuhurthaResultRowDto::weekdayText},
    {"NvString.Field.Nakshatra", 100, Look::SemiBold, &MuhurthaResultRowDto::nakshatraText},
    {"NvString.Litha.Col.DinaSrudhi", 90, Look::Plain, &MuhurthaResultRowDto::dinaSrudhiText},
    {"NvString.Litha.Col.Paksha", 60, Look::Plain, &MuhurthaResultRowDto::thithiPakshaText},
    {"NvString.Litha.Col.Thithi", 95, Look::Plain, &MuhurthaResultRowDto::thithiNameText},
    {"NvString.Litha.Col.ThithiSrudhi", 90, Look::Plain, &MuhurthaResultRowDto::thithiSrudhiText},
    {"NvString.Litha.Col.Karana", 85, Look::Plain, &MuhurthaResultRowDto::karanaText},
    {"NvString.Litha.Col.Yoga", 95, Look::Plain, &MuhurthaResultRowDto::yogaText},
    {"NvString.Litha.Col.Dagda", 70, Look::Plain, &MuhurthaResultRowDto::dagdaText},
    {"NvString.Litha.Col.Hora", 70, Look::Plain, &MuhurthaResultRowDto::horaText},
    {"NvString.Litha.Col.Special", 0, Look::SemiBold, &MuhurthaResultRowDto::specialStatusText},
};

// Separate from MuhurthaColumn because a pointer to member belongs to one class and cannot point
// into the other row type. The minimums before the last column add up to 870.
struct AlmanacColumn {
    const char* key;
    int minimumWidth;
    Look look;
    AlmanacText member;
};

// The same heads for all seven tables: each names what its column holds in the different tables.
const AlmanacColumn almanacColumns[] = {
    {"NvString.Litha.AlmanacCol.DateYear", 150, Look::SemiBold, &LithaAlmanacRowDto::col1},
    {"NvString.Litha.AlmanacCol.TimeSunriseSunset", 150, Look::Plain, &LithaAlmanacRowDto::col2},
    {"NvString.Litha.AlmanacCol.NakshatraBody1", 150, Look::Plain, &LithaAlmanacRowDto::col3},
    {"NvString.Litha.AlmanacCol.ThithiBody2Sign", 160, Look::Plain, &LithaAlmanacRowDto::col4},
    {"NvString.Litha.AlmanacCol.YogaAspectDuration", 140, Look::Plain, &LithaAlmanacRowDto::col5},
    {"NvString.Litha.AlmanacCol.Karana", 120, Look::Plain, &LithaAlmanacRowDto::col6},
    {"NvString.Litha.AlmanacCol.RahuKalaya", 0, Look::Plain, &LithaAlmanacRowDto::col7},
};

// The position is the value exchanged with selectedSpecialNakathIndex, from 0 for None to 6 for
// Marriage. An entry put in the middle would shift the meaning of those after it.
const char* const specialPurposeKeys[] = {
    "NvString.Litha.Special.None",
    "NvString.Litha.Special.SeedSowing",
    "NvString.Litha.Special.CoconutPlanting",
    "NvString.Litha.Special.HairCutting",
    "NvString.Litha.Special.FirstSolidFood",
    "NvString.Litha.Special.EarPiercing",
    "NvString.Litha.Special.Marriage",
};

QFrame* panel(const char* name) {
    auto* frame = new QFrame;
    frame->setObjectName(QLatin1String(name));
    StyleClasses::add(frame, QStringLiteral("mainPanel"));
    return frame;
}

QLabel* sectionTitle(const QString& key) {
    auto* label = new QLabel;
    // An explicit minimum replaces the label's own minimum hint, so a long title does not widen
    // the whole filter panel. It is 1 because Qt takes 0 as not set.
    label->setMinimumWidth(1);
    ThemeBind::text(label, QStringLiteral("NvFontSizeDense"), {}, 700);
    Bind::text(label, key);
    return label;
}

QFrame* separator() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // The colour is written into the style sheet as plain text, so it has to be written anew when
    // the theme changes.
    ThemeBind::onEveryTheme(line, [line] {
        line->setStyleSheet(
            QStringLiteral("color: %1;").arg(ThemeBind::colorText(QStringLiteral("NvBorderBrush"))));
    });
    return line;
}

// A control of the filter panel asks for no width of its own: the panel's scroll area (below) takes its
// width from what the controls need, their longest texts whole, and gives each its share.
template <class W> W* narrowable(W* widget) {
    // Only the horizontal policy changes; the height is still laid out as before. The Ignored
    // policy also serves as a mark: buildFilterPanel finds the controls to measure by it.
    widget->setSizePolicy(QSizePolicy::Ignored, widget->sizePolicy().verticalPolicy());
    return widget;
}

/// Scrolls up and down only, and is as wide as its content needs (its texts whole), never narrower than
/// `minimumWidth`: in either language and at any text size the panel grows rather than cut a filter's
/// name.
class ContentWidthScroll : public QScrollArea {
public:
    explicit ContentWidthScroll(int minimumWidth)
        : m_minimumWidth(minimumWidth) {
        // Fixed makes the width from sizeHint binding, so the neighbouring table gets the
        // remaining width, while the height grows with the window.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    // Call this once the content is complete: a control added later is missing from `measured` and
    // would not count for the width. The scroll area takes ownership of `content`, but the
    // measured pointers are only borrowed, so those controls have to live as long as the area is
    // asked for its size.
    void setContent(QWidget* content, QList<QWidget*> measured) {
        m_measured = std::move(measured);
        setWidget(content);
        content->installEventFilter(this);
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {contentWidth(), QScrollArea::minimumSizeHint().height()};
    }
    [[nodiscard]] QSize sizeHint() const override { return {contentWidth(), QScrollArea::sizeHint().height()}; }

protected:
    // A layout request reaches the content when a child's size needs change, for example through a
    // longer text after a language switch. The outer layout is then told to ask for the hints
    // again, or the panel would keep its old width. The event is only watched and goes on to the
    // base class, which uses it too.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // Takes the widest need of the content and the measured controls, adds room for the vertical
    // scroll bar whether it is shown or not, and applies the minimum last. With a bar of 15, a
    // paired box that needs 140 gives 2 * 140 + 4 + 15 = 299, while a single control of 200 gives
    // 215 and is raised to a minimum of 260.
    [[nodiscard]] int contentWidth() const {
        int width = 0;
        if (widget()) {
            // The controls that ignore their own hints are measured here: two to a row in the grid.
            width = widget()->minimumSizeHint().width();
            for (const QWidget* control : m_measured) {
                // sizeHint still tells the full need of a control whose policy is Ignored; only
                // the layout disregards it. A control without the property reads as false and
                // counts once.
                const int need = control->sizeHint().width();
                width = std::max(width, control->property("nvPairedInRow").toBool() ? 2 * need + 4 : need);
            }
        }
        return std::max(m_minimumWidth, width + verticalScrollBar()->sizeHint().width());
    }

    int m_minimumWidth;
    QList<QWidget*> m_measured;
};

// The text is repeated as the tooltip. `property` is looked up by name at run time, so a misspelt
// one is not caught by the compiler.
QCheckBox* checkBox(const char* name, const QString& key, LithaWorkspaceViewModel* vm, const char* property) {
    auto* box = narrowable(new QCheckBox);
    box->setObjectName(QLatin1String(name));
    Bind::text(box, key);
    Bind::toolTip(box, key);
    Bind::twoWay(vm, property, box, "checked");
    return box;
}

// Not passed through narrowable, so its width counts through the content's own minimum and not
// through the measured list.
QPushButton* denseButton(const char* name, const QString& key) {
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    Bind::text(button, key);
    ThemeBind::text(button, QStringLiteral("NvFontSizeDense"), {});
    button->setContentsMargins(6, 2, 6, 2);
    return button;
}

// Turns a selected row value into its index, or -1 if nothing is selected or the value is not in
// the list. The hint is tried first because rows can be equal: with the same row at 2 and 5 and a
// click on 5, the hint keeps 5, while a plain search would jump to 2.
template <class Row> int indexOf(const QList<Row>& rows, const std::optional<Row>& selected, int hint) {
    if (!selected)
        return -1;
    if (hint >= 0 && hint < rows.size() && rows.at(hint) == *selected)
        return hint;
    return int(rows.indexOf(*selected));
}

} // namespace

LithaWorkspaceView::LithaWorkspaceView(LithaWorkspaceViewModel* viewModel, QWidget* parent)
    : QWidget(parent)
    , m_vm(viewModel) {
    setObjectName(QStringLiteral("LithaWorkspaceView"));
    auto* root = new QGridLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    auto* muhurthaPane = new QWidget;
    muhurthaPane->setObjectName(QStringLiteral("MuhurthaPane"));
    auto* columns = new QHBoxLayout(muhurthaPane);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(8);
    columns->addWidget(buildFilterPanel());
    columns->addWidget(buildResultsPanel(), 1);
    // Both panes go into cell 0, 0, so they take the same space and only their visibility decides
    // which one is seen.
    root->addWidget(muhurthaPane, 0, 0);
    QWidget* almanacPane = buildAlmanacPane();
    root->addWidget(almanacPane, 0, 0);
    Bind::visible(m_vm, "isMuhurthaMode", muhurthaPane);
    Bind::visible(m_vm, "isAlmanacMode", almanacPane);

    connect(m_vm, &LithaWorkspaceViewModel::muhurthaResultsChanged, this,
            &LithaWorkspaceView::showMuhurthaRows);
    connect(m_vm, &LithaWorkspaceViewModel::almanacResultsChanged, this,
            &LithaWorkspaceView::showAlmanacRows);
    connect(m_vm, &LithaWorkspaceViewModel::selectedMuhurthaRowChanged, this,
            &LithaWorkspaceView::showMuhurthaSelection);
    connect(m_vm, &LithaWorkspaceViewModel::selectedAlmanacRowChanged, this,
            &LithaWorkspaceView::showAlmanacSelection);
    // The index is checked against the view model's present list, and anything outside it, -1
    // included, becomes no selection. The resulting change signal leads to showMuhurthaSelection,
    // whose selectOnly announces nothing, so the exchange stops there.
    connect(m_muhurthaTable, &LithaResultsTable::rowSelected, this, [this](int row) {
        const auto& rows = *m_vm->muhurthaResults();
        m_vm->setSelectedMuhurthaRow(row >= 0 && row < rows.size() ? std::optional(rows.at(row))
                                                                   : std::nullopt);
    });
    connect(m_almanacTable, &LithaResultsTable::rowSelected, this, [this](int row) {
        const auto& rows = *m_vm->almanacResults();
        m_vm->setSelectedAlmanacRow(row >= 0 && row < rows.size() ? std::optional(rows.at(row))
                                                                  : std::nullopt);
    });
    // The signals report later changes only, so whatever the view model already holds is shown
    // here, selection included.
    showMuhurthaRows();
    showAlmanacRows();
}

// The order inside matters: first all controls are placed, then those marked by narrowable are
// collected, then the scroll area receives both. A control added after the collecting step would
// not be measured.
QWidget* LithaWorkspaceView::buildFilterPanel() {
    QFrame* frame = panel("FilterPanel");
    frame->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(frame);
    // The 10 on the left and the 10 on the right are the 20 taken off 280 below, so these numbers
    // change together.
    outer->setContentsMargins(10, 10, 10, 10);
    // 280 wide with its margins, or wider where a filter's name needs it.
    auto* scroll = new ContentWidthScroll(280 - 20);
    // The content follows the viewport's width, and the controls share what it offers. As the
    // horizontal bar is off, anything wider than the viewport would be out of reach, which is why
    // the area measures its content.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("FilterContent"));
    content->setAutoFillBackground(false);
    QList<QWidget*> measured;
    scroll->viewport()->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    stack->addWidget(sectionTitle(QStringLiteral("NvString.Litha.SpecialPurpose")));
    QStringList purposeKeys;
    for (const char* key : specialPurposeKeys)
        purposeKeys << QString::fromLatin1(key);
    QComboBox* purpose = narrowable(FixedChoiceBox::create(purposeKeys, 0));
    purpose->setObjectName(QStringLiteral("SpecialPurposeCombo"));
    Bind::twoWay(m_vm, "selectedSpecialNakathIndex", purpose, "currentIndex");
    stack->addWidget(purpose);
    stack->addWidget(separator());
    stack->addWidget(sectionTitle(QStringLiteral("NvString.Litha.DoshaFilters")));
    stack->addWidget(checkBox("FilterBySrudhiCheck", QStringLiteral("NvString.Litha.FilterBySrudhi"), m_vm,
                              "filterBySrudhi"));
    QCheckBox* karana = checkBox("RemoveVishaKaranaCheck", QStringLiteral("NvString.Litha.RemoveVishaKarana"),
                                 m_vm, "removeVishaKarana");
    QCheckBox* yoga = checkBox("RemoveVishaYogaCheck", QStringLiteral("NvString.Litha.RemoveVishaYoga"), m_vm,
                               "removeVishaYoga");
    QCheckBox* dagda = checkBox("RemoveDagdaThithiCheck", QStringLiteral("NvString.Litha.RemoveDagdaThithi"),
                                m_vm, "removeDagdaThithi");
    stack->addWidget(karana);
    stack->addWidget(yoga);
    stack->addWidget(dagda);
    stack->addWidget(checkBox("ShowHoraCheck", QStringLiteral("NvString.Litha.ShowHora"), m_vm, "showHora"));
    stack->addWidget(separator());

    auto* srudhiHead = new QHBoxLayout;
    srudhiHead->setSpacing(0);
    QLabel* srudhiTitle = sectionTitle(QStringLiteral("NvString.Litha.SrudhiTypes"));
    // The stretch of 1 gives the title the spare width and keeps the two buttons at the right
    // edge.
    srudhiHead->addWidget(srudhiTitle, 1, Qt::AlignVCenter);
    QPushButton* suba = denseButton("SubaButton", QStringLiteral("NvString.Litha.SrudhiSuba"));
    Bind::command(suba, m_vm->selectAuspiciousSrudhiOnlyCommand());
    srudhiHead->addSpacing(4);
    srudhiHead->addWidget(suba);
    srudhiHead->addSpacing(4);
    QPushButton* all = denseButton("AllButton", QStringLiteral("NvString.Litha.SrudhiAll"));
    Bind::command(all, m_vm->selectAllSrudhiCommand());
    srudhiHead->addWidget(all);
    stack->addLayout(srudhiHead);

    auto* srudhiList = new QWidget;
    srudhiList->setObjectName(QStringLiteral("SrudhiList"));
    auto* grid = new QGridLayout(srudhiList);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Equal stretch gives both columns the same width, so the wider box sets the need of the pair.
    // The spacing of 4 above is the 4 added in contentWidth; change both together.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The options are read once, so the grid has the boxes for the list as it is at construction.
    const auto& options = m_vm->srudhiOptions();
    for (int i = 0; i < options.size(); ++i) {
        SrudhiFilterOptionViewModel* option = options.at(i);
        auto* box = narrowable(new QCheckBox);
        box->setObjectName(QStringLiteral("Srudhi%1").arg(option->code()));
        Bind::oneWay(option, "name", box, "toolTip");
        ThemeBind::text(box, QStringLiteral("NvFontSizeDense"), {});
        Bind::oneWay(option, "name", box, "text");
        Bind::twoWay(option, "isSelected", box, "checked");
        // Fills row by row: option 0 goes to row 0, column 0, option 1 beside it, and option 4 to
        // row 2, column 0. An odd count leaves the last cell empty.
        grid->addWidget(box, i / 2, i % 2);
    }
    stack->addWidget(srudhiList);
    // Takes the spare height, so the filters stay together at the top of a tall panel.
    stack->addStretch(1);
    // The search goes through all depths and so reaches the boxes inside the srudhi grid. It works
    // because adding a control to an installed layout has already made it a descendant of
    // `content`.
    for (QWidget* control : content->findChildren<QWidget*>())
        if (control->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
            measured << control;
    // Only the boxes of the grid stand two to a row; the mark makes contentWidth count them
    // double.
    for (QCheckBox* box : srudhiList->findChildren<QCheckBox*>())
        box->setProperty("nvPairedInRow", true);
    scroll->setContent(content, measured);

    // Disabling the grid's widget disables the boxes in it, so one binding covers them all. The
    // two buttons in the heading row lie outside it and are not affected.
    for (QWidget* follower : std::initializer_list<QWidget*>{karana, yoga, dagda, srudhiList})
        Bind::oneWay(m_vm, "filterBySrudhi", follower, "enabled");
    return frame;
}

// Creates m_progress and m_muhurthaTable, so it must run before the constructor connects the
// table.
QWidget* LithaWorkspaceView::buildResultsPanel() {
    QFrame* frame = panel("MuhurthaResultsPanel");
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(8, 8, 8, 8);
    rows->setSpacing(0);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("LithaProgress"));
    // The search reports no steps on the way, only its end: a bar that moves by itself while it runs
    // says it is working, where a bar held at zero looked stuck.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(4);
    // The bar sits in a holder that carries the gap of 6 below it. Hiding the holder removes bar
    // and gap together, 10 in height, and the table moves up; hiding the bar alone would leave the
    // gap.
    auto* progressHolder = new QWidget;
    auto* holder = new QVBoxLayout(progressHolder);
    holder->setContentsMargins(0, 0, 0, 6);
    holder->addWidget(m_progress);
    rows->addWidget(progressHolder);
    Bind::visible(m_vm, "isBusy", progressHolder);

    QList<LithaResultsTable::Column> columns;
    for (const MuhurthaColumn& column : muhurthaColumns)
        columns.append({QString::fromLatin1(column.key), column.minimumWidth, column.look});
    m_muhurthaTable = new LithaResultsTable(columns);
    m_muhurthaTable->setObjectName(QStringLiteral("MuhurthaTable"));
    rows->addWidget(m_muhurthaTable, 1);
    return frame;
}

// Creates m_almanacTable, which the constructor needs for its connections.
QWidget* LithaWorkspaceView::buildAlmanacPane() {
    QFrame* frame = panel("AlmanacPane");
    auto* rows = new QVBoxLayout(frame);
    rows->setContentsMargins(8, 8, 8, 8);
    QList<LithaResultsTable::Column> columns;
    for (const AlmanacColumn& column : almanacColumns)
        columns.append({QString::fromLatin1(column.key), column.minimumWidth, column.look});
    m_almanacTable = new LithaResultsTable(columns);
    m_almanacTable->setObjectName(QStringLiteral("AlmanacTable"));
    rows->addWidget(m_almanacTable, 1);
    return frame;
}

void LithaWorkspaceView::showMuhurthaRows() {
    // Held by the table's cells, so a later list of the view model cannot pull rows from under them.
    const LithaWorkspaceViewModel::MuhurthaRows rows = m_vm->muhurthaResults();
    // A missing value shows as an empty cell. The function checks no bounds: it relies on being
    // asked only for rows below the count passed beside it and for columns that come from
    // muhurthaColumns.
    m_muhurthaTable->showRows(int(rows->size()), [rows](int row, int column) {
        return (rows->at(row).*(muhurthaColumns[column].member)).value_or(QString());
    });
    // Comes after showRows because the selected row may stand elsewhere in the new list, or not at
    // all, and its index has to be found among the new rows.
    showMuhurthaSelection();
}

void LithaWorkspaceView::showAlmanacRows() {
    const LithaWorkspaceViewModel::AlmanacRows rows = m_vm->almanacResults();
    // The list is captured by value here too, so the cells keep reading the rows that were
    // counted, even after the view model has moved on to another list.
    m_almanacTable->showRows(int(rows->size()), [rows](int row, int column) {
        return (rows->at(row).*(almanacColumns[column].member)).value_or(QString());
    });
    showAlmanacSelection();
}

// A selected row that is not in the list gives -1, which clears the table's selection. As
// selectOnly does not announce it, the view model's own value stays as it is.
void LithaWorkspaceView::showMuhurthaSelection() {
    m_muhurthaTable->selectOnly(
        indexOf(*m_vm->muhurthaResults(), m_vm->selectedMuhurthaRow(), m_muhurthaTable->selectedRow()));
}

// After a click the table's present row is the clicked one and is handed over as the hint, so it
// normally matches at once and the list need not be searched.
void LithaWorkspaceView::showAlmanacSelection() {
    m_almanacTable->selectOnly(
        indexOf(*m_vm->almanacResults(), m_vm->selectedAlmanacRow(), m_almanacTable->selectedRow()));
}

} // namespace nv::ui
