#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace nv::tools {

/// Reads a ZPixmap true-colour X window dump (24 or 32 bits a pixel, either byte order) into an RGB
/// image; none, with `error` set, for anything else or a cut-off file.
[[nodiscard]] std::optional<QImage> readWindowDump(const QByteArray& bytes, QString* error = nullptr);

/// What a rectangle of the screen shows.
struct PaintedArea {
    int colours = 0;     ///< distinct colours, counted up to 256
    double inkShare = 0; ///< share of pixels that differ from the most common colour
    [[nodiscard]] bool looksDrawn() const { return colours >= 4 && inkShare >= 0.005; }
};

/// Counts what `area` (clipped to the image) shows: a window that was mapped but never drawn is one
/// flat colour (black on a bare X server); text and frames bring other colours.
[[nodiscard]] PaintedArea inspect(const QImage& image, const QRect& area);

} // namespace nv::tools
