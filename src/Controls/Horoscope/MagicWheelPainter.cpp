/*
 * Derives the wheel's measures from a rectangle and draws the wheel with them. Positions go
 * through MagicWheelGeometry, where longitudeAt() undoes pointAt(), so a host can hit-test with
 * the measures used for drawing. Layers go from back to front: rim, ticks, spokes and glyphs, then
 * the track dots, then the disc over the middle, and last the time circle, pointer and rays. The
 * painter's state is restored at the end.
 */
#include "Controls/Horoscope/MagicWheelPainter.h"

#include "Controls/Horoscope/PaintConventions.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

// Radians in one degree: multiplying by it converts to radians, dividing converts back.
constexpr double degree = 0.017453292519943295;

} // namespace

// Fits the wheel to the shorter side, leaving a margin of 4 outside the ticks. A side of 400 gives
// a tick band of 9, a radius of 200 - 4 - 9 = 187 and an inner radius of about 25. The band
// reaches its limits at sides of about 222 and 533, and the radius never falls below 0.
MagicWheelGeometry MagicWheelGeometry::of(const QRectF& bounds) {
    MagicWheelGeometry g;
    const double side = std::min(bounds.width(), bounds.height());
    g.tickBand = std::clamp(side * 0.5 * 0.045, 5.0, 12.0);
    g.radius = std::max(0.0, side * 0.5 - 4 - g.tickBand);
    g.innerRadius = g.radius * 50 / 373;
    g.centre = bounds.center();
    return g;
}

QPointF MagicWheelGeometry::pointAt(double longitude, double r) const {
    // Screen y grows downwards, so adding the sine puts longitude 90 below the centre; 180 lies to
    // the right and 270 above.
    return {centre.x() - r * std::cos(longitude * degree), centre.y() + r * std::sin(longitude * degree)};
}

double MagicWheelGeometry::longitudeAt(QPointF point) const {
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    // The negated dx mirrors the cosine term of pointAt(). atan2 answers between -180 and 180, so
    // a point straight above the centre comes out as -90 and is turned into 270.
    double longitude = std::atan2(dy, -dx) / degree;
    if (longitude < 0)
        longitude += 360;
    return longitude;
}

double MagicWheelGeometry::distanceTo(QPointF point) const {
    return std::hypot(point.x() - centre.x(), point.y() - centre.y());
}

double MagicWheelGeometry::glyphSize() const {
    // The limits take over below a radius of 91 and above 416.
    return std::clamp(radius / 6.5, 14.0, 64.0);
}

QList<double> MagicWheelPainter::rayLongitudes(const MagicWheelDrawing& drawing) {
    QList<double> offsets;
    if (drawing.showTrines)
        offsets << 120 << 240;
    if (drawing.showSquares)
        offsets << 90 << 180 << 270;
    if (drawing.showSextiles)
        offsets << 60 << 300;
    QList<double> longitudes;
    for (double offset : offsets) {
        // The pointer may hold any number of turns, so the sum is wrapped: 300 + 120 becomes 60.
        // fmod keeps the sign, so -200 + 120 gives -80, which the next step lifts to 280.
        double l = std::fmod(drawing.pointerDegree + offset, 360.0);
        if (l < 0)
            l += 360;
        longitudes << l;
    }
    return longitudes;
}

QBrush MagicWheelPainter::trackBrush(const MagicWheelDrawing& drawing, int bodyIndex) {
    // A negative index names no brush either: it is drawn in the ink rather than read out of range.
    if (drawing.trackBrushes && bodyIndex >= 0 && bodyIndex < drawing.trackBrushes->size())
        return drawing.trackBrushes->at(bodyIndex);
    return drawing.ink;
}

QString MagicWheelPainter::glyphFamily() {
    // Searched once, on the first call, and kept for the rest of the run. The order of the names
    // is the order of preference; with none installed the result is empty.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name :
             {"Apple Symbols", "Segoe UI Symbol", "DejaVu Sans", "Noto Sans Symbols", "Noto Sans Symbols2"}) {
            const QString candidate = QString::fromLatin1(name);
            if (installed.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
        return QString();
    }();
    return family;
}

void MagicWheelPainter::paint(QPainter& painter, const QRectF& bounds, const MagicWheelDrawing& d) {
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    // The transparent fill would change no pixel; the control takes pointer input over its whole rectangle
    // by itself.
    const MagicWheelGeometry g = MagicWheelGeometry::of(bounds);
    const double R = g.radius;
    const double r0 = g.innerRadius;
    // With the smallest tick band this leaves out wheels in a side under 98. Returning before
    // save() keeps the painter's state stack balanced.
    if (R < 40)
        return;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(PaintConventions::flatPen(d.ink, 1));
    painter.drawEllipse(g.centre, R, R);

    QList<QLineF> major;
    QList<QLineF> minor;
    major.reserve(72);
    minor.reserve(288);
    for (int i = 0; i < 360; ++i) {
        const double T = g.tickBand;
        // Tested from the coarsest step down, because a multiple of 30 is also one of 10 and 5.
        // With a band of 9, degree 30 gets 9, degree 10 gets 6.75, degree 5 gets 4.5 and degree 1
        // gets 2.52.
        const double length = i % 30 == 0 ? T : i % 10 == 0 ? 0.75 * T : i % 5 == 0 ? 0.5 * T : 0.28 * T;
        (i % 5 == 0 ? major : minor).append(QLineF(g.pointAt(i, R), g.pointAt(i, R + length)));
    }
    painter.drawLines(major);
    painter.setPen(PaintConventions::flatPen(d.ink, 0.6));
    painter.drawLines(minor);

    QList<QLineF> spokes;
    for (int s = 0; s < 12; ++s)
        spokes.append(QLineF(g.centre, g.pointAt(30.0 * s, R)));
    painter.drawLines(spokes);

    {
        painter.save();
        // Multiplies the opacity already in force, so a caller's own fading still counts. The
        // inner save and restore confine it to the glyphs.
        painter.setOpacity(painter.opacity() * 0.16);
        QFont font(glyphFamily());
        font.setStyle(QFont::StyleNormal);
        font.setWeight(QFont::Normal);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(g.glyphSize()))));
        painter.setFont(font);
        painter.setPen(QPen(d.ink, 0));
        const QFontMetricsF metrics(font);
        // The twelve signs follow one another in Unicode from U+2648, Aries. Each glyph sits in
        // the middle of its sector, the first at 15 degrees and the last at 345.
        for (int j = 0; j < 12; ++j)
            PaintConventions::drawCentredText(painter, metrics, QString(QChar(0x2648 + j)),
                                              g.pointAt(30.0 * j + 15, g.glyphRadius()));
        painter.restore();
    }

    if (d.tracks) {
        // Without a pen each dot is exactly the 1.8 wide square centred on its sample.
        painter.setPen(Qt::NoPen);
        QList<QRectF> dots;
        for (const MagicWheelTrack& track : *d.tracks) {
            if (!track.points || track.points->isEmpty())
                continue;
            dots.clear();
            dots.reserve(track.points->size());
            for (const MagicWheelSample& sample : *track.points) {
                const QPointF at = g.pointAt(sample.longitude, g.radiusOf(sample.progress));
                dots.append(QRectF(at.x() - 0.9, at.y() - 0.9, 1.8, 1.8));
            }
            painter.setBrush(trackBrush(d, track.bodyIndex));
            painter.drawRects(dots);
        }
    }

    painter.setPen(Qt::NoPen);
    // Drawn after the spokes and tracks so that it lies over their inner ends, and before the
    // pointer so that the hand stays visible on it.
    painter.setBrush(d.disc);
    painter.drawEllipse(g.centre, r0, r0);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(PaintConventions::flatPen(d.accent, 1.5));
    // Clamping keeps the circle between disc and rim whatever the host has set; 0.5 lands halfway
    // between the two radii.
    const double time = g.radiusOf(std::clamp(d.timeProgress, 0.0, 1.0));
    painter.drawEllipse(g.centre, time, time);
    painter.drawLine(QLineF(g.centre, g.pointAt(d.pointerDegree, R)));
    painter.setPen(PaintConventions::flatPen(d.accent, 4));
    // A thicker stroke along the same line, ending at the disc's edge, forms the hand.
    painter.drawLine(QLineF(g.centre, g.pointAt(d.pointerDegree, r0)));

    QPen ray = PaintConventions::flatPen(d.accent, 1);
    ray.setDashPattern(PaintConventions::rayDash());
    ray.setDashOffset(0);
    painter.setPen(ray);
    for (double longitude : rayLongitudes(d))
        painter.drawLine(QLineF(g.centre, g.pointAt(longitude, R)));

    painter.restore();
}

} // namespace nv::ui
