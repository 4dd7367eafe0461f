#pragma once

#include <QList>
#include <QSizeF>

namespace nv {

/// The print preview's zoom arithmetic: levels, steps, fits and the scale its page rasters are drawn at.
class PrintPreviewZoom {
public:
    static constexpr double minimum = 0.25;
    static constexpr double maximum = 4.0;
    /// The A4 preview raster at render scale 1 (150 dots an inch).
    static constexpr double rasterWidth = 1240;
    static constexpr double rasterHeight = 1754;
    /// The page rasters of all pages together stay within this many bytes.
    static constexpr double rasterBudget = 268435456;

    /// 0.25 … 4, ascending.
    [[nodiscard]] static const QList<double>& levels();
    [[nodiscard]] static double clamp(double zoom);
    /// Scale of the rasters for `pages` pages at `zoom` on a screen of `scaling` (1 when not above 0):
    /// in steps of 0.5, within 1 … 3 and the raster budget.
    [[nodiscard]] static double desiredRenderScale(double zoom, double scaling, int pages);
    /// The next level above (`in`) or below the zoom; the ends hold.
    [[nodiscard]] static double step(double zoom, bool in);
    /// Ctrl+wheel: × 1.1 up, ÷ 1.1 down, within the limits.
    [[nodiscard]] static double wheel(double zoom, bool up);
    /// The zoom that fits the widest page into a viewport with the pages panel's margins.
    [[nodiscard]] static double fitWidth(double viewportWidth, double widestPage, double margins);
    [[nodiscard]] static double fitPage(double viewportWidth, double viewportHeight, const QSizeF& page,
                                        double horizontalMargins, double verticalMargins);
    /// A raster of `pixels` drawn at `renderScale`, in device-independent units at 100 %.
    [[nodiscard]] static QSizeF pageSizeAt100(const QSizeF& pixels, double renderScale);
};

} // namespace nv
