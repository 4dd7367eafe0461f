#pragma once

#include "Models/Transit/MagicWheelTrack.h"

#include <QBrush>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace nv::ui {

/// The measures of the magic wheel in a rectangle: the tick band, the rim (time fraction 1) and the disc
/// (time fraction 0). Longitude 0 lies left of the centre and longitudes run counter-clockwise.
struct MagicWheelGeometry {
    double tickBand = 0;
    double radius = 0;
    double innerRadius = 0;
    QPointF centre;

    [[nodiscard]] static MagicWheelGeometry of(const QRectF& bounds);

    [[nodiscard]] QPointF pointAt(double longitude, double r) const;
    /// In [0, 360).
    [[nodiscard]] double longitudeAt(QPointF point) const;
    [[nodiscard]] double distanceTo(QPointF point) const;
    [[nodiscard]] double radiusOf(double fraction) const {
        return innerRadius + (radius - innerRadius) * fraction;
    }
    [[nodiscard]] double glyphSize() const;
    [[nodiscard]] double glyphRadius() const { return radius * 2 / 3; }
};

/// What one magic wheel draw needs, with its brushes resolved by the host.
struct MagicWheelDrawing {
    std::optional<QList<MagicWheelTrack>> tracks;
    std::optional<QList<QBrush>> trackBrushes;
    double timeProgress = 0;
    double pointerDegree = 0;
    bool showTrines = false;
    bool showSquares = false;
    bool showSextiles = false;
    QBrush ink = QColor(0x80, 0x80, 0x80);
    QBrush accent = QColor(0x80, 0x80, 0x80);
    QBrush disc = QColor(0x80, 0x80, 0x80);
};

/// Draws the magic wheel onto any paint device: a zodiac dial with ticks and faint sign glyphs, the bodies'
/// tracks as dots (angle the longitude, distance the elapsed fraction of the span), the time circle, the
/// pointer with its hand and the dashed aspect rays.
class MagicWheelPainter {
public:
    static void paint(QPainter& painter, const QRectF& bounds, const MagicWheelDrawing& drawing);

    /// The longitudes of the aspect rays in drawing order (trines, squares, sextiles), within [0, 360).
    [[nodiscard]] static QList<double> rayLongitudes(const MagicWheelDrawing& drawing);
    /// The brush of a track: its body's entry of the track brushes, else the ink.
    [[nodiscard]] static QBrush trackBrush(const MagicWheelDrawing& drawing, int bodyIndex);
    /// The first installed family of the sign glyphs' list.
    [[nodiscard]] static QString glyphFamily();
};

} // namespace nv::ui
