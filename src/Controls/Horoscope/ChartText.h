#pragma once

#include <QBrush>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace nv::ui {

/// Measured text of the square and circular chart drawings, laid out at fractional pixel sizes the way
/// their sizes are given: an extent whose top-left corner is where the text is placed.
class ChartText {
public:
    struct Extent {
        double width = 0;
        double height = 0;
        double ascent = 0;
    };

    /// The drawing's face: `family` as its Latin face with the Sinhala faces after it, or the painter's
    /// font when no family is given.
    /// A control's font family: its own when set, else the theme's Latin face.
    [[nodiscard]] static QString familyOrTheme(const QString& family);
    [[nodiscard]] static QFont baseFont(const QString& family, const QPainter& painter);
    /// `base` at `pixels` device-independent pixels and `weight`, as the device lays it out.
    [[nodiscard]] static QFont sized(QFont base, double pixels, int weight, const QPaintDevice* device);
    /// Width, height and ascent of one line; Sinhala text takes the taller box of the Sinhala face it is
    /// drawn in.
    [[nodiscard]] static Extent measure(const QFont& font, const QString& text, const QPaintDevice* device);
    /// Draws `text` with the top-left corner of its measured extent at `topLeft`.
    static void draw(QPainter& painter, const QFont& font, const QBrush& brush, QPointF topLeft,
                     const QString& text, const Extent& extent);
};

} // namespace nv::ui
