#pragma once

#include "Controls/Horoscope/ChartText.h"
#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/PlanetPositionDto.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;
class QPaintDevice;

namespace nv::ui {

/// Everything one house chart drawing needs, brushes resolved by its host (the fallback colours included).
struct HouseChartDrawing {
    std::optional<QList<HouseCuspDto>> houseCusps;
    std::optional<QList<PlanetPositionDto>> planets;
    QBrush foreground = Qt::black;
    /// Every outline; none means the foreground.
    std::optional<QBrush> ringBorder;
    QBrush nakshatraRing = QColor(0x2A, 0x15, 0x50);
    QBrush rasiRing = QColor(0x15, 0x3B, 0x1F);
    QBrush houseOddFill = QColor(0x1F, 0x2F, 0x45);
    QBrush houseEvenFill = QColor(0x19, 0x27, 0x38);
    QBrush centerFill = QColor(0x12, 0x1E, 0x2D);
    QBrush selectedPlanet = QColor(0x7D, 0xD3, 0xDC);
    std::optional<QString> selectedPlanetName;
    QString centerTitleKey = QStringLiteral("NvString.HouseChart.Title");
    /// The Latin face (Sinhala follows AppFonts::families); empty means the painter's font.
    QString fontFamily;
    /// The theme's text size as it is; the drawing clamps it.
    double fontScale = 1.0;
    /// On screen no text is drawn smaller than this (the theme's smallest text size); 0 leaves the sizes
    /// as the chart's radius makes them, as in a printed picture.
    double minTextSize = 0;
};

/// The radius and text sizes of a house chart drawn into given bounds.
struct HouseChartMetrics {
    QPointF centre;
    double radius = 0;
    double nakshatraNameSize = 0;
    double signNameSize = 0;
    double houseNumberSize = 0;
    double bodySize = 0;
    double centerTitleSize = 0;
    /// Half the side of a body's hit square.
    double hitHalf = 0;
};

/// A body as the house chart places it.
struct HouseChartBody {
    QString name;
    QString label;
    /// Drawn in the selected brush and size.
    bool selected = false;
    double radius = 0;
    double screenAngle = 0;
    QPointF point;
};

/// A drawn body as the pointer sees it.
struct BodyHitRegion {
    QString name;
    QRectF rect;

    bool operator==(const BodyHitRegion&) const = default;
};

/// Draws the circular house chart (nakshatra and sign rings, house sectors cut at the cusps, bodies at
/// their own longitudes, house numbers and a centre title) with house 1 starting at the top and longitudes
/// running clockwise, onto any paint device.
class HouseChartPainter {
public:
    /// The side of the square the control asks for; none means unbounded.
    [[nodiscard]] static double measure(std::optional<double> width, std::optional<double> height);

    [[nodiscard]] static HouseChartMetrics metrics(const QRectF& bounds, double fontScale,
                                                   double minTextSize = 0);
    /// The smallest side at which every name of the two rings fits its cell (on one line or two) and the
    /// centre title its disc, no text smaller than the drawing's smallest text size; a host lays the chart
    /// out no smaller. Texts are measured in `fallback` when the drawing names no family, on `device`.
    [[nodiscard]] static double readableSide(const HouseChartDrawing& drawing, const QFont& fallback,
                                             const QPaintDevice* device);
    /// The start of the first house numbered 1, else 0.
    [[nodiscard]] static double referenceLongitude(const std::optional<QList<HouseCuspDto>>& cusps);
    /// Degrees clockwise from three o'clock (y down): the reference longitude is straight up.
    [[nodiscard]] static double screenAngle(double longitude, double reference);
    /// Index into `cusps` of the house holding `longitude`: the first whose range holds it, a range that
    /// crosses 0 included; the first cusp when none does.
    [[nodiscard]] static qsizetype houseIndexOf(const QList<HouseCuspDto>& cusps, double longitude);
    /// The bodies in drawing order: house by house in cusp order, each house's bodies in their own order.
    /// Within a house the bodies take the outer and inner lane by turns in the order of their longitudes,
    /// so neighbours never share a lane; a label that would cover a cusp or sign line or a label of its house
    /// placed before it moves to the nearest angle in its house where it is clear (when there is none, on
    /// clockwise until it clears its lane's previous one). Labels are measured in `base` on `device`.
    [[nodiscard]] static QList<HouseChartBody> placeBodies(const HouseChartDrawing& drawing,
                                                           const HouseChartMetrics& metrics,
                                                           const QFont& base, const QPaintDevice* device);

    /// The text split where a curved label may turn between characters: a combining mark, a zero-width
    /// (non-)joiner and whatever follows a joiner or the Sinhala al-lakuna stay with the character before.
    [[nodiscard]] static QStringList clusters(const QString& text);
    /// Text along the circle of `radius` around `centre`, centred on `angle` (degrees, clockwise from three
    /// o'clock), reading left to right in both halves; each cluster is shaped whole.
    static void drawCurvedLabel(QPainter& painter, const QString& text, const QFont& font,
                                const QBrush& brush, QPointF centre, double radius, double angle);

    /// Draws the chart and returns the bodies' hit regions in drawing order.
    static QList<BodyHitRegion> paint(QPainter& painter, const QRectF& bounds,
                                      const HouseChartDrawing& drawing);
};

} // namespace nv::ui
