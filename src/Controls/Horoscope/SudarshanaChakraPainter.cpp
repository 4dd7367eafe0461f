#include "Controls/Horoscope/SudarshanaChakraPainter.h"

#include "Controls/Horoscope/PaintConventions.h"
#include "Core/Painting/PlacedTextLog.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace nv::ui {

namespace {

using Ring = SudarshanaChakraLayout::Ring;
constexpr double pi = std::numbers::pi;

// Radii in forty-fifths of R.
constexpr double outerDisc = 42.5;
constexpr double houseNumbers = 41.2;
constexpr double centreDisc = 13;
struct RingRadii {
    Ring ring;
    double edge;
    double bodies;
    double signs;
};
constexpr std::array<RingRadii, 3> rings{
    {{Ring::Lagna, 39, 35.5, 33}, {Ring::Moon, 32, 27.5, 24}, {Ring::Sun, 23, 18, 14}}};

int mod12(int value) {
    return ((value % 12) + 12) % 12;
}

QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

// The sign of the first body of this code, else the ascendant's.
int signOf(const ChartDto& chart, QStringView code) {
    if (chart.planets)
        for (const PlanetPositionDto& p : *chart.planets)
            if (p.name && *p.name == code)
                return p.signNumber;
    return chart.ascendantSign;
}

// The face a label is drawn in: the drawing's Latin face at weight 400, Sinhala through AppFonts.
QFont baseFace(const SudarshanaChakraDrawing& d) {
    QFont base = d.fontFamily.isEmpty() ? AppFonts::font(QGuiApplication::font().family())
                                        : AppFonts::font(d.fontFamily);
    base.setStyle(QFont::StyleNormal);
    base.setWeight(QFont::Normal);
    return base;
}

QFont faceFor(const QFont& base, const QString& text, double size) {
    QFont font = AppFonts::forText(base, text);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    return font;
}

/// The box each label is drawn in (its advance by its line height), one set of metrics per size and script.
/// Each text is measured once: the search for the readable side lays the same labels out at every side.
class Measurer {
public:
    explicit Measurer(QFont base) : m_base(std::move(base)) {}

    QSizeF operator()(const QString& text, double size) {
        const bool sinhala = AppFonts::hasSinhala(text);
        const int key = static_cast<int>(std::lround(size)) * 2 + (sinhala ? 1 : 0);
        auto found = m_faces.find(key);
        if (found == m_faces.end())
            found = m_faces.emplace(key, Face{QFontMetricsF(faceFor(m_base, text, size)), {}}).first;
        Face& face = found->second;
        const auto box = face.boxes.constFind(text);
        if (box != face.boxes.cend())
            return *box;
        return *face.boxes.insert(text, QSizeF(face.metrics.horizontalAdvance(text), face.metrics.height()));
    }

private:
    struct Face {
        QFontMetricsF metrics;
        QHash<QString, QSizeF> boxes;
    };
    QFont m_base;
    std::map<int, Face> m_faces;
};

// How far a box reaches along the radius and across it at `angle`.
double radialReach(QSizeF box, double angle) {
    return std::abs(box.width() * std::cos(angle)) + std::abs(box.height() * std::sin(angle));
}
double tangentialReach(QSizeF box, double angle) {
    return std::abs(box.width() * std::sin(angle)) + std::abs(box.height() * std::cos(angle));
}

QRectF boxOf(const SudarshanaChakraLayout::Label& l) {
    return {l.at - QPointF(l.box.width() / 2, l.box.height() / 2), l.box};
}

// The nearest and farthest distance of a box from the centre.
double nearestTo(const QRectF& r, QPointF c) {
    const double x = std::clamp(c.x(), r.left(), r.right());
    const double y = std::clamp(c.y(), r.top(), r.bottom());
    return std::hypot(x - c.x(), y - c.y());
}
double farthestFrom(const QRectF& r, QPointF c) {
    return std::max({std::hypot(r.left() - c.x(), r.top() - c.y()), std::hypot(r.right() - c.x(), r.top() - c.y()),
                     std::hypot(r.left() - c.x(), r.bottom() - c.y()),
                     std::hypot(r.right() - c.x(), r.bottom() - c.y())});
}

bool crosses(const QLineF& line, const QRectF& r) {
    if (r.contains(line.p1()) || r.contains(line.p2()))
        return true;
    const std::array<QLineF, 4> sides{QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                      QLineF(r.bottomRight(), r.bottomLeft()),
                                      QLineF(r.bottomLeft(), r.topLeft())};
    return std::any_of(sides.begin(), sides.end(), [&line](const QLineF& side) {
        return line.intersects(side, nullptr) == QLineF::BoundedIntersection;
    });
}

double spokeAngle(int i) {
    return -pi / 2 - i * pi / 6 + pi / 12;
}

// Room kept between a label and its neighbour, a line or a ring's edge.
constexpr double clearance = 2;

// Whether every measured label stays clear of the others, the spokes and the edges of its ring.
bool readsWhole(const SudarshanaChakraLayout& l, const QRectF& bounds) {
    const QPointF c = l.centre;
    const auto bandOf = [&l](Ring ring) -> std::pair<double, double> {
        switch (ring) {
        case Ring::Houses: return {l.discRadii[1], l.radius};
        case Ring::Lagna: return {l.discRadii[2], l.discRadii[1]};
        case Ring::Moon: return {l.discRadii[3], l.discRadii[2]};
        case Ring::Sun: return {l.discRadii[4], l.discRadii[3]};
        }
        return {0, l.radius};
    };
    QList<QRectF> boxes;
    for (const SudarshanaChakraLayout::Label& label : l.labels) {
        // The finder's reading: a pixel less on each side of the ink box.
        const QRectF box = boxOf(label).adjusted(1, 1, -1, -1);
        const auto [inner, outer] = bandOf(label.ring);
        if (!bounds.contains(boxOf(label)) || nearestTo(box, c) < inner || farthestFrom(box, c) > outer)
            return false;
        for (int i = 1; i <= 12; ++i) {
            const QPointF direction(std::cos(spokeAngle(i)), std::sin(spokeAngle(i)));
            if (crosses(QLineF(c + direction * l.discRadii[4], c + direction * l.discRadii[0]), box))
                return false;
        }
        for (const QRectF& other : boxes) {
            const QRectF both = box.intersected(other);
            if (both.width() > 0.5 && both.height() > 0.5)
                return false;
        }
        boxes.append(box);
    }
    return true;
}

} // namespace


QList<SudarshanaChakraLayout::Label> SudarshanaChakraLayout::labelsOf(Ring ring, bool bodies) const {
    QList<Label> out;
    for (const Label& l : labels)
        if (l.ring == ring && l.isBody == bodies)
            out.append(l);
    return out;
}

double SudarshanaChakraPainter::sectorAngle(int sector) {
    return -pi / 2 - (sector - 0.5) * pi / 6 + pi / 12;
}

QString SudarshanaChakraPainter::bodyLabel(const QString& code) {
    static const QStringList codes{QStringLiteral("Su"), QStringLiteral("Mo"), QStringLiteral("Ma"),
                                   QStringLiteral("Me"), QStringLiteral("Ju"), QStringLiteral("Ve"),
                                   QStringLiteral("Sa"), QStringLiteral("Ra"), QStringLiteral("Ke"),
                                   QStringLiteral("La")};
    return codes.contains(code) ? LocalizationService::getBodyAbbreviation(code) : code;
}

namespace {

// `measure` is set for a drawing with a smallest text size.
std::optional<SudarshanaChakraLayout> chakraLayout(const QRectF& bounds, const SudarshanaChakraDrawing& d,
                                                   std::optional<Measurer>& measure) {
    const auto sectorAngle = &SudarshanaChakraPainter::sectorAngle;
    const auto bodyLabel = &SudarshanaChakraPainter::bodyLabel;
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return std::nullopt;
    const double R = std::min(bounds.width(), bounds.height()) * 0.5 - 4;
    if (R < 40)
        return std::nullopt;

    SudarshanaChakraLayout l;
    l.radius = R;
    l.centre = bounds.center();
    const double unit = R / 45;
    l.discRadii = {outerDisc * unit, rings[0].edge * unit, rings[1].edge * unit, rings[2].edge * unit,
                   centreDisc * unit};
    l.houseNumberSize = std::max(7.0, std::min(0.055 * R, 0.65 * (outerDisc / 45 - rings[0].edge / 45) * R));
    l.signNumberSize = std::max(5.0, 0.04 * R);
    l.bodySize = std::max(5.0, 0.045 * R);
    const double least = d.minTextSize;
    const bool measured = least > 0;
    // On screen every text is set at the smallest text size whatever the wheel's size: text growing with
    // the wheel would crowd a full sector at any size, so the wheel grows instead.
    if (measured)
        for (double* size : {&l.houseNumberSize, &l.signNumberSize, &l.bodySize})
            *size = least;

    const auto at = [&](double r, double angle) {
        return QPointF(l.centre.x() + r * std::cos(angle), l.centre.y() + r * std::sin(angle));
    };
    const auto place = [&](Ring ring, int sector, const QString& text, double angle, double r, double size,
                           bool body) {
        const QSizeF box = measured ? (*measure)(text, size) : QSizeF();
        l.labels.append({ring, sector, text, angle, at(r, angle), size, body, box});
    };

    for (int k = 1; k <= 12; ++k) {
        const QString number = QString::number(k);
        double r = houseNumbers * unit;
        // A measured number keeps clear of the Lagna ring below it.
        if (measured)
            r = std::max(r, l.discRadii[1] + radialReach((*measure)(number, l.houseNumberSize), sectorAngle(k)) / 2 +
                                clearance);
        place(Ring::Houses, k, number, sectorAngle(k), r, l.houseNumberSize, false);
    }
    if (!d.chart)
        return l;

    const ChartDto& chart = *d.chart;
    const std::array<int, 3> starts{chart.ascendantSign, signOf(chart, u"Mo"), signOf(chart, u"Su")};
    l.startSigns = starts;
    // The inner edge of each ring: the next ring's outer edge, the centre disc for the Sun ring.
    const std::array<double, 3> innerEdges{l.discRadii[2], l.discRadii[3], l.discRadii[4]};

    for (std::size_t r = 0; r < rings.size(); ++r)
        for (int k = 1; k <= 12; ++k) {
            const QString number = QString::number(mod12(starts[r] + k - 2) + 1);
            double radius = rings[r].signs * unit;
            if (measured)
                radius = std::max(radius, innerEdges[r] +
                                              radialReach((*measure)(number, l.signNumberSize), sectorAngle(k)) / 2 +
                                              clearance);
            place(rings[r].ring, k, number, sectorAngle(k), radius, l.signNumberSize, false);
        }

    struct Entry {
        QString label;
        int sign;
    };
    QList<Entry> entries;
    if (chart.planets)
        for (const PlanetPositionDto& p : *chart.planets)
            entries.append({bodyLabel(p.name.value_or(QString())), p.signNumber});
    entries.append({bodyLabel(QStringLiteral("La")), chart.ascendantSign});

    for (std::size_t r = 0; r < rings.size(); ++r) {
        std::array<QList<QString>, 12> sectors;
        for (const Entry& e : entries)
            sectors[mod12(e.sign - starts[r])].append(e.label);
        for (int k = 1; k <= 12; ++k) {
            const QList<QString>& group = sectors[k - 1];
            if (group.isEmpty())
                continue;
            if (!measured) {
                const auto n = static_cast<double>(group.size());
                const double step = std::min((pi / 6) / (n + 1), 0.18);
                double angle = sectorAngle(k) + step * (n - 1) / 2;
                for (const QString& label : group) {
                    place(rings[r].ring, k, label, angle, rings[r].bodies * unit, l.bodySize, true);
                    angle -= step;
                }
                continue;
            }
            // Measured bodies spread along the ring as far as the sector lets them stand apart; the rest go
            // in further rows towards the centre, the first bodies in the outer row.
            const double phi = sectorAngle(k);
            QSizeF widest(0, 0);
            for (const QString& label : group)
                widest = widest.expandedTo((*measure)(label, l.bodySize));
            // An upright box turns against the ring across its sector: its reach is taken at the widest.
            double across = 0;
            double along = 0;
            for (double a : {phi - pi / 12, phi, phi + pi / 12}) {
                across = std::max(across, tangentialReach(widest, a));
                along = std::max(along, radialReach(widest, a));
            }
            // How far from the sector's middle a box's centre may turn and still clear the spokes; its
            // inner corners, nearer the centre, come closest to them.
            const auto halfSpread = [&](double radius) {
                const double inner = std::max(radius - along / 2, 1.0);
                return pi / 12 - std::asin(std::min(1.0, (across / 2 + clearance) / inner));
            };
            // Neighbours on an arc stand less far apart across the page than along the ring.
            const auto minimumStep = [&](double radius) { return (across + clearance) / (radius * 0.95); };
            const auto capacity = [&](double radius) {
                const double room = 2 * halfSpread(radius);
                return room <= 0 ? 1 : static_cast<int>(room / minimumStep(radius)) + 1;
            };
            // The outer row's outer corners stay inside the ring's edge.
            const double edge = rings[r].edge * unit - clearance;
            const double outermost =
                std::sqrt(std::max(0.0, edge * edge - across * across / 4)) - along / 2;
            // A lone row keeps the ring's body radius where it fits; a full sector starts at the edge.
            const bool crowded = capacity(rings[r].bodies * unit) < group.size();
            QList<double> radii{crowded ? outermost : std::min(rings[r].bodies * unit, outermost)};
            QList<int> room{capacity(radii.last())};
            int held = room.last();
            // Further rows stay above the sector's sign number.
            const SudarshanaChakraLayout::Label& sign = l.labels[12 + static_cast<qsizetype>(r) * 12 + (k - 1)];
            const double lowest = QLineF(l.centre, sign.at).length() + radialReach(sign.box, phi) / 2 + clearance;
            while (held < group.size() && radii.last() - 1.5 * along - clearance >= lowest) {
                radii.append(radii.last() - along - clearance);
                room.append(capacity(radii.last()));
                held += room.last();
            }
            qsizetype next = 0;
            for (qsizetype row = 0; row < radii.size() && next < group.size(); ++row) {
                const qsizetype rowsLeft = radii.size() - row;
                const qsizetype remaining = group.size() - next;
                const qsizetype m = row + 1 == radii.size()
                                        ? remaining
                                        : std::min<qsizetype>(room[row], (remaining + rowsLeft - 1) / rowsLeft);
                const double radius = radii[row];
                double step = std::min((pi / 6) / (static_cast<double>(m) + 1), 0.18);
                if (m > 1)
                    step = std::min(step, 2 * halfSpread(radius) / static_cast<double>(m - 1));
                step = std::max(step, minimumStep(radius));
                double angle = phi + step * static_cast<double>(m - 1) / 2;
                for (qsizetype j = 0; j < m; ++j, angle -= step)
                    place(rings[r].ring, k, group[next + j], angle, radius, l.bodySize, true);
                next += m;
            }
        }
    }
    if (measured)
        l.readsWhole = readsWhole(l, bounds);
    return l;
}

} // namespace

std::optional<SudarshanaChakraLayout> SudarshanaChakraPainter::layout(const QRectF& bounds,
                                                                      const SudarshanaChakraDrawing& d) {
    std::optional<Measurer> measure;
    if (d.minTextSize > 0)
        measure.emplace(baseFace(d));
    return chakraLayout(bounds, d, measure);
}

int SudarshanaChakraPainter::readableSide(const SudarshanaChakraDrawing& d) {
    constexpr int least = 200;
    constexpr int most = 2400;
    std::optional<Measurer> measure;
    if (d.minTextSize > 0)
        measure.emplace(baseFace(d));
    for (int side = least; side < most; side += 8) {
        const auto l = chakraLayout(QRectF(0, 0, side, side), d, measure);
        if (l && l->readsWhole)
            return side;
    }
    return most;
}

void SudarshanaChakraPainter::paint(QPainter& painter, const QRectF& bounds,
                                    const SudarshanaChakraDrawing& d) {
    const std::optional<SudarshanaChakraLayout> l = layout(bounds, d);
    if (!l)
        return;
    const QPointF c = l->centre;
    const double R = l->radius;
    const double unit = R / 45;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    painter.setPen(Qt::NoPen);
    const std::array<const QBrush*, 5> fills{&d.outerRing, &d.lagnaRing, &d.moonRing, &d.sunRing,
                                             &d.centreFill};
    for (std::size_t i = 0; i < fills.size(); ++i) {
        painter.setBrush(*fills[i]);
        painter.drawEllipse(c, l->discRadii[i], l->discRadii[i]);
    }
    painter.setBrush(Qt::NoBrush);

    const QPen thin = PaintConventions::flatPen(d.line, 1);
    painter.setPen(thin);
    for (int i = 1; i <= 12; ++i) {
        const QPointF direction(std::cos(spokeAngle(i)), std::sin(spokeAngle(i)));
        painter.drawLine(c + direction * l->discRadii[4], c + direction * l->discRadii[0]);
        PlacedTextLog::line(painter, QLineF(c + direction * l->discRadii[4], c + direction * l->discRadii[0]));
    }

    // A ring circle is 1.5 wide: drawn as two touching circles 0.75 wide, which Qt's raster engine strokes
    // on its fast path for thin pens, where one wide circle goes through its general stroker at five times
    // the cost.
    painter.setPen(PaintConventions::flatPen(d.line, 0.75));
    for (double r : l->discRadii)
        for (double half : {-0.375, 0.375})
            painter.drawEllipse(c, r + half, r + half);
    painter.setPen(thin);
    painter.drawEllipse(c, R, R);

    painter.setPen(PaintConventions::flatPen(withAlpha(d.tint, 45), 0.75));
    for (std::size_t i = 1; i < l->discRadii.size(); ++i)
        painter.drawEllipse(c, l->discRadii[i] - 2, l->discRadii[i] - 2);
    for (int m = 1; m <= 3; ++m) {
        const double r = centreDisc * unit * m * 0.25;
        painter.setPen(PaintConventions::flatPen(withAlpha(d.tint, 10 * m + 12), 0.5));
        painter.drawEllipse(c, r, r);
    }

    const QFont base = baseFace(d);
    painter.setPen(QPen(d.text, 0));
    // Three sizes in all: each font and its metrics are made once per draw.
    int fontPixels = 0;
    bool fontSinhala = false;
    std::optional<QFontMetricsF> metrics;
    for (const SudarshanaChakraLayout::Label& label : l->labels) {
        if (label.size <= 0 || label.text.isEmpty())
            continue;
        const int pixels = std::max(1, static_cast<int>(std::lround(label.size)));
        const bool sinhala = AppFonts::hasSinhala(label.text);
        if (!metrics || pixels != fontPixels || sinhala != fontSinhala) {
            const QFont font = faceFor(base, label.text, label.size);
            painter.setFont(font);
            metrics.emplace(font);
            fontPixels = pixels;
            fontSinhala = sinhala;
        }
        PaintConventions::drawCentredText(painter, *metrics, label.text, label.at);
    }
    painter.restore();
}

} // namespace nv::ui
