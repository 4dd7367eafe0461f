/*
 * Serves table cells through a function handed in by the view and headings through localization
 * keys, and keeps a table's columns wide enough for both. The model stores no cell data: a row
 * count and the function are its whole content, swapped together when rows are replaced. Its
 * change signals also drive the column fitting, which listens to the table's model and measures
 * again after new rows, changed cells or changed headings.
 */
#include "Views/Controls/LocalizedTableModel.h"

#include "Services/Localization/LocalizationService.h"
#include "Views/Binding/ThemeBind.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace nv::ui {

namespace {

// Runs a step each time the watched widget is shown, when its style sheet has been applied.
class ShowWatcher : public QObject {
public:
    ShowWatcher(std::function<void()> step, QObject* parent)
        : QObject(parent)
        , m_step(std::move(step)) {}

protected:
    // The step runs before the table handles the event itself, and the base result lets the show
    // go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_step();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
};

} // namespace

LocalizedTableModel::LocalizedTableModel(QStringList headerKeys, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headerKeys(std::move(headerKeys)) {
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] {
        if (!m_headerKeys.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, int(m_headerKeys.size()) - 1);
        // Every cell is asked for again, so a cell function that returns localized text gives it
        // in the new language. Without rows there is no last row to name.
        if (m_rowCount > 0)
            emit dataChanged(index(0, 0), index(m_rowCount - 1, columnCount() - 1));
    });
}

void LocalizedTableModel::replaceRows(int rowCount, Cell cell) {
    // The old rows go while the old function is still in place, and the new function is stored
    // while the count is 0, so no row is ever read through the wrong one. Going from 5 rows to 3
    // removes 0 to 4, then inserts 0 to 2. A count without a function leaves the table empty.
    if (m_rowCount > 0) {
        beginRemoveRows({}, 0, m_rowCount - 1);
        m_rowCount = 0;
        endRemoveRows();
    }
    m_cell = std::move(cell);
    if (rowCount > 0 && m_cell) {
        beginInsertRows({}, 0, rowCount - 1);
        m_rowCount = rowCount;
        endInsertRows();
    }
}

int LocalizedTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int LocalizedTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_headerKeys.size());
}

QVariant LocalizedTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_cell)
        return {};
    return m_cell(index.row(), index.column(), role);
}

QVariant LocalizedTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headerKeys.size())
        return {};
    if (role == Qt::ToolTipRole) {
        // A tooltip list shorter than the headings yields an empty key here, hence no tooltip.
        const QString key = m_headerToolTipKeys.value(section);
        return key.isEmpty() ? QVariant() : QVariant(LocalizationService::getString(key));
    }
    if (role != Qt::DisplayRole)
        return {};
    return LocalizationService::getString(m_headerKeys.at(section));
}

Qt::ItemFlags LocalizedTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void LocalizedTableModel::setStartWidths(QTableView* table, const QList<int>& widths) {
    for (int i = 0; i < widths.size(); ++i)
        table->setColumnWidth(i, widths.at(i));
    const auto fit = [table] {
        QHeaderView* header = table->horizontalHeader();
        header->ensurePolished(); // the heading and cell fonts come from the style sheet
        table->ensurePolished();
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            // The view's measure of the cells in sight, public on the base class only.
            const int cells = static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(i);
            // A heading of 90 and cells of 140 need 140: a column at 120 grows to that, one at 200
            // is left alone.
            const int need = std::max(header->sectionSizeHint(i), cells);
            if (table->columnWidth(i) < need)
                table->setColumnWidth(i, need);
        }
    };
    fit();
    table->installEventFilter(new ShowWatcher(fit, table));
    // The signals are taken from the model the table has now, so it must be set before this call.
    // Removed rows need no fitting, since columns are only ever widened.
    QAbstractItemModel* model = table->model();
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, table, fit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, table, fit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, fit);
    QObject::connect(model, &QAbstractItemModel::modelReset, table, fit);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, table, fit);
    // Registered after the caller's own theme step, so the headings are measured in the new style.
    ThemeBind::onEveryTheme(table, fit);
}

} // namespace nv::ui
