#pragma once

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace nv::ui {

/// One drawn house box as the pointer sees it: its outline and the sign and house drawn in it
/// (house 0 when the box holds a placeholder without a house number).
struct HouseRegion {
    QPolygonF polygon;
    int signNumber = 0;
    int houseNumber = 0;

    bool operator==(const HouseRegion&) const = default;
};

/// The fixed shapes of the rasi chart styles in a unit square (x right, y down), and the small
/// geometric helpers the chart drawing and its pointer handling share.
class RasiChartGeometry {
public:
    /// Grid cell (x = column, y = row) of sign 1..12 in the four-by-four style.
    [[nodiscard]] static QPoint borderCell(int sign);
    /// Positions 1..12 of the Sun styles, counter-clockwise from the top middle cell.
    [[nodiscard]] static const QPolygonF& sunPolygon(int position);
    [[nodiscard]] static QPointF sunLabelPoint(int position);
    /// Positions 1..12 of the diamond style, counter-clockwise from the top kite.
    [[nodiscard]] static const QPolygonF& bringuPolygon(int position);
    [[nodiscard]] static QPointF bringuLabelPoint(int position);

    [[nodiscard]] static QPointF toSquare(QPointF unit, const QRectF& square);
    [[nodiscard]] static QPolygonF toSquare(const QPolygonF& unit, const QRectF& square);

    /// Even-odd crossing test.
    [[nodiscard]] static bool contains(const QPolygonF& polygon, QPointF point);
    /// Every point moved `d` towards the polygon's mean point; points nearer than `d` stay.
    [[nodiscard]] static QPolygonF inset(const QPolygonF& polygon, double d);
    [[nodiscard]] static QPointF centre(const QPolygonF& polygon);

    /// The first region, in list order, under `point`, or null.
    [[nodiscard]] static const HouseRegion* hit(const QList<HouseRegion>& regions, QPointF point);

    /// The k-th sign or house from `from`, both 1-based and wrapping.
    [[nodiscard]] static int nthFrom(int from, int k) { return ((from + k - 2) % 12 + 12) % 12 + 1; }
};

} // namespace nv::ui
