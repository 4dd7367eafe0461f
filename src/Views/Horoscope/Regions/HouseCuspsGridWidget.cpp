/*
 * Shows house cusps in an eight-column table that never scrolls itself; a scroll area around it
 * moves header and rows together. The constructor nests the table in a page and the page in the
 * scroller. After that setViewModel and the model's cuspRowsChanged both lead to showRows, which
 * replaces all rows and has the layout measure the table again. The table's fixed size policy and
 * its content-based size hint work together: without either, it would not stand at its full size.
 */
#include "Views/Horoscope/Regions/HouseCuspsGridWidget.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace nv::ui {

HouseCuspsGridWidget::HouseCuspsGridWidget(QWidget* parent)
    : WidgetFrame(parent) {
    setObjectName(QStringLiteral("HouseCuspsGridWidget"));
    addHeadBand(QStringLiteral("NvString.HouseCusps.Title"));

    m_model = new LocalizedTableModel(
        {QStringLiteral("NvString.Main.Grid.House"), QStringLiteral("NvString.Main.Dasa.Start"),
         QStringLiteral("NvString.HouseCusps.Middle"), QStringLiteral("NvString.HouseCusps.End"),
         QStringLiteral("NvString.HouseCusps.Planets"), QStringLiteral("NvString.HouseCusps.StarLord"),
         QStringLiteral("NvString.HouseCusps.SubLord"), QStringLiteral("NvString.HouseCusps.SubSubLord")},
        this);

    // The table never scrolls itself: it is as large as its header and rows, and the scroller around it
    // moves both, so the header leaves the view with the rows.
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("CuspTable"));
    StyleClasses::set(m_table, {QStringLiteral("denseText")});
    StyleClasses::set(m_table->horizontalHeader(), {QStringLiteral("tableHeader")});
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    // The vertical header is hidden, yet its section size still sets the height of the rows.
    m_table->verticalHeader()->setDefaultSectionSize(32);
    m_table->horizontalHeader()->setMinimumHeight(32);
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    m_table->setTextElideMode(Qt::ElideNone);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The size hint now follows the header and rows, and the fixed policy below makes the layout
    // keep to that hint in both directions.
    m_table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The widths are where the columns start: a longitude, a Sinhala header or a larger text size needs
    // more, and a column cut short would hide part of a position.
    ResizableTableColumns::registerTable(this, m_table, QStringLiteral("cusps"),
                                         QStringLiteral("30,100,100,100,60,42,42,50"),
                                         ResizableTableColumns::Overflow::Grow);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CuspPage"));
    // In a viewport 400 pixels wide the page stays at 540 and the scroller moves it sideways; in
    // one of 700 the page fills the width and the table keeps its own size at the left.
    page->setMinimumWidth(540);
    auto* rows = new QVBoxLayout(page);
    rows->setContentsMargins(12, 0, 12, 0);
    rows->addWidget(m_table, 0, Qt::AlignLeft | Qt::AlignTop);
    // Takes up the spare height below the table, so a short table stays at the top.
    rows->addStretch(1);

    m_scroller = new QScrollArea;
    m_scroller->setObjectName(QStringLiteral("CuspScroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the viewport, though not shrink below its least size.
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroller->setWidget(page);
    column()->addWidget(m_scroller, 1);
}

void HouseCuspsGridWidget::setViewModel(HouseChartViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (viewModel) {
        m_binding = new QObject(this);
        connect(viewModel, &HouseChartViewModel::cuspRowsChanged, m_binding, [this] { showRows(); });
    }
    // Runs without a model too: showRows then puts in an empty list, so the former model's cusps
    // do not stay on screen.
    showRows();
}

HouseChartViewModel* HouseCuspsGridWidget::viewModel() const {
    return m_viewModel;
}

void HouseCuspsGridWidget::showRows() {
    const QList<HouseCuspRow> rows = m_viewModel ? m_viewModel->cuspRows() : QList<HouseCuspRow>();
    // The rows are captured by value, so the cells read this copy until the next replacement,
    // whatever the view model does meanwhile.
    m_model->replaceRows(static_cast<int>(rows.size()), [rows](int row, int column, int role) -> QVariant {
        if (role != Qt::DisplayRole)
            return {};
        const HouseCuspRow& cusp = rows.at(row);
        // The cases follow the order of the header keys given in the constructor; the default is
        // the eighth column, index 7.
        switch (column) {
        case 0: return QString::number(cusp.house);
        case 1: return cusp.start;
        case 2: return cusp.middle;
        case 3: return cusp.end;
        case 4: return cusp.planets;
        case 5: return cusp.starLord;
        case 6: return cusp.subLord;
        default: return cusp.subSubLord;
        }
    });
    // The table's size hint depends on its number of rows, so the layout must be told to ask for
    // it again; otherwise the table could keep the height of the former rows.
    m_table->updateGeometry();
}

} // namespace nv::ui
