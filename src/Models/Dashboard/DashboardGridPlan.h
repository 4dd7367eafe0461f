#pragma once

#include "Models/Dashboard/DashboardLayoutSettings.h"

#include <QHashFunctions>
#include <QList>

#include <functional>

namespace nv {

/// A slot of the grid: the placements with equal row, column and spans share it as one stack.
struct SlotKey {
    int row = 0;
    int col = 0;
    int rowSpan = 1;
    int colSpan = 1;
    bool operator==(const SlotKey&) const = default;
};
inline size_t qHash(const SlotKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.row, k.col, k.rowSpan, k.colSpan);
}

/// Where a layout's widgets go on the dashboard grid, worked out without a widget: the slots with
/// their stacks and the empty cells that get placeholders. Every position is clamped into the grid and
/// summed in 64 bits, so no stored value can overflow; the work grows with the grid's cells and the
/// widgets, which DashboardLayoutBounds keeps small.
struct DashboardGridPlan {
    struct Slot {
        /// The slot's row, column and spans, clamped into the grid.
        SlotKey key;
        /// Indexes into the layout's widgets, in stack order (the lowest StackOrder first, ties in
        /// list order).
        QList<qsizetype> members;
    };
    struct Cell {
        int row = 0;
        int col = 0;
        bool operator==(const Cell&) const = default;
    };

    /// In order of each slot's first member in the widget list; none when the grid has no cell.
    QList<Slot> gridSlots;
    /// The cells no placement covers, row by row.
    QList<Cell> emptyCells;

    [[nodiscard]] static DashboardGridPlan of(const DashboardLayoutSettings& layout);

    /// The least width of each column: `floor`, raised so that each widget whose minimum width
    /// (`minimumWidthOf` its index; 0 or less for none) is shared evenly among its columns fits.
    [[nodiscard]] static QList<int> columnMinimums(const DashboardLayoutSettings& layout, int floor,
                                                   const std::function<int(qsizetype)>& minimumWidthOf);
    /// The same for rows and minimum heights.
    [[nodiscard]] static QList<int> rowMinimums(const DashboardLayoutSettings& layout, int floor,
                                                const std::function<int(qsizetype)>& minimumHeightOf);
};

} // namespace nv
