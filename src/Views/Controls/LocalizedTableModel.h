#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>

class QTableView;

namespace nv::ui {

/// A read-only table whose column headings are localization keys, relabelled on a language switch, and
/// whose cells a view supplies by row and column. New rows replace the old ones by removing and inserting
/// rows, never by a model reset, so the header keeps the column widths the user dragged.
class LocalizedTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// The value of one cell for one role; a null variant leaves the cell empty for that role.
    using Cell = std::function<QVariant(int row, int column, int role)>;

    explicit LocalizedTableModel(QStringList headerKeys, QObject* parent = nullptr);

    /// Keys of the headings' tooltips, one per column (an empty key: no tooltip).
    void setHeaderToolTipKeys(QStringList keys) { m_headerToolTipKeys = std::move(keys); }

    /// `rowCount` rows read through `cell` from now on.
    void replaceRows(int rowCount, Cell cell);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Gives `table` its starting column widths and widens a column whose heading or cells would not fit
    /// (Sinhala texts often are wider), at once, on every show, new rows, theme and language switch; a
    /// column the user made wider stays so.
    static void setStartWidths(QTableView* table, const QList<int>& widths);

private:
    QStringList m_headerKeys;
    QStringList m_headerToolTipKeys;
    int m_rowCount = 0;
    Cell m_cell;
};

} // namespace nv::ui
