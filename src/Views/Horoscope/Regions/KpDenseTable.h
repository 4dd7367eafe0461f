#pragma once

#include <QFont>
#include <QScrollArea>

class QAbstractItemModel;
class QTableView;

namespace nv::ui {

class ViewportStretchPanel;

/// A KP widget's table: one QTableView whose header and rows share their columns, inside a scroller that
/// moves sideways only, so a widget narrower than the table's minimum width scrolls header and rows
/// together while only the rows scroll up and down under a header that stays. Its columns are as wide
/// as their widest heading or cell, and the table as wide as they need.
class KpDenseTable : public QScrollArea {
    Q_OBJECT
public:
    /// The table `group` of `widgetRoot` with the column list `columns`, never narrower than `minWidth`;
    /// with `wrapCells` long cells wrap onto further lines rather than widen their columns.
    KpDenseTable(QWidget* widgetRoot, QAbstractItemModel* model, const QString& group, const QString& columns,
                 int minWidth, bool wrapCells = false, QWidget* parent = nullptr);

    [[nodiscard]] QTableView* table() const { return m_table; }

    /// "Courier New" where it is installed, else the system's fixed-pitch family; only the family is
    /// set, so the cell keeps the table's size.
    [[nodiscard]] static QFont monospaceFont();
    /// The table's weight for a semibold cell, only the weight set.
    [[nodiscard]] static QFont semiboldFont();

private:
    /// Keeps the table at least as wide as its columns' texts need.
    void fitColumns(int minWidth);

    QTableView* m_table = nullptr;
    ViewportStretchPanel* m_panel = nullptr;
};

} // namespace nv::ui
