#pragma once

#include <QFont>
#include <QTableView>

#include <functional>

namespace nv::ui {

class LocalizedTableModel;

/// One Litha result table: a heading row (localization keys) over rows of server
/// texts. Each column but the last is as wide as its widest heading or shown cell and never narrower than
/// its minimum, also when dragged; the last takes the rest, and where the rest is too narrow for it, its own
/// width and the table scrolls sideways. Some columns draw semi-bold or muted.
class LithaResultsTable : public QTableView {
    Q_OBJECT
public:
    enum class Look { Plain, SemiBold, Muted };
    struct Column {
        QString heading;
        int minimumWidth = 0;
        Look look = Look::Plain;
    };
    /// Each column's heading is a localization key.
    LithaResultsTable(QList<Column> columns, QWidget* parent = nullptr);

    /// The text of a cell; the table keeps it as long as its rows are shown.
    using Text = std::function<QString(int row, int column)>;
    /// Shows `count` rows in place of the shown ones and fits the columns to them.
    void showRows(int count, Text text);
    /// Selects `row` (-1: none) without announcing it.
    void selectOnly(int row);
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] int minimumWidth(int column) const { return m_columns.at(column).minimumWidth; }

signals:
    /// The user selected another row (-1: none).
    void rowSelected(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void fitColumns(bool growOnly, bool measureCells);
    void fitLastColumn();
    QVariant cell(int row, int column, int role) const;

    QList<Column> m_columns;
    LocalizedTableModel* m_model = nullptr;
    Text m_text;
    QFont m_plain;
    QFont m_semiBold;
    QColor m_muted;
    QColor m_selectedBack;
    QColor m_selectedText;
    bool m_selecting = false;
    int m_lastColumnCells = 0; // the widest measured cell of the last column
};

} // namespace nv::ui
