#pragma once

#include "Controls/Horoscope/RasiChartDrawing.h"
#include "Controls/Horoscope/RasiChartGeometry.h"

#include <QFont>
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

    /// The theme's smallest text size at 100 %: no chart text on screen is drawn smaller.
    [[nodiscard]] static double smallestTextSize();

    /// On screen, the smallest chart side at which every house's number and bodies, in `font`'s face at
    /// no less than the drawing's smallest text size, lie inside the house clear of its lines, the exchange
    /// dots and each other; a host lays charts out no smaller.
    [[nodiscard]] static double readableSide(const RasiChartDrawing& drawing, const QFont& font);
    /// The bounds that hold a chart square of its readable side with the title and caption rows.
    [[nodiscard]] static QSizeF readableSize(const RasiChartDrawing& drawing, const QFont& font);
};

} // namespace nv::ui
