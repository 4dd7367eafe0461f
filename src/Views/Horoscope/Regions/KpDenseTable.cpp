/*
 * Wraps a table so that sideways and vertical scrolling are split: this scroll area moves the
 * whole panel sideways, header included, while the table scrolls its own rows. The constructor
 * builds the nesting, and fitColumns then keeps the panel's least width in step with the columns.
 * Two static helpers supply fonts for cells.
 */
#include "Views/Horoscope/Regions/KpDenseTable.h"

#include "Controls/Dashboard/ResizableTableColumns.h"
#include "Controls/Dashboard/ViewportStretchPanel.h"
#include "Views/Binding/StyleClasses.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace nv::ui {

KpDenseTable::KpDenseTable(QWidget* widgetRoot, QAbstractItemModel* model, const QString& group,
                           const QString& columns, int minWidth, bool wrapCells, QWidget* parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_table = new QTableView;
    m_table->setObjectName(group);
    StyleClasses::set(m_table, {QStringLiteral("denseText")});
    StyleClasses::set(m_table->horizontalHeader(), {QStringLiteral("tableHeader")});
    // The view does not take over the model, so its owner must keep it alive as long as the table
    // uses it.
    m_table->setModel(model);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setWordWrap(wrapCells);
    m_table->setShowGrid(false);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_panel = new ViewportStretchPanel;
    m_panel->setMinContentWidth(minWidth);
    m_panel->addWidget(m_table);
    setWidget(m_panel);
    // Every heading and cell shows whole: the columns take their texts' widths (their headings' only
    // where the cells wrap) and the table grows past its minimum width with them, scrolling sideways here.
    ResizableTableColumns::registerTable(widgetRoot, m_table, group, columns,
                                         wrapCells ? ResizableTableColumns::Overflow::GrowToHeadings
                                                   : ResizableTableColumns::Overflow::Grow);
    // The least width is not kept in a field, so the lambda carries it along for each later column
    // change.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this, minWidth] { fitColumns(minWidth); });
    // Widths set before the connection above was made raised no call, so the first fit is done by
    // hand.
    fitColumns(minWidth);
}

void KpDenseTable::fitColumns(int minWidth) {
    const int fitting = ResizableTableColumns::fittingWidth(m_table);
    const QScrollBar* bar = m_table->verticalScrollBar();
    // Asks whether the bar is shown within the table, which also holds while the window itself is
    // still hidden.
    const int beside = bar->isVisibleTo(m_table) ? bar->sizeHint().width() : 0;
    // With a least width of 660, columns of 700 and a bar of 14, the panel gets 714; with columns
    // of 600 and no bar it stays at 660. The frame adds nothing while the table has none.
    m_panel->setMinContentWidth(std::max(minWidth, fitting + beside + 2 * m_table->frameWidth()));
}

QFont KpDenseTable::monospaceFont() {
    // The font lookup runs once, at the first call, and its result is kept; where the preferred
    // family is not installed, the system's fixed-width font steps in.
    static const QString family = [] {
        const QString preferred = QStringLiteral("Courier New");
        return QFontDatabase::hasFamily(preferred)
                   ? preferred
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    QFont font;
    font.setFamilies({family});
    return font;
}

QFont KpDenseTable::semiboldFont() {
    // Starts from the application's default font at each call, so only the weight differs from
    // ordinary text.
    QFont font;
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace nv::ui
