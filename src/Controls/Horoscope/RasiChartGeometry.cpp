/*
 * Holds the outlines and label points of the chart layouts as constant tables in a unit square,
 * and the helpers that scale, shrink and hit-test them. A caller picks a shape by its 1-based
 * position, maps it into the drawn square with toSquare, and can then test points against the
 * result in those same coordinates. Outline and label tables of a style share one position order,
 * so a change to one must be matched in the other.
 */
#include "Controls/Horoscope/RasiChartGeometry.h"

#include <array>
#include <cmath>

namespace nv::ui {

namespace {
constexpr double third = 1.0 / 3.0;
constexpr double twoThirds = 2.0 / 3.0;

// Folds any 1-based number into a table index 0..11: 1 gives 0, 13 gives 0 and 0 gives 11. The
// added 12 is needed because the remainder of a negative number is negative in C++, which would
// index before the table.
int index(int position) {
    return ((position - 1) % 12 + 12) % 12;
}
} // namespace

// The two tables are read in pairs and walk the rim clockwise from column 1, row 0, ending with
// sign 12 in the top left corner. The four middle cells never come out, which leaves room for the
// centre texts.
QPoint RasiChartGeometry::borderCell(int sign) {
    static constexpr std::array<int, 12> rows = {0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 0};
    static constexpr std::array<int, 12> columns = {1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0};
    const auto i = static_cast<std::size_t>(index(sign));
    return {columns[i], rows[i]};
}

// A three-by-three grid whose corner cells are each cut by a diagonal into two triangles; the
// middle cell belongs to no position. Outlines are open, without a repeated first point, and their
// winding differs (position 2 runs clockwise on screen, position 3 counter-clockwise), so code
// that depends on orientation has to work it out.
const QPolygonF& RasiChartGeometry::sunPolygon(int position) {
    static const std::array<QPolygonF, 12> polygons = {
        QPolygonF{{third, 0}, {twoThirds, 0}, {twoThirds, third}, {third, third}},
        QPolygonF{{0, 0}, {third, 0}, {third, third}},
        QPolygonF{{0, 0}, {0, third}, {third, third}},
        QPolygonF{{0, third}, {0, twoThirds}, {third, twoThirds}, {third, third}},
        QPolygonF{{0, twoThirds}, {0, 1}, {third, twoThirds}},
        QPolygonF{{0, 1}, {third, 1}, {third, twoThirds}},
        QPolygonF{{third, 1}, {twoThirds, 1}, {twoThirds, twoThirds}, {third, twoThirds}},
        QPolygonF{{twoThirds, 1}, {1, 1}, {twoThirds, twoThirds}},
        QPolygonF{{1, 1}, {1, twoThirds}, {twoThirds, twoThirds}},
        QPolygonF{{1, twoThirds}, {1, third}, {twoThirds, third}, {twoThirds, twoThirds}},
        QPolygonF{{1, third}, {1, 0}, {twoThirds, third}},
        QPolygonF{{1, 0}, {twoThirds, 0}, {twoThirds, third}},
    };
    return polygons[static_cast<std::size_t>(index(position))];
}

QPointF RasiChartGeometry::sunLabelPoint(int position) {
    static constexpr std::array<std::array<double, 2>, 12> points = {{{0.5, 0.16},
                                                                      {0.23, 0.12},
                                                                      {0.12, 0.23},
                                                                      {0.16, 0.5},
                                                                      {0.12, 0.77},
                                                                      {0.23, 0.88},
                                                                      {0.5, 0.84},
                                                                      {0.77, 0.88},
                                                                      {0.88, 0.77},
                                                                      {0.84, 0.5},
                                                                      {0.88, 0.23},
                                                                      {0.77, 0.12}}};
    const auto& p = points[static_cast<std::size_t>(index(position))];
    return {p[0], p[1]};
}

// Four kites meet at the chart's middle, at positions 1, 4, 7 and 10, with two triangles between
// each pair. Together the twelve fill the whole square, so unlike the Sun layout there is no free
// middle cell.
const QPolygonF& RasiChartGeometry::bringuPolygon(int position) {
    static const std::array<QPolygonF, 12> polygons = {
        QPolygonF{{0.5, 0}, {0.25, 0.25}, {0.5, 0.5}, {0.75, 0.25}},
        QPolygonF{{0, 0}, {0.5, 0}, {0.25, 0.25}},
        QPolygonF{{0, 0}, {0.25, 0.25}, {0, 0.5}},
        QPolygonF{{0, 0.5}, {0.25, 0.25}, {0.5, 0.5}, {0.25, 0.75}},
        QPolygonF{{0, 0.5}, {0.25, 0.75}, {0, 1}},
        QPolygonF{{0, 1}, {0.25, 0.75}, {0.5, 1}},
        QPolygonF{{0.5, 1}, {0.25, 0.75}, {0.5, 0.5}, {0.75, 0.75}},
        QPolygonF{{0.5, 1}, {0.75, 0.75}, {1, 1}},
        QPolygonF{{1, 1}, {0.75, 0.75}, {1, 0.5}},
        QPolygonF{{1, 0.5}, {0.75, 0.75}, {0.5, 0.5}, {0.75, 0.25}},
        QPolygonF{{1, 0.5}, {0.75, 0.25}, {1, 0}},
        QPolygonF{{1, 0}, {0.75, 0.25}, {0.5, 0}},
    };
    return polygons[static_cast<std::size_t>(index(position))];
}

QPointF RasiChartGeometry::bringuLabelPoint(int position) {
    static constexpr std::array<std::array<double, 2>, 12> points = {{{0.5, 0.22},
                                                                      {0.27, 0.13},
                                                                      {0.13, 0.27},
                                                                      {0.22, 0.5},
                                                                      {0.13, 0.73},
                                                                      {0.27, 0.87},
                                                                      {0.5, 0.78},
                                                                      {0.73, 0.87},
                                                                      {0.87, 0.73},
                                                                      {0.78, 0.5},
                                                                      {0.87, 0.27},
                                                                      {0.73, 0.13}}};
    const auto& p = points[static_cast<std::size_t>(index(position))];
    return {p[0], p[1]};
}

QPointF RasiChartGeometry::toSquare(QPointF unit, const QRectF& square) {
    // Each axis scales by its own extent: x 0.25 in a square 400 wide starting at 100 gives 200.
    return {square.left() + unit.x() * square.width(), square.top() + unit.y() * square.height()};
}

QPolygonF RasiChartGeometry::toSquare(const QPolygonF& unit, const QRectF& square) {
    QPolygonF out;
    out.reserve(unit.size());
    for (const QPointF& p : unit)
        out.append(toSquare(p, square));
    return out;
}

bool RasiChartGeometry::contains(const QPolygonF& polygon, QPointF point) {
    bool inside = false;
    const qsizetype n = polygon.size();
    // j trails i by one and starts at the last corner, so the closing edge is tested too; an empty
    // polygon runs no step and contains nothing.
    for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
        const QPointF& a = polygon[j];
        const QPointF& b = polygon[i];
        // Counts the edges crossed to the right of the point. Comparing both ends with the same
        // strict test counts a corner shared by two edges once, and skips horizontal edges, so the
        // division below never meets a zero height.
        if ((point.y() < a.y()) != (point.y() < b.y()) &&
            point.x() < (b.x() - a.x()) * (point.y() - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return inside;
}

QPointF RasiChartGeometry::centre(const QPolygonF& polygon) {
    QPointF sum;
    for (const QPointF& p : polygon)
        sum += p;
    // The mean of the corners, not the centre of area; an empty polygon gives (0, 0) instead of
    // dividing by zero.
    return polygon.isEmpty() ? sum : sum / static_cast<double>(polygon.size());
}

QPolygonF RasiChartGeometry::inset(const QPolygonF& polygon, double d) {
    const QPointF c = centre(polygon);
    QPolygonF out;
    out.reserve(polygon.size());
    for (const QPointF& p : polygon) {
        const double r = std::hypot(p.x() - c.x(), p.y() - c.y());
        // It is the corners that move by d, so the edges move less: a square of side 10 with d = 2
        // has its edges drawn in by about 1.41. A corner nearer than d stays put, as moving it
        // would carry it past the centre and out the other side.
        out.append(r < d ? p : c + (p - c) * ((r - d) / r));
    }
    return out;
}

const HouseRegion* RasiChartGeometry::hit(const QList<HouseRegion>& regions, QPointF point) {
    for (const HouseRegion& region : regions)
        if (contains(region.polygon, point))
            return &region;
    return nullptr;
}

} // namespace nv::ui
