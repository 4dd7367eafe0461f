#pragma once

#include "Controls/Horoscope/RasiChartDrawing.h"
#include "Controls/Horoscope/RasiChartGeometry.h"

#include <QList>
#include <QRectF>

class QPainter;

namespace nv::ui {

/// Draws a rasi chart in any of the four styles onto any paint device: the chart control, images, SVG and
/// recorded pictures all come through here.
class RasiChartPainter {
public:
    /// Draws `drawing` into `bounds` and returns the twelve house regions of the draw (none when the chart
    /// square has no size).
    static QList<HouseRegion> paint(QPainter& painter, const QRectF& bounds, const RasiChartDrawing& drawing);

    /// The chart square inside `bounds` once the title and the Bringu caption have taken their rows.
    [[nodiscard]] static QRectF chartSquare(const QRectF& bounds, const RasiChartDrawing& drawing);
};

} // namespace nv::ui
