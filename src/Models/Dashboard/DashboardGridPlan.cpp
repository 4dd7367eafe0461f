/*
 * Works out a dashboard grid from a layout's stored numbers alone. One pass over the widgets both
 * groups them into slots and marks the cells they cover; the stacks are then sorted and the
 * unmarked cells listed. The least track sizes are a separate calculation, the same for columns
 * and rows apart from the fields it reads.
 */
#include "Models/Dashboard/DashboardGridPlan.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace nv {

namespace {

// The tracks [first, end) a placement covers inside a grid of `tracks`, from its stored start and span.
std::pair<qsizetype, qsizetype> covered(int start, int span, qsizetype tracks) {
    // Widened before adding, since a start of 2147483647 plus a span of 1 overflows an int.
    const qint64 end = std::min<qint64>(qint64(start) + span, tracks);
    // A start of -1 with span 2 covers [0, 1); a start of 5 in 4 tracks gives [5, 4), which the
    // loops skip.
    return {std::max<qint64>(start, 0), std::max<qint64>(end, 0)};
}

} // namespace

DashboardGridPlan DashboardGridPlan::of(const DashboardLayoutSettings& layout) {
    DashboardGridPlan plan;
    const qsizetype columns = layout.columnWidthStars.size();
    const qsizetype rows = layout.rowHeightStars.size();
    // Without a track the clamps below would have an upper limit of -1, under their lower limit of
    // 0.
    if (columns == 0 || rows == 0)
        return plan;

    // Keyed by the stored numbers, before clamping, so spans of 2 and 9 in two rows stay separate
    // slots although both clamp to 2.
    QHash<SlotKey, qsizetype> slotOf;
    std::vector<bool> occupied(std::size_t(rows * columns), false);
    for (qsizetype i = 0; i < layout.widgets.size(); ++i) {
        const WidgetPlacement& p = layout.widgets[i];
        const SlotKey stored{p.row, p.col, p.rowSpan, p.colSpan};
        auto found = slotOf.constFind(stored);
        if (found == slotOf.cend()) {
            const int r = int(std::clamp<qint64>(p.row, 0, rows - 1));
            const int c = int(std::clamp<qint64>(p.col, 0, columns - 1));
            // The start is clamped first because the span's limit depends on it: column 3 with
            // span 3 in 4 columns becomes span 1.
            const SlotKey key{r, c, int(std::clamp<qint64>(p.rowSpan, 1, rows - r)),
                              int(std::clamp<qint64>(p.colSpan, 1, columns - c))};
            // The size before the append is the new slot's index, so the insert must come first.
            // An index also survives the list reallocating.
            found = slotOf.insert(stored, plan.gridSlots.size());
            plan.gridSlots.append({key, {}});
        }
        plan.gridSlots[*found].members.append(i);

        const auto [firstRow, endRow] = covered(p.row, p.rowSpan, rows);
        const auto [firstColumn, endColumn] = covered(p.col, p.colSpan, columns);
        for (qsizetype r = firstRow; r < endRow; ++r)
            for (qsizetype c = firstColumn; c < endColumn; ++c)
                occupied[std::size_t(r * columns + c)] = true;
    }
    // Members were added in list order, and the stable sort keeps that order for equal stack
    // orders.
    for (Slot& slot : plan.gridSlots)
        std::stable_sort(slot.members.begin(), slot.members.end(), [&layout](qsizetype a, qsizetype b) {
            return layout.widgets[a].stackOrder < layout.widgets[b].stackOrder;
        });
    for (qsizetype r = 0; r < rows; ++r)
        for (qsizetype c = 0; c < columns; ++c)
            if (!occupied[std::size_t(r * columns + c)])
                plan.emptyCells.append({int(r), int(c)});
    return plan;
}

namespace {

// The least size of each track of one direction, raised so that each widget's own minimum, shared evenly
// among the tracks it spans, fits.
QList<int> spanMinimums(const DashboardLayoutSettings& layout, qsizetype tracks, int floor,
                        int WidgetPlacement::*start, int WidgetPlacement::*span,
                        const std::function<int(qsizetype)>& minimumOf) {
    QList<int> minimums(tracks, floor);
    if (tracks == 0)
        return minimums;
    for (qsizetype i = 0; i < layout.widgets.size(); ++i) {
        const int size = minimumOf(i);
        if (size <= 0)
            continue;
        const WidgetPlacement& p = layout.widgets[i];
        const qint64 first = std::clamp<qint64>(p.*start, 0, tracks - 1);
        // The lower limit of first + 1 keeps at least one track in the range, so the division
        // below never has a zero divisor.
        const qint64 end = std::clamp<qint64>(qint64(p.*start) + p.*span, first + 1, tracks);
        // Rounded up so the shares add up to enough: 100 over 3 tracks gives 34 each, 102 in all,
        // where 33 would leave 99.
        const int share = int(std::ceil(double(size) / double(end - first)));
        // A track takes the largest share asked of it, not the sum, so widgets in one stack don't
        // add up.
        for (qint64 t = first; t < end; ++t)
            minimums[t] = std::max(minimums[t], share);
    }
    return minimums;
}

} // namespace

QList<int> DashboardGridPlan::columnMinimums(const DashboardLayoutSettings& layout, int floor,
                                             const std::function<int(qsizetype)>& minimumWidthOf) {
    return spanMinimums(layout, layout.columnWidthStars.size(), floor, &WidgetPlacement::col,
                        &WidgetPlacement::colSpan, minimumWidthOf);
}

QList<int> DashboardGridPlan::rowMinimums(const DashboardLayoutSettings& layout, int floor,
                                          const std::function<int(qsizetype)>& minimumHeightOf) {
    return spanMinimums(layout, layout.rowHeightStars.size(), floor, &WidgetPlacement::row,
                        &WidgetPlacement::rowSpan, minimumHeightOf);
}

} // namespace nv
