/*
 * Turns two optional charts into one wheel of coloured discs, spokes, circles and centred texts.
 * The painting and the label list both take their measures from geometry(), with radii as shares
 * of its wheel radius. labels() places the house numbers, then calls addBand() three times for
 * each chart present, with each band starting its houses at its own reference sign. paint() fills
 * the discs first, then draws the lines, and the texts last so that they stay on top.
 */
#include "Controls/Marriage/DualSudarshanaChakraPainter.h"

#include "Core/Painting/PlacedTextLog.h"
#include "Services/Localization/LocalizationService.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nv::ui {

namespace {

constexpr qreal pi = std::numbers::pi;

// One circle of the wheel; its radius is a share of the wheel radius, not pixels.
struct Disc {
    qreal radius;
    QColor colour;
};
// Largest first, so that each ring keeps its own colour.
const Disc discs[] = {
    {0.96, QColor(0x2A, 0x15, 0x50)}, {0.89, QColor(0x14, 0x34, 0x48)}, {0.77, QColor(0x1B, 0x3F, 0x58)},
    {0.65, QColor(0x22, 0x49, 0x64)}, {0.53, QColor(0x3D, 0x1B, 0x32)}, {0.41, QColor(0x4A, 0x21, 0x3D)},
    {0.29, QColor(0x56, 0x28, 0x47)}, {0.17, QColor(0x12, 0x1E, 0x2D)},
};

// With y pointing down, a growing angle turns clockwise on screen.
QPointF polar(QPointF centre, qreal radius, qreal angle) {
    return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

// Signs from the server are 1 to 12; anything else is folded into that range so it still lands in a house.
int reduceSign(int sign) {
    // The inner +12 is needed because % keeps the sign of a negative number: sign 0 becomes 12, 13
    // becomes 1 and -1 becomes 11.
    return ((sign - 1) % 12 + 12) % 12 + 1;
}

// Takes the first planet with this code. A chart with no planet list, or without that body, gives
// the fallback, which labels() sets to the ascendant's sign.
int signOf(const ChartDto& chart, const char* body, int fallback) {
    if (chart.planets)
        for (const PlanetPositionDto& planet : *chart.planets)
            if (planet.name && *planet.name == QLatin1String(body))
                return planet.signNumber;
    return fallback;
}

} // namespace

qreal DualSudarshanaChakraPainter::measure(std::optional<qreal> availableWidth,
                                           std::optional<qreal> availableHeight) {
    qreal side = 480;
    if (availableWidth && availableHeight)
        side = std::min(*availableWidth, *availableHeight);
    else if (availableWidth)
        side = *availableWidth;
    else if (availableHeight)
        side = *availableHeight;
    return std::max<qreal>(side, 260);
}

std::optional<DualSudarshanaChakraPainter::Geometry> DualSudarshanaChakraPainter::geometry(QSizeF size) {
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    Geometry g;
    g.centre = {size.width() / 2, size.height() / 2};
    // Leaves 4 pixels around the wheel. The limit of 60 below means that a smaller side under 128
    // gives no wheel.
    g.radius = std::min(size.width(), size.height()) / 2 - 4;
    if (g.radius < 60)
        return std::nullopt;
    // The floors keep small wheels legible: at side 260 the radius is 126 and 0.04 of it is 5.04,
    // so 7 is used; at side 480 the radius is 236 and gives 9.44.
    g.houseNumberSize = std::max<qreal>(7, 0.04 * g.radius);
    g.signSize = std::max<qreal>(6, 0.028 * g.radius);
    g.bodySize = std::max<qreal>(6, 0.032 * g.radius);
    return g;
}

qreal DualSudarshanaChakraPainter::houseAngle(int house) {
    // Each house turns 30 degrees back from the top: house 1 is at -90 degrees and house 4 at
    // -180, which points left.
    return -pi / 2 - (house - 1) * pi / 6;
}

QList<DualSudarshanaChakraPainter::Label> DualSudarshanaChakraPainter::labels(QSizeF size) const {
    QList<Label> out;
    const auto g = geometry(size);
    if (!g)
        return out;
    for (int k = 1; k <= 12; ++k) {
        const qreal radius = 0.925 * g->radius;
        out.append({Label::Kind::HouseNumber, QString::number(k), 0, k, houseAngle(k), radius, g->houseNumberSize,
                    polar(g->centre, radius, houseAngle(k))});
    }
    const auto bands = [&](const Chart& chart, int firstBand, qreal outer) {
        if (!chart)
            return;
        const int lagna = chart->ascendantSign;
        const int signs[] = {lagna, signOf(*chart, "Mo", lagna), signOf(*chart, "Su", lagna)};
        // Each band is 0.12 wide, so the boy's run from 0.89 in to 0.53 and the girl's from 0.53
        // in to 0.17. These edges must match the radii in the disc table, or texts leave their
        // rings.
        for (int i = 0; i < 3; ++i)
            addBand(out, *g, *chart, firstBand + i, signs[i], outer - 0.12 * i, outer - 0.12 * (i + 1));
    };
    bands(boy, 1, 0.89);
    bands(girl, 4, 0.53);
    return out;
}

void DualSudarshanaChakraPainter::addBand(QList<Label>& out, const Geometry& g, const ChartDto& chart, int band,
                                          int referenceSign, qreal outer, qreal inner) const {
    const int s = reduceSign(referenceSign);
    // Signs sit near the band's inner edge, at 0.24 of its width; bodies go at 0.65, so the two
    // rows stay apart.
    const qreal signRadius = (inner + 0.24 * (outer - inner)) * g.radius;
    for (int k = 1; k <= 12; ++k)
        out.append({Label::Kind::Sign, QString::number((s + k - 2) % 12 + 1), band, k, houseAngle(k), signRadius,
                    g.signSize, polar(g.centre, signRadius, houseAngle(k))});

    QList<QString> houses[12];
    if (chart.planets)
        for (const PlanetPositionDto& planet : *chart.planets) {
            // A body without a code has nothing to show.
            if (!planet.name || planet.name->isEmpty())
                continue;
            // Zero-based house counted from the reference sign: sign 2 with s = 11 gives index 3,
            // which is house 4.
            const int house = (reduceSign(planet.signNumber) - s + 12) % 12;
            houses[house].append(LocalizationService::getBodyAbbreviation(*planet.name));
        }
    // The ascendant comes from its own field and is added after the planets, so it is the last
    // body of its house in every band.
    houses[(reduceSign(chart.ascendantSign) - s + 12) % 12].append(
        LocalizationService::getBodyAbbreviation(QStringLiteral("La")));

    const qreal bodyRadius = (inner + 0.65 * (outer - inner)) * g.radius;
    for (int k = 1; k <= 12; ++k) {
        const QList<QString>& bodies = houses[k - 1];
        const int m = int(bodies.size());
        if (m == 0)
            continue;
        // Splitting the 30 degree sector by m + 1 keeps the end bodies off the spokes. One or two
        // bodies use the 0.15 cap; three use about 0.131.
        const qreal step = std::min(0.15, (pi / 6) / (m + 1));
        // Centres the row on the house angle: three bodies start one step clockwise of it and end
        // one step past it, running in the same direction as the houses.
        qreal angle = houseAngle(k) + step * (m - 1) / 2;
        for (const QString& body : bodies) {
            out.append({Label::Kind::Body, body, band, k, angle, bodyRadius, g.bodySize,
                        polar(g.centre, bodyRadius, angle)});
            angle -= step;
        }
    }
}

void DualSudarshanaChakraPainter::paint(QPainter& painter, const QRectF& area) const {
    const auto g = geometry(area.size());
    if (!g)
        return;
    const QBrush textBrush = foreground.value_or(QBrush(QColor(0xD3, 0xD3, 0xD3)));
    const QBrush lines = lineBrush.value_or(textBrush);

    painter.save();
    // labels() and geometry() work from a zero origin, so the painter is moved to the area's
    // corner.
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Disc& disc : discs) {
        painter.setBrush(disc.colour);
        painter.drawEllipse(g->centre, disc.radius * g->radius, disc.radius * g->radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(lines, 1.0));
    for (int i = 1; i <= 12; ++i) {
        // Spokes lie on the borders between houses: i = 1 gives -105 degrees, halfway between
        // house 1 at -90 and house 2 at -120.
        const qreal angle = -pi / 2 - i * pi / 6 + pi / 12;
        const QLineF spoke(polar(g->centre, 0.17 * g->radius, angle), polar(g->centre, 0.96 * g->radius, angle));
        painter.drawLine(spoke);
        PlacedTextLog::line(painter, spoke);
    }
    for (const Disc& disc : discs) {
        // The heavier circle at 0.53 parts the boy's bands from the girl's.
        painter.setPen(QPen(lines, disc.radius == 0.53 ? 2.4 : 1.3));
        painter.drawEllipse(g->centre, disc.radius * g->radius, disc.radius * g->radius);
    }

    painter.setPen(QPen(textBrush, 1));
    QFont font = painter.font();
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Normal);
    font.setStretch(QFont::Unstretched);
    for (const Label& label : labels(area.size())) {
        if (label.size <= 0)
            continue;
        // Qt needs a pixel size above 0, hence the lower bound of 1.
        font.setPixelSize(std::max(1, qRound(label.size)));
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const QSizeF textSize(metrics.horizontalAdvance(label.text), metrics.height());
        // Texts stay upright; just their centres follow the ring.
        const QRectF box(label.position - QPointF(textSize.width() / 2, textSize.height() / 2), textSize);
        painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, label.text);
        PlacedTextLog::text(painter, label.text, box, font.pixelSize());
    }
    painter.restore();
}

} // namespace nv::ui
