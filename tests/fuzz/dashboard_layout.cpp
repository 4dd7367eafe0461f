// A dashboard layout file on any content, as the surface takes it: the store reads it, keeping aside
// what it cannot use, and the grid placement is worked out from what it gives. What the store gives is
// always within the layout bounds, its placement stays inside the grid, and saving it reads back the
// same, so a layout that loads once loads again.

#include "FuzzSupport.h"

#include "Core/Serialization/NvJsonContext.h"
#include "Models/Dashboard/DashboardGridPlan.h"
#include "Models/Dashboard/DashboardLayoutBounds.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Services/Dashboard/DashboardLayoutStore.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

void checkPlan(const nv::DashboardLayoutSettings& layout) {
    const qsizetype rows = layout.rowHeightStars.size();
    const qsizetype columns = layout.columnWidthStars.size();
    const nv::DashboardGridPlan plan = nv::DashboardGridPlan::of(layout);
    qsizetype placed = 0;
    for (const nv::DashboardGridPlan::Slot& slot : plan.gridSlots) {
        const nv::SlotKey& k = slot.key;
        if (k.row < 0 || k.col < 0 || k.rowSpan < 1 || k.colSpan < 1 || k.row + k.rowSpan > rows ||
            k.col + k.colSpan > columns)
            fault("a slot lies outside the grid");
        for (qsizetype member : slot.members)
            if (member < 0 || member >= layout.widgets.size())
                fault("a slot names no widget");
        placed += slot.members.size();
    }
    if (placed != layout.widgets.size() && rows > 0 && columns > 0)
        fault("a widget has no slot");
    for (const nv::DashboardGridPlan::Cell& cell : plan.emptyCells)
        if (cell.row < 0 || cell.row >= rows || cell.col < 0 || cell.col >= columns)
            fault("an empty cell lies outside the grid");
    const QList<int> minimums =
        nv::DashboardGridPlan::columnMinimums(layout, 80, [](qsizetype i) { return int(i % 7) * 150; });
    if (minimums.size() != columns)
        fault("the column minimums miss a column");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)nv::fuzz::scratch();
    const nv::DashboardLayoutStore store(nv::DashboardLayoutFiles::kpBirth());
    QDir().mkpath(QFileInfo(store.getPath()).path());
    nv::fuzz::writeFile(store.getPath(), data, size);

    const nv::DashboardLayoutSettings layout = store.load();
    if (nv::DashboardLayoutBounds::problem(layout))
        fault("the store gave a layout beyond the bounds");
    checkPlan(layout);

    if (store.save(layout))
        fault("a layout within the bounds could not be saved");
    const nv::DashboardLayoutSettings again = store.load();
    nv::fuzz::requireSame(nv::NvJsonContext::encode(layout), nv::NvJsonContext::encode(again),
                          "a saved layout reads back differently");
    return 0;
}
