#pragma once

#include <QImage>
#include <QPicture>
#include <QRectF>

#include <variant>

namespace nv {

/// A chart on a print page: a recorded vector picture, or a bitmap standing for a rectangle of page units.
/// A bitmap stays a bitmap: recorded into a picture, Qt would store it as PNG and decode it again on every
/// play, which costs more than drawing the chart did.
class PrintArt {
public:
    PrintArt() = default;
    // Implicit: most print art is a recorded picture. Its bounds are read here, on the one thread that
    // makes the art: without bounds set, Qt reads them by parsing the picture through one read position
    // that all its copies share, and bands drawing the art at once spoiled each other's reading.
    PrintArt(QPicture picture)
        : m_art(std::move(picture))
        , m_bounds(std::get<QPicture>(m_art).boundingRect()) {}

    /// A bitmap covering (0, 0, its width / scale, its height / scale).
    [[nodiscard]] static PrintArt fromBitmap(QImage bitmap, double scale) {
        PrintArt art;
        art.m_bounds = QRectF(0, 0, bitmap.width() / scale, bitmap.height() / scale);
        art.m_art = std::move(bitmap);
        return art;
    }

    /// The rectangle the art covers, in its own units; empty when there is nothing to draw.
    [[nodiscard]] QRectF bounds() const { return m_bounds; }
    /// The recorded picture; none for a bitmap.
    [[nodiscard]] const QPicture* picture() const { return std::get_if<QPicture>(&m_art); }
    /// The bitmap; none for a recorded picture.
    [[nodiscard]] const QImage* bitmap() const { return std::get_if<QImage>(&m_art); }

private:
    std::variant<QPicture, QImage> m_art;
    QRectF m_bounds;
};

} // namespace nv
