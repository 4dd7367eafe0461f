#include "Views/Litha/LithaResultsTable.h"

#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/ThemeBind.h"
#include "Views/Controls/LocalizedTableModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include <algorithm>

namespace nv::ui {

namespace {

// Columns are fitted to the rows in view (as many as a tall window shows), never to thousands.
constexpr int measuredRows = 60;
constexpr int cellPadding = 6;

// Draws a cell's text itself, 6 pixels in from either side (the columns' gap of 12): the style sheet's
// own item drawing costs as much again per cell, and a table shows hundreds of them at once.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const QColor* selectedBack, const QColor* selectedText, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_selectedBack(selectedBack)
        , m_selectedText(selectedText) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, *m_selectedBack);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        const QVariant font = index.data(Qt::FontRole);
        const QVariant color = index.data(Qt::ForegroundRole);
        painter->save();
        painter->setFont(font.isValid() ? font.value<QFont>() : option.font);
        painter->setPen(selected          ? *m_selectedText
                        : color.isValid() ? color.value<QColor>()
                                          : option.palette.color(QPalette::Text));
        const QRect area = option.rect.adjusted(cellPadding, 0, -cellPadding, 0);
        // Cut at the cell's edge: columns fit their widest shown text, and a second measure per cell for an
        // ellipsis would cost as much as the drawing.
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : option.font);
        return {metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 2 * cellPadding + 1,
                metrics.height() + 2};
    }

private:
    const QColor* m_selectedBack;
    const QColor* m_selectedText;
};

} // namespace

LithaResultsTable::LithaResultsTable(QList<Column> columns, QWidget* parent)
    : QTableView(parent)
    , m_columns(std::move(columns)) {
    QStringList headings;
    for (const Column& column : m_columns)
        headings << column.heading;
    m_model = new LocalizedTableModel(headings, this);
    setModel(m_model);
    setItemDelegate(new CellDelegate(&m_selectedBack, &m_selectedText, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setResizeContentsPrecision(measuredRows);
    header->setMinimumSectionSize(1);
    m_model->replaceRows(0, {});

    // QHeaderView knows one minimum for all sections; each column keeps its own.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_columns.size() - 1 && size < m_columns.at(column).minimumWidth)
            horizontalHeader()->resizeSection(column, m_columns.at(column).minimumWidth);
    });
    // A heading that grows (another language) widens its column at once; the rows are the same until
    // the next answer, so their cells need no second measure.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(true, false); });
    // Rows scrolled into view may be wider than those measured.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fitColumns(true, true); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_selecting)
            emit rowSelected(selectedRow());
    });
    ThemeBind::onEveryTheme(this, [this] { restyle(); });
}

void LithaResultsTable::restyle() {
    const double dense = UiThemeManager::fontSize(QStringLiteral("NvFontSizeDense"));
    m_plain = font();
    if (dense > 0) // zero before any theme was applied
        m_plain.setPixelSize(qRound(dense));
    m_semiBold = m_plain;
    m_semiBold.setWeight(QFont::DemiBold);
    m_muted = UiThemeManager::brush(QStringLiteral("NvTextMutedBrush")).color();
    m_selectedBack = UiThemeManager::brush(QStringLiteral("NvSelectedRowBrush")).color();
    m_selectedText = UiThemeManager::brush(QStringLiteral("NvTextPrimaryBrush")).color();
    const QString headingSize =
        dense > 0 ? QStringLiteral(" font-size: %1px;").arg(m_plain.pixelSize()) : QString();
    setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"
                                 "QHeaderView { background: %1; border-top-left-radius: 4px;"
                                 " border-top-right-radius: 4px; }"
                                 "QHeaderView::section { background: %1; border: none; padding: 5px 6px;"
                                 " font-weight: 700;%2 }")
                      .arg(ThemeBind::colorText(QStringLiteral("NvControlHoverBrush")), headingSize));
    verticalHeader()->setDefaultSectionSize(QFontMetrics(m_semiBold).height() + 6);
    viewport()->update();
    fitColumns(false, true);
}

QVariant LithaResultsTable::cell(int row, int column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        return m_text ? m_text(row, column) : QString();
    case Qt::ToolTipRole: {
        // A tool tip reads text that looks like markup as markup; the server's texts show as sent.
        const QString text = m_text ? m_text(row, column) : QString();
        return text.isEmpty() ? QVariant() : QVariant(Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap));
    }
    case Qt::FontRole:
        return m_columns.at(column).look == Look::SemiBold ? m_semiBold : m_plain;
    case Qt::ForegroundRole:
        return m_columns.at(column).look == Look::Muted ? QVariant(m_muted) : QVariant();
    default:
        return {};
    }
}

void LithaResultsTable::showRows(int count, Text text) {
    m_text = std::move(text);
    m_model->replaceRows(count, [this](int row, int column, int role) { return cell(row, column, role); });
    fitColumns(false, true);
}

void LithaResultsTable::fitColumns(bool growOnly, bool measureCells) {
    QHeaderView* header = horizontalHeader();
    header->ensurePolished();
    for (int c = 0; c < m_columns.size() - 1; ++c) {
        int width = std::max(m_columns.at(c).minimumWidth, header->sectionSizeHint(c));
        if (measureCells)
            width = std::max(width, sizeHintForColumn(c));
        if (growOnly)
            width = std::max(width, columnWidth(c));
        if (width != columnWidth(c))
            setColumnWidth(c, width);
    }
    if (measureCells && !m_columns.isEmpty())
        m_lastColumnCells = sizeHintForColumn(int(m_columns.size()) - 1);
    fitLastColumn();
}

void LithaResultsTable::fitLastColumn() {
    if (m_columns.isEmpty())
        return;
    const int last = int(m_columns.size()) - 1;
    QHeaderView* header = horizontalHeader();
    const int need = std::max({m_columns.at(last).minimumWidth, header->sectionSizeHint(last), m_lastColumnCells});
    int before = 0;
    for (int c = 0; c < last; ++c)
        before += columnWidth(c);
    // Stretched, the last column would get only what the others leave, though that cut its heading.
    const bool stretch = before + need <= viewport()->width();
    if (header->stretchLastSection() != stretch)
        header->setStretchLastSection(stretch);
    if (!stretch && columnWidth(last) != need)
        setColumnWidth(last, need);
}

void LithaResultsTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitLastColumn();
}

void LithaResultsTable::selectOnly(int row) {
    m_selecting = true;
    if (row < 0 || row >= m_model->rowCount()) {
        clearSelection();
    } else {
        selectRow(row);
        scrollTo(m_model->index(row, 0));
    }
    m_selecting = false;
}

int LithaResultsTable::selectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

} // namespace nv::ui
