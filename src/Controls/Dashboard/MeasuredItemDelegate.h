#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace nv::ui {

/// An item delegate that measures each cell text once. The view's column and row fitting, the dashboard's
/// column widths and the table's own layout each ask for the same cells' sizes while a tab is first built,
/// and every ask lays the text out anew. A measure is kept for everything the style measures a cell by
/// (its text, font, icon, flags and, for a cell that wraps, its width) and dropped when the view's font,
/// style or language changes; a cell with a size hint of its own is measured afresh at every ask. A delegate
/// that measures its cells its own way derives from it and overrides `measure`.
class MeasuredItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    /// A delegate for `view`, whose events tell it when its measures go stale.
    explicit MeasuredItemDelegate(QAbstractItemView* view = nullptr);

    /// Makes a measuring delegate the one `view` draws its cells with.
    static void install(QAbstractItemView* view);

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// A cell's size when it is not known yet: the plain delegate's. An override may read no more of the cell
    /// than the style measures it by, as the measure is kept by that.
    [[nodiscard]] virtual QSize measure(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    struct Cell {
        QString text;
        QFont font;
        qint64 icon = 0;
        QSize box;
        QSize decorationSize;
        int features = 0;
        int state = 0;
        int alignment = 0;
        int decorationAlignment = 0;
        int decorationPosition = 0;
        int elideMode = 0;
        int position = 0;
        int checkState = 0;
        int direction = 0;
        const QWidget* widget = nullptr;
        bool operator==(const Cell&) const = default;
    };
    friend size_t qHash(const Cell& cell, size_t seed) noexcept {
        return qHashMulti(seed, cell.text, cell.font, cell.icon, cell.box.width(), cell.box.height(),
                          cell.features, cell.state, cell.alignment, cell.widget);
    }

    mutable QHash<Cell, QSize> m_measured;
};

} // namespace nv::ui
