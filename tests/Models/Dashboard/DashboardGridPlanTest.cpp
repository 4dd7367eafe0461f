/*
 * Checks how a dashboard layout becomes grid slots, empty cells and minimum column and row sizes.
 * Placement tests build a layout, pass it to DashboardGridPlan::of and compare the plan as one
 * line of text from describe. The sizing tests instead pass a callback that gives each widget's
 * minimum by its index in the layout, and compare the resulting lists.
 */
#include "NvTest.h"

#include "Models/Dashboard/DashboardGridPlan.h"

#include <limits>

using nv::DashboardGridPlan;
using nv::DashboardLayoutSettings;
using nv::WidgetPlacement;

namespace {

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

WidgetPlacement at(int row, int col, int rowSpan = 1, int colSpan = 1, int stackOrder = 0) {
    WidgetPlacement p;
    p.row = row;
    p.col = col;
    p.rowSpan = rowSpan;
    p.colSpan = colSpan;
    p.stackOrder = stackOrder;
    return p;
}

// "row,col rowSpan×colSpan [members]" per slot, then the empty cells as "row,col".
QString describe(const DashboardGridPlan& plan) {
    // Members are printed as indexes into the layout's widget list, in the plan's order, so the
    // text shows the stacking as well. A plan with no slots and no empty cells gives just " | ".
    QStringList parts;
    for (const DashboardGridPlan::Slot& slot : plan.gridSlots) {
        QStringList members;
        for (qsizetype m : slot.members)
            members << QString::number(m);
        parts << QStringLiteral("%1,%2 %3x%4 [%5]")
                     .arg(slot.key.row)
                     .arg(slot.key.col)
                     .arg(slot.key.rowSpan)
                     .arg(slot.key.colSpan)
                     .arg(members.join(QLatin1Char(' ')));
    }
    QStringList empty;
    for (const DashboardGridPlan::Cell& cell : plan.emptyCells)
        empty << QStringLiteral("%1,%2").arg(cell.row).arg(cell.col);
    return parts.join(QStringLiteral("; ")) + QStringLiteral(" | ") + empty.join(QLatin1Char(' '));
}

} // namespace

// Makes the list known to Qt's meta-type system, through which the values of the widgets column
// are stored and fetched.
Q_DECLARE_METATYPE(QList<WidgetPlacement>)

// Where the grid puts each slot and which cells stay empty, for placements the grid must clamp: a
// layout built in code (a preset, a default) is not read through the file's bounds. The sums run in 64
// bits, so the sanitizer tree sees no overflow.
class DashboardGridPlanTest : public QObject {
    Q_OBJECT

private slots:
    // The grid has two rows and two columns. In the second row of data the stack orders 5, -3 and
    // 5 put widget 1 first, then 0 and 2 in list order.
    void placesEverySlotInsideTheGrid_data() {
        QTest::addColumn<QList<WidgetPlacement>>("widgets");
        QTest::addColumn<QString>("plan");
        QTest::newRow("one widget, three empty cells") << QList{at(0, 1)} << "0,1 1x1 [0] | 0,0 1,0 1,1";
        QTest::newRow("a stack in stack order, ties in list order")
            << QList{at(1, 0, 1, 2, 5), at(1, 0, 1, 2, -3), at(1, 0, 1, 2, 5)} << "1,0 1x2 [1 0 2] | 0,0 0,1";
        QTest::newRow("equal cells with other spans are two slots")
            << QList{at(0, 0, 2, 1), at(0, 0)} << "0,0 2x1 [0]; 0,0 1x1 [1] | 0,1 1,1";
        QTest::newRow("a span to the end of int") << QList{at(1, 0, intMax, intMax)} << "1,0 1x2 [0] | 0,0 0,1";
        // The smallest int plus the largest is -1, so the span ends above the grid and all four
        // cells stay empty, although the slot itself is moved to row 0.
        QTest::newRow("a row at the start of int, spanning to -1")
            << QList{at(intMin, 1, intMax)} << "0,1 2x1 [0] | 0,0 0,1 1,0 1,1";
        // Its panel stands in the last column, yet the cells it covers lie beyond the grid.
        QTest::newRow("a column far to the right") << QList{at(0, 2'000'000'000)} << "0,1 1x1 [0] | 0,0 0,1 1,0 1,1";
        // The slot gets a 1x1 size, yet cell 1,1 is still listed as empty.
        QTest::newRow("spans of none or less count as one") << QList{at(1, 1, 0, intMin)} << "1,1 1x1 [0] | 0,0 0,1 1,0 1,1";
    }
    void placesEverySlotInsideTheGrid() {
        QFETCH(QList<WidgetPlacement>, widgets);
        QFETCH(QString, plan);
        DashboardLayoutSettings layout;
        layout.columnWidthStars = {1, 1};
        layout.rowHeightStars = {1, 1};
        layout.widgets = widgets;
        QCOMPARE(describe(DashboardGridPlan::of(layout)), plan);
    }

    void aGridWithoutCellsPlacesNothing() {
        DashboardLayoutSettings layout;
        layout.columnWidthStars.clear();
        QCOMPARE(describe(DashboardGridPlan::of(layout)), QStringLiteral(" | "));
        QCOMPARE(DashboardGridPlan::columnMinimums(layout, 80, [](qsizetype) { return 500; }), QList<int>());
    }

    // 301 over three columns is rounded up to 101 each, so that together they are wide enough.
    // Column 3 also has a widget needing 90, and the larger value wins. The widget far to the left
    // counts for column 0, where its 120 beats the floor of 80.
    void aWidgetsMinimumWidthIsSharedByItsColumns() {
        DashboardLayoutSettings layout;
        layout.columnWidthStars = {1, 1, 1, 1};
        layout.widgets = {at(0, 1, 1, 3), at(0, 3, 1, intMax), at(0, intMin)};
        const QList<int> widths{301, 90, 120};
        QCOMPARE(DashboardGridPlan::columnMinimums(layout, 80, [&](qsizetype i) { return widths[i]; }),
                 (QList<int>{120, 101, 101, 101}));
    }

    // 300 over two rows gives 150 each; row 1 then rises to 200 for its own widget, and row 0
    // keeps its 150. The height of 0 in row 2 falls back to the floor of 60.
    void aWidgetsMinimumHeightIsSharedByItsRows() {
        DashboardLayoutSettings layout;
        layout.rowHeightStars = {1, 1, 1};
        layout.widgets = {at(0, 0, 2, 1), at(2, 0), at(1, 1)};
        const QList<int> heights{300, 0, 200};
        QCOMPARE(DashboardGridPlan::rowMinimums(layout, 60, [&](qsizetype i) { return heights[i]; }),
                 (QList<int>{150, 200, 60}));
    }
};

NV_TEST_CLASS(DashboardGridPlanTest)
#include "DashboardGridPlanTest.moc"
