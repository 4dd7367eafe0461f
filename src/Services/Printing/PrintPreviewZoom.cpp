/*
 * Does the arithmetic of the print preview's zoom: fixed steps, wheel changes, fitting a page to
 * the viewport, and the scale at which pages are rasterised. It keeps no state beyond the constant
 * list of levels.
 */
#include "Services/Printing/PrintPreviewZoom.h"

#include <algorithm>
#include <cmath>

namespace nv {

const QList<double>& PrintPreviewZoom::levels() {
    // Must stay in ascending order: step() takes the first match from either end.
    static const QList<double> list{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
    return list;
}

double PrintPreviewZoom::clamp(double zoom) {
    if (!std::isfinite(zoom) || zoom <= 0)
        return 1.0;
    return std::clamp(zoom, minimum, maximum);
}

double PrintPreviewZoom::desiredRenderScale(double zoom, double scaling, int pages) {
    const double r = scaling > 0 ? scaling : 1.0;
    // Rounds up to the next half: zoom 2 at scaling 1 gives 2.56, then 3, so 1.5.
    const double wanted = std::ceil(zoom * r * 96.0 / 150.0 * 2.0) * 0.5;
    const double perPage = rasterWidth * rasterHeight * 4.0;
    const double cap = std::floor(std::sqrt(rasterBudget / (std::max(pages, 1) * perPage)) * 2.0) * 0.5;
    // The lower bound wins over the budget: with many pages cap can fall below 1, yet the result
    // is still 1.
    return std::clamp(std::min(wanted, cap), 1.0, 3.0);
}

double PrintPreviewZoom::step(double zoom, bool in) {
    const QList<double>& all = levels();
    if (in) {
        // The tolerance keeps a zoom a rounding error below a level from stepping onto that same
        // level.
        for (double level : all)
            if (level > zoom + 0.001)
                return level;
        return maximum;
    }
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (*it < zoom - 0.001)
            return *it;
    return minimum;
}

double PrintPreviewZoom::wheel(double zoom, bool up) {
    return std::clamp(up ? zoom * 1.1 : zoom / 1.1, minimum, maximum);
}

double PrintPreviewZoom::fitWidth(double viewportWidth, double widestPage, double margins) {
    if (widestPage <= 0)
        return 1.0;
    // A viewport narrower than its margins gives a negative ratio, which clamp() turns into 1.0.
    return clamp((viewportWidth - margins - 4) / widestPage);
}

double PrintPreviewZoom::fitPage(double viewportWidth, double viewportHeight, const QSizeF& page,
                                 double horizontalMargins, double verticalMargins) {
    if (page.width() <= 0 || page.height() <= 0)
        return 1.0;
    const double byWidth = (viewportWidth - horizontalMargins - 4) / page.width();
    const double byHeight = (viewportHeight - verticalMargins - 4) / page.height();
    return clamp(std::min(byWidth, byHeight));
}

QSizeF PrintPreviewZoom::pageSizeAt100(const QSizeF& pixels, double renderScale) {
    // Divides the render scale out again: 2480 pixels at scale 2 and 1240 at scale 1 both give
    // 793.6.
    const double factor = 96.0 / (renderScale * 150.0);
    return {pixels.width() * factor, pixels.height() * factor};
}

} // namespace nv
