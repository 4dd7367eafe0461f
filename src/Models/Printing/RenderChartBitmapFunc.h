#pragma once

#include <QImage>

#include <functional>
#include <optional>

namespace nv {

/// Draws one chart for a print page: a new bitmap of `width` × `height` whole pixels (or of a larger size
/// with the same proportions, which the page scales down), or none when there is no chart. Called on the
/// thread that draws the page, so it only reads its source data.
using RenderChartBitmapFunc = std::function<std::optional<QImage>(int width, int height)>;

} // namespace nv
