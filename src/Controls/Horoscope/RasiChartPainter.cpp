#include "Controls/Horoscope/RasiChartPainter.h"

#include "Controls/Horoscope/BhavaPlanetLayout.h"
#include "Controls/Horoscope/BoxedText.h"
#include "Controls/Horoscope/ChartHoverText.h"
#include "Controls/Horoscope/PaintConventions.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace nv::ui {

namespace {

using Mode = RasiChartDrawing::Mode;
using Geo = RasiChartGeometry;

enum class Align { Left, Centre, Right };

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

// The corner of a polygon nearest to a point.
QPointF innerCorner(const QPolygonF& polygon, QPointF towards) {
    QPointF best = polygon.first();
    for (const QPointF& corner : polygon)
        if (QLineF(corner, towards).length() < QLineF(best, towards).length())
            best = corner;
    return best;
}

// A house's number label: its sign, or its house and sign where the chart shows house numbers.
QString houseLabel(const RasiChartDrawing& d, const NatalChartHouse& house) {
    const QString sign = QString::number(house.signNumber);
    if (!d.showHouseNumbers || !house.houseNumber)
        return sign;
    const int h = *house.houseNumber;
    return h == house.signNumber ? sign : QString::number(h) + QStringLiteral(" - ") + sign;
}

// A face's line height and the advances of the names measured in it. Every repaint asks where the bodies
// go; shaping the same names again each time cost a tenth of a repaint.
struct MeasuredFont {
    QFontMetricsF metrics;
    double height;
    QHash<QString, double> widths;

    double advance(const QString& t) {
        const auto known = widths.constFind(t);
        if (known != widths.cend())
            return *known;
        if (widths.size() > 512)
            widths.clear();
        return widths[t] = metrics.horizontalAdvance(t);
    }
};

MeasuredFont& measuredFont(const QFont& font) {
    thread_local QHash<QFont, MeasuredFont> fonts;
    auto known = fonts.find(font);
    if (known != fonts.end())
        return *known;
    if (fonts.size() > 64)
        fonts.clear();
    const QFontMetricsF metrics(font);
    return *fonts.insert(font, MeasuredFont{metrics, metrics.height(), {}});
}

QFont screenFont(const QFont& base, int weight, double size) {
    QFont font = base;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

int textFlags(Align align, bool wrap) {
    return (align == Align::Left    ? Qt::AlignLeft
            : align == Align::Right ? Qt::AlignRight
                                    : Qt::AlignHCenter) |
           Qt::AlignVCenter | (wrap ? Qt::TextWordWrap : 0);
}

// The convex house shapes, their clear room and the rows across it.

double signedArea(const QPolygonF& polygon) {
    double a = 0;
    for (qsizetype k = 0; k < polygon.size(); ++k) {
        const QPointF& p = polygon[k];
        const QPointF& q = polygon[(k + 1) % polygon.size()];
        a += p.x() * q.y() - q.x() * p.y();
    }
    return a / 2;
}

// A convex polygon with every edge moved `by` inwards; empty when that leaves nothing.
QPolygonF shrunkBy(const QPolygonF& polygon, double by) {
    const qsizetype n = polygon.size();
    if (n < 3)
        return {};
    const QPointF middle = Geo::centre(polygon);
    QList<QLineF> edges;
    for (qsizetype k = 0; k < n; ++k) {
        const QPointF a = polygon[k];
        const QPointF b = polygon[(k + 1) % n];
        QPointF normal(a.y() - b.y(), b.x() - a.x());
        const double length = std::hypot(normal.x(), normal.y());
        if (length < 1e-9)
            return {};
        normal /= length;
        if (QPointF::dotProduct(normal, middle - a) < 0)
            normal = -normal;
        edges << QLineF(a + normal * by, b + normal * by);
    }
    QPolygonF out;
    for (qsizetype k = 0; k < n; ++k) {
        QPointF at;
        if (edges[(k + n - 1) % n].intersects(edges[k], &at) == QLineF::NoIntersection)
            return {};
        out << at;
    }
    // An edge turned round: the shape had no room that far in.
    for (qsizetype k = 0; k < n; ++k) {
        const QPointF was = polygon[(k + 1) % n] - polygon[k];
        const QPointF is = out[(k + 1) % n] - out[k];
        if (QPointF::dotProduct(was, is) <= 0)
            return {};
    }
    return out;
}

bool inside(const QPolygonF& convex, QPointF point, double orientation) {
    for (qsizetype k = 0; k < convex.size(); ++k) {
        const QPointF a = convex[k];
        const QPointF b = convex[(k + 1) % convex.size()];
        const double cross = (b.x() - a.x()) * (point.y() - a.y()) - (b.y() - a.y()) * (point.x() - a.x());
        if (cross * orientation < -1e-6)
            return false;
    }
    return true;
}

bool holds(const QPolygonF& convex, const QRectF& r) {
    if (convex.isEmpty())
        return false;
    const double orientation = signedArea(convex) > 0 ? 1.0 : -1.0;
    for (const QPointF corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
        if (!inside(convex, corner, orientation))
            return false;
    return true;
}

// Where a convex polygon lies across the row at `y`.
std::optional<std::pair<double, double>> span(const QPolygonF& convex, double y) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (qsizetype k = 0; k < convex.size(); ++k) {
        const QPointF a = convex[k];
        const QPointF b = convex[(k + 1) % convex.size()];
        if (a.y() == b.y()) {
            if (std::abs(a.y() - y) < 1e-9) {
                lo = std::min({lo, a.x(), b.x()});
                hi = std::max({hi, a.x(), b.x()});
            }
            continue;
        }
        if (y < std::min(a.y(), b.y()) - 1e-9 || y > std::max(a.y(), b.y()) + 1e-9)
            continue;
        const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    if (lo > hi)
        return std::nullopt;
    return std::pair{lo, hi};
}

// What of a convex polygon a whole band of rows crosses: the narrower end of the band bounds it.
std::optional<std::pair<double, double>> bandSpan(const QPolygonF& convex, double top, double bottom) {
    const auto a = span(convex, top);
    const auto b = span(convex, bottom);
    if (!a || !b)
        return std::nullopt;
    const double lo = std::max(a->first, b->first);
    const double hi = std::min(a->second, b->second);
    if (lo >= hi)
        return std::nullopt;
    return std::pair{lo, hi};
}

/// One house as drawn: its sign and house, its outline, and the square its texts are set out in.
struct HouseSpot {
    NatalChartHouse house;
    QPolygonF polygon;
    QRectF box;
};

/// One name in a house and the box it is drawn centred in.
struct PlacedName {
    QString text;
    QRectF box;
};

/// Where one house's texts go on screen.
struct HousePlan {
    QString label;
    QRectF labelBox;
    Align labelAlign = Align::Centre;
    double labelSize = 0;
    QList<PlacedName> bodies;
    double bodySize = 0;
    /// Every text inside the house clear of its lines, off the others and the exchange dots, and at no
    /// less than the smallest text size.
    bool clear = true;
};

// How far a house's texts keep from its lines.
constexpr double lineClearance = 3.0;
// A draw takes its names a little closer than the readable side was measured with, so a chart drawn at
// that side, whose houses sit elsewhere by fractions of a pixel, places them as measured.
constexpr double drawSlack = 0.5;

double labelSizeAt(const RasiChartDrawing& d, double side) {
    return std::max({9.0, side * 0.026, d.minTextSize}) * std::clamp(d.fontScale, 1.0, 1.3);
}

// The names in rows across the room, each row as wide as the room is there and clear of the obstacles
// but no wider than `cap`, the rows as near the room's middle as they go; nothing when they do not fit.
std::optional<QList<PlacedName>> rowsIn(const QPolygonF& room, const QStringList& names, const QFont& font,
                                        const QList<QRectF>& obstacles, double cap) {
    if (room.isEmpty())
        return std::nullopt;
    MeasuredFont& measured = measuredFont(font);
    const double h = measured.height;
    const double gap = measured.advance(QStringLiteral(" ")) * 1.5;
    // Every trial top below sets out the same names: each is looked up once, and a trial keeps only where
    // its rows start, so the names are placed for the best one alone.
    QVarLengthArray<double, 12> widths;
    for (const QString& name : names)
        widths.append(measured.advance(name));
    struct Row {
        qsizetype first;
        qsizetype end;
        double x;
        double y;
    };
    QVarLengthArray<Row, 12> rows;
    QVarLengthArray<Row, 12> bestRows;
    bool found = false;
    const QRectF extent = room.boundingRect();
    const double middle = Geo::centre(room).y();
    double bestOff = std::numeric_limits<double>::infinity();
    for (double top = extent.top(); top + h <= extent.bottom(); top += 1) {
        // Rows from here down centre no nearer the middle than one row would: no later top does better.
        if (found && (top + (top + h)) / 2 - middle >= bestOff)
            break;
        rows.clear();
        qsizetype i = 0;
        double y = top;
        while (i < names.size() && y + h <= extent.bottom()) {
            const auto across = bandSpan(room, y, y + h);
            if (!across)
                break;
            auto [lo, hi] = *across;
            for (const QRectF& o : obstacles) {
                if (o.top() >= y + h || o.bottom() <= y || o.right() <= lo || o.left() >= hi)
                    continue;
                // Of the two sides of the obstacle the row keeps the wider.
                if (o.left() - lo >= hi - o.right())
                    hi = o.left();
                else
                    lo = o.right();
            }
            const qsizetype first = i;
            double used = 0;
            while (i < names.size()) {
                const double need = used + (i > first ? gap : 0) + widths[i];
                if (need > hi - lo || (i > first && need > cap))
                    break;
                used = need;
                ++i;
            }
            if (i == first)
                break;
            rows.append({first, i, lo + (hi - lo - used) / 2, y});
            y += h;
        }
        if (i < names.size())
            continue;
        const double off = std::abs((top + y) / 2 - middle);
        if (off < bestOff) {
            bestOff = off;
            bestRows = rows;
            found = true;
        }
    }
    if (!found)
        return std::nullopt;
    QList<PlacedName> placed;
    placed.reserve(names.size());
    for (const Row& row : bestRows) {
        double x = row.x;
        for (qsizetype k = row.first; k < row.end; ++k) {
            placed.append({names[k], QRectF(x - 1, row.y, widths[k] + 2, h)});
            x += widths[k] + gap;
        }
    }
    return placed;
}

// The rows of rowsIn, on a draw (`even`) as evenly filled as the same number of rows allows, so a row
// does not run from line to line above a short one.
std::optional<QList<PlacedName>> evenRowsIn(const QPolygonF& room, const QStringList& names,
                                            const QFont& font, const QList<QRectF>& obstacles, bool even) {
    const double unbounded = std::numeric_limits<double>::infinity();
    std::optional<QList<PlacedName>> rows = rowsIn(room, names, font, obstacles, unbounded);
    const auto count = [](const QList<PlacedName>& placed) {
        QList<double> tops;
        for (const PlacedName& name : placed)
            if (!tops.contains(name.box.top()))
                tops << name.box.top();
        return tops.size();
    };
    if (!even || !rows || count(*rows) < 2)
        return rows;
    MeasuredFont& measured = measuredFont(font);
    const double gap = measured.advance(QStringLiteral(" ")) * 1.5;
    double total = gap * static_cast<double>(names.size() - 1);
    double widest = 0;
    for (const QString& name : names) {
        total += measured.advance(name);
        widest = std::max(widest, measured.advance(name));
    }
    const qsizetype lines = count(*rows);
    for (double cap = std::max(widest, total / static_cast<double>(lines)); cap < room.boundingRect().width();
         cap += 2)
        if (auto evener = rowsIn(room, names, font, obstacles, cap); evener && count(*evener) <= lines)
            return evener;
    return rows;
}

// The names in lines as wide as the area, each line centred and the lines centred in the area; the type
// gives way down to 7 px. The last resort of a chart drawn much smaller than it reads at.
QList<PlacedName> linesIn(const QRectF& area, const QStringList& names, const QFont& base, double& f) {
    QList<QStringList> lines;
    QList<double> widths;
    for (;;) {
        MeasuredFont& measured = measuredFont(screenFont(base, 700, f));
        const double gap = measured.advance(QStringLiteral(" ")) * 1.5;
        lines = {QStringList()};
        widths = {0.0};
        double widest = 0;
        for (const QString& name : names) {
            const double w = measured.advance(name);
            widest = std::max(widest, w);
            if (!lines.last().isEmpty() && widths.last() + gap + w > area.width()) {
                lines.append(QStringList());
                widths.append(0);
            }
            widths.last() += (lines.last().isEmpty() ? 0 : gap) + w;
            lines.last() << name;
        }
        const bool fits =
            measured.height * static_cast<double>(lines.size()) <= area.height() && widest <= area.width();
        if (fits || f <= 7)
            break;
        f = std::max(7.0, f - 1);
    }
    MeasuredFont& measured = measuredFont(screenFont(base, 700, f));
    const double gap = measured.advance(QStringLiteral(" ")) * 1.5;
    const double h = measured.height;
    QList<PlacedName> placed;
    double y = area.top() + (area.height() - h * static_cast<double>(lines.size())) / 2;
    for (qsizetype k = 0; k < lines.size(); ++k, y += h) {
        double x = area.left() + (area.width() - widths[k]) / 2;
        for (const QString& name : lines[k]) {
            const double w = measured.advance(name);
            placed.append({name, QRectF(x - 1, y, w + 2, h)});
            x += w + gap;
        }
    }
    return placed;
}

// Where a house's number and bodies go on screen. The number sits at the box's edge nearest the middle
// of the chart, moved along its row or towards the box's middle to stay inside the house; the bodies take
// their slots where those lie clear of the house's lines, the number and the exchange dots, else rows across
// the house at the largest size that fits down to `least`: the smallest text size, or 7 px in a chart drawn
// smaller than it reads at, whose plan is then not clear. `slack` is how much closer to the lines and the
// number a draw may take the names than the readable side was measured with.
HousePlan planHouse(const RasiChartDrawing& d, const QFont& base, const QRectF& square, const HouseSpot& spot,
                    const QList<QRectF>& dots, double least, double slack) {
    HousePlan plan;
    const NatalChartHouse& house = spot.house;
    const QRectF& box = spot.box;
    const double s = square.width();
    const double bw = box.width();
    const double bh = box.height();
    const double m = std::max(4.0, bw * 0.08);
    const QRectF inner = box.adjusted(m, m, -m, -m);
    const double floor = std::max(7.0, d.minTextSize);
    plan.labelSize = labelSizeAt(d, s);
    const double bodySize = std::max({7.0, s * 0.036, d.minTextSize});

    plan.label = houseLabel(d, house);

    // Labels lean towards the middle of the chart.
    const QPointF c = square.center();
    const QPointF b = box.center();
    plan.labelAlign = std::abs(b.x() - c.x()) < bw * 0.1 ? Align::Centre
                      : b.x() < c.x()                    ? Align::Right
                                                         : Align::Left;
    const bool atBottom = b.y() < c.y() && std::abs(b.y() - c.y()) >= bh * 0.1;
    if (d.style == NatalChartStyle::Bringu && spot.polygon.size() == 3) {
        // In the diamond the corner of a triangle's box nearest the middle lies in the neighbouring
        // kite, so a triangle's label sits inside its own tip instead, where it meets the diamond.
        const QPointF tip = innerCorner(spot.polygon, c);
        const QPointF at = tip + (Geo::centre(spot.polygon) - tip) * 0.3;
        plan.labelAlign = Align::Centre;
        plan.labelBox = QRectF(at.x() - inner.width() / 2, at.y() - (plan.labelSize + 3) / 2, inner.width(),
                               plan.labelSize + 3);
    } else {
        const double y = atBottom ? inner.bottom() - plan.labelSize - 3 : inner.top();
        plan.labelBox = QRectF(inner.left(), y, inner.width(), plan.labelSize + 3);
    }
    const QPolygonF room = shrunkBy(spot.polygon, lineClearance - slack);
    // The number's one line, where the box's alignment puts it.
    MeasuredFont& labelFont = measuredFont(screenFont(base, 600, plan.labelSize));
    const double labelWidth = labelFont.advance(plan.label);
    const QRectF& lb = plan.labelBox;
    QRectF labelInk(plan.labelAlign == Align::Left    ? lb.left()
                    : plan.labelAlign == Align::Right ? lb.right() - labelWidth
                                                      : lb.center().x() - labelWidth / 2,
                    lb.center().y() - labelFont.height / 2, labelWidth, labelFont.height);
    const auto offDots = [&](const QRectF& r) {
        return std::none_of(dots.cbegin(), dots.cend(), [&](const QRectF& dot) { return dot.intersects(r); });
    };
    if (!holds(room, labelInk) || !offDots(labelInk)) {
        // Along its row, else a row nearer the box's middle, to where the house holds it off the dots.
        const double toward = b.y() >= labelInk.center().y() ? 1.0 : -1.0;
        plan.clear = false;
        for (double dy = 0; dy <= plan.labelSize && !plan.clear; dy += 1) {
            QRectF at = labelInk.translated(0, toward * dy);
            const auto across = bandSpan(room, at.top(), at.bottom());
            if (!across || across->second - across->first < at.width())
                continue;
            at.translate(at.left() < across->first     ? across->first - at.left()
                         : at.right() > across->second ? across->second - at.right()
                                                       : 0.0,
                         0);
            if (!offDots(at))
                continue;
            plan.labelBox.translate(at.topLeft() - labelInk.topLeft());
            labelInk = at;
            plan.clear = true;
        }
    }

    if (!house.bodies || house.bodies->isEmpty())
        return plan;
    QStringList names;
    for (const QString& body : *house.bodies)
        names << ChartHoverText::localizeBody(body);
    QList<QRectF> obstacles = dots;
    // The number stands as far from the names as a space and more, so "A11" beside "1" never reads "A111".
    const double apartAcross = 0.4 * plan.labelSize - slack;
    const double apartDown = 2 - slack;
    obstacles << labelInk.adjusted(-apartAcross, -apartDown, apartAcross, apartDown);
    const auto clearOf = [&](const QRectF& r) {
        return std::none_of(obstacles.cbegin(), obstacles.cend(),
                            [&](const QRectF& o) { return o.intersects(r); });
    };

    const double cut = plan.labelSize + 5;
    const QRectF area(inner.left(), atBottom ? inner.top() : inner.top() + cut, inner.width(),
                      inner.height() - cut);
    const QList<QPointF>& places = BhavaPlanetLayout::getSlots(static_cast<int>(names.size()));
    // The largest size at which neighbouring body boxes (3.2 by 1.6 sizes) still do not overlap.
    double best = std::numeric_limits<double>::infinity();
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = i + 1; j < places.size(); ++j)
            best = std::min(best, std::max(std::abs(places[i].x() - places[j].x()) * area.width() / 3.2,
                                           std::abs(places[i].y() - places[j].y()) * area.height() / 1.6));
    const double f = std::max(bodySize, std::min(bodySize * std::max(d.fontScale, 1.0), best));
    if (area.width() > 0 && area.height() > 0) {
        MeasuredFont& measured = measuredFont(screenFont(base, 700, f));
        QList<QRectF> inks;
        for (qsizetype j = 0; j < names.size(); ++j) {
            const QPointF slot = j < places.size() ? places[j] : QPointF(0.5, 0.5);
            const QPointF at(area.left() + slot.x() * area.width(), area.top() + slot.y() * area.height());
            const double w = measured.advance(names[j]);
            inks << QRectF(at.x() - w / 2, at.y() - measured.height / 2, w, measured.height);
        }
        // A slot's box is made for a short name; a longer one (a retrograde body, a Sinhala name) or a
        // size held up by the smallest text size can reach a neighbour or a line of the house.
        bool free = true;
        for (qsizetype i = 0; i < inks.size() && free; ++i) {
            free = area.adjusted(-0.5 - slack, -4 - slack, 0.5 + slack, 4 + slack).contains(inks[i]) &&
                   holds(room, inks[i]) && clearOf(inks[i]);
            for (qsizetype j = i + 1; j < inks.size() && free; ++j)
                free = !inks[i].adjusted(-1, -1, 1, 1).intersects(inks[j]);
        }
        if (free) {
            for (qsizetype j = 0; j < names.size(); ++j)
                plan.bodies.append({names[j], inks[j].adjusted(-1, 0, 1, 0)});
            plan.bodySize = f;
            return plan;
        }
    }
    for (double size = std::round(f); size >= least - 0.01; size -= 1) {
        if (auto rows = evenRowsIn(room, names, screenFont(base, 700, size), obstacles, slack > 0)) {
            plan.bodies = *rows;
            plan.bodySize = size;
            plan.clear = plan.clear && size >= floor - 0.01;
            return plan;
        }
    }
    plan.clear = false;
    if (least > 7)
        return plan;
    double size = f;
    plan.bodies = linesIn(area.isEmpty() ? inner : area, names, base, size);
    plan.bodySize = size;
    plan.clear = false;
    return plan;
}

// The plans of a screen drawing's houses at one square, with the body names as the language of the moment
// gives them. A repaint (an expose, a hover, a click) draws the same chart at the same size again, and
// planning where every name goes was half of such a paint.
struct PlannedChart {
    RasiChartDrawing drawing;
    QRectF square;
    QFont font;
    QStringList names;
    QList<HousePlan> plans;
};

QStringList localizedNames(const QList<HouseSpot>& spots) {
    QStringList names;
    for (const HouseSpot& spot : spots) {
        if (spot.house.bodies)
            for (const QString& body : *spot.house.bodies)
                names << ChartHoverText::localizeBody(body);
        // Where one house's names end, so names moved to a neighbour do not read as the same.
        names << QString();
    }
    return names;
}

const QList<HousePlan>& screenPlans(const RasiChartDrawing& d, const QFont& base, const QRectF& square,
                                    const QList<HouseSpot>& spots, const QList<QRectF>& dots) {
    // A few charts are on screen at once (the main chart and its linked ones).
    constexpr qsizetype kept = 4;
    thread_local QList<PlannedChart> planned;
    QStringList names = localizedNames(spots);
    for (qsizetype k = 0; k < planned.size(); ++k) {
        const PlannedChart& p = planned[k];
        if (p.square == square && p.names == names && p.font == base && p.drawing == d) {
            planned.move(k, 0);
            return planned.first().plans;
        }
    }
    QList<HousePlan> plans;
    plans.reserve(spots.size());
    for (const HouseSpot& spot : spots)
        plans.append(planHouse(d, base, square, spot, dots, 7.0, drawSlack));
    if (planned.size() >= kept)
        planned.removeLast();
    planned.prepend({d, square, base, std::move(names), std::move(plans)});
    return planned.first().plans;
}

NatalChartHouse placeholder(int sign, std::optional<int> house) {
    NatalChartHouse h;
    h.signNumber = sign;
    h.houseNumber = house;
    return h;
}

// One house per sign in the order the signs first occur. On screen the first house of a sign stands for
// it; pictures merge the bodies of all houses of the sign into a copy of the first.
QList<NatalChartHouse> housesBySign(const QList<NatalChartHouse>& houses, bool merge) {
    QList<NatalChartHouse> out;
    QHash<int, qsizetype> at;
    for (const NatalChartHouse& h : houses) {
        const auto it = at.constFind(h.signNumber);
        if (it == at.cend()) {
            at.insert(h.signNumber, out.size());
            out.append(h);
        } else if (merge && h.bodies && !h.bodies->isEmpty()) {
            NatalChartHouse& first = out[*it];
            if (!first.bodies)
                first.bodies = QStringList();
            first.bodies->append(*h.bodies);
        }
    }
    return out;
}

const NatalChartHouse* findSign(const QList<NatalChartHouse>& list, int sign) {
    for (const NatalChartHouse& h : list)
        if (h.signNumber == sign)
            return &h;
    return nullptr;
}

const NatalChartHouse* findHouse(const QList<NatalChartHouse>& list, int number) {
    for (const NatalChartHouse& h : list)
        if (h.houseNumber == number)
            return &h;
    return nullptr;
}

// The twelve houses of a drawing in position order (sign order for the Guru style).
QList<HouseSpot> houseSpots(const RasiChartDrawing& d, const QRectF& square, bool picture) {
    const QList<NatalChartHouse> bySign = housesBySign(d.houses, picture);
    const double s = square.width();
    QList<HouseSpot> spots;
    if (d.style == NatalChartStyle::Guru) {
        const double c = s / 4;
        for (int k = 1; k <= 12; ++k) {
            const QPoint cell = Geo::borderCell(k);
            const QRectF box(square.left() + cell.x() * c, square.top() + cell.y() * c, c, c);
            const NatalChartHouse* found = findSign(bySign, k);
            spots.append({found ? *found : placeholder(k, std::nullopt), QPolygonF(box).mid(0, 4), box});
        }
        return spots;
    }
    const bool bringu = d.style == NatalChartStyle::Bringu;
    const bool countByHouse = bringu || d.style == NatalChartStyle::SunIrregular;
    const auto polygonAt = bringu ? &Geo::bringuPolygon : &Geo::sunPolygon;
    const auto labelAt = bringu ? &Geo::bringuLabelPoint : &Geo::sunLabelPoint;
    const double b = (bringu ? 0.22 : 0.23) * s;
    int g = 0;
    if (countByHouse)
        if (const NatalChartHouse* first = findHouse(d.houses, 1))
            g = ((d.firstSignNumber - first->signNumber) % 12 + 12) % 12;
    for (int i = 1; i <= 12; ++i) {
        NatalChartHouse house;
        if (countByHouse) {
            const int n = (g + i - 1) % 12 + 1;
            // Pictures look the number up among all houses, so unequal houses each find their own.
            const NatalChartHouse* found = findHouse(picture ? d.houses : bySign, n);
            house = found ? *found : placeholder(picture ? 0 : n, n);
        } else {
            const int sign = Geo::nthFrom(d.firstSignNumber, i);
            const NatalChartHouse* found = findSign(bySign, sign);
            house = found ? *found : placeholder(sign, std::nullopt);
        }
        const QPointF at = Geo::toSquare(labelAt(i), square);
        spots.append(
            {house, Geo::toSquare(polygonAt(i), square), QRectF(at.x() - b / 2, at.y() - b / 2, b, b)});
    }
    return spots;
}

class ChartPass {
public:
    ChartPass(QPainter& painter, const RasiChartDrawing& d, const QRectF& square)
        : p(painter)
        , d(d)
        , square(square)
        , s(square.width())
        , picture(d.mode == Mode::Picture) {
        linePen = QPen(d.line, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        linePen.setMiterLimit(10);
        if (d.fontFamily.isEmpty())
            baseFont = painter.font();
        else
            baseFont = AppFonts::font(d.fontFamily);
    }

    QFont fontAt(int weight, double size) const {
        if (!picture)
            return screenFont(baseFont, weight, size);
        QFont font = baseFont;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
        font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
        return font;
    }

    void text(const QString& t, const QBrush& brush, int weight, Align align, double size, const QRectF& box,
              bool wrap = true) {
        if (blank(t) || box.width() <= 0 || box.height() <= 0)
            return;
        const QFont font = fontAt(weight, size);
        if (!picture) {
            // Held until the exchange lines are down: they leave a gap around every text's ink.
            p.setFont(font);
            held.push_back({t, &brush, font, BoxedText(p, box, textFlags(align, wrap), t)});
            return;
        }
        // Pictures carry no wrapping: one line, its ascent-to-descent band centred in the box.
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(t);
        const double x = align == Align::Centre  ? box.left() + (box.width() - w) / 2
                         : align == Align::Right ? box.right() - w
                                                 : box.left();
        const double baseline = box.top() + box.height() / 2 + (metrics.ascent() - metrics.descent()) / 2;
        if (PlacedTextLog::isOpen())
            PlacedTextLog::text(p, t, QRectF(x, baseline - metrics.ascent(), w, metrics.height()),
                                font.pixelSize());
        if (d.glyphOutlines) {
            QPainterPath path;
            path.addText(x, baseline, font, t);
            p.fillPath(path, brush);
        } else {
            p.setFont(font);
            p.setPen(QPen(brush, 0));
            p.drawText(QPointF(x, baseline), t);
        }
    }

    void drawHeld() {
        for (const Held& h : held) {
            p.setFont(h.font);
            p.setPen(QPen(*h.brush, 0));
            h.placed.draw(p);
            if (PlacedTextLog::isOpen())
                PlacedTextLog::text(p, h.text, h.placed.ink(), h.font.pixelSize());
        }
        held.clear();
    }

    // A screen house is drawn by its plan; a picture's (no plan) sets its bodies out in a grid.
    void houseBox(const HouseSpot& spot, const HousePlan* plan) {
        const QPolygonF* polygon = d.style == NatalChartStyle::Guru ? nullptr : &spot.polygon;
        if (!plan) {
            pictureHouse(spot.house, polygon, spot.box);
            return;
        }
        text(plan->label, d.dimInk, 600, plan->labelAlign, plan->labelSize, plan->labelBox);
        highlightBox(spot.house, polygon, spot.box);
        for (const PlacedName& name : plan->bodies)
            text(name.text, d.ink, 700, Align::Centre, plan->bodySize, name.box, false);
    }

    void pictureHouse(const NatalChartHouse& house, const QPolygonF* polygon, const QRectF& box) {
        const double bw = box.width();
        const double m = std::max(4.0, bw * 0.08);
        const double labelSize = std::clamp(bw * 0.1, 8.0, 15.0);
        const double bodySize = std::clamp(bw * 0.14, 9.0, 20.0);
        const QPointF c = square.center();
        const QPointF b = box.center();
        const Align align = std::abs(b.x() - c.x()) < bw * 0.1 ? Align::Centre
                            : b.x() < c.x()                    ? Align::Right
                                                               : Align::Left;
        const bool atBottom = b.y() < c.y() && std::abs(b.y() - c.y()) >= box.height() * 0.1;
        const double y = atBottom ? box.bottom() - m - labelSize : box.top() + m;
        text(houseLabel(d, house), d.dimInk, 700, align, labelSize,
             QRectF(box.left() + m, y, bw - 2 * m, labelSize + 3));
        highlightBox(house, polygon, box);
        if (house.bodies && !house.bodies->isEmpty())
            bodyGrid(*house.bodies, box, m, labelSize, bodySize);
    }

    void highlightBox(const NatalChartHouse& house, const QPolygonF* polygon, const QRectF& box) {
        if (!d.highlightedHouseNumbers)
            return;
        QPen pen(d.highlight, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (picture) {
            if (!d.highlightedHouseNumbers->contains(house.houseNumber.value_or(0)))
                return;
            if (d.style == NatalChartStyle::Guru) {
                p.drawRect(box.adjusted(2, 2, -2, -2));
            } else {
                // The largest rectangle of the inner proportions centred in the box.
                const double w = box.width() - 4;
                const double h = box.height() - 4;
                const double k = std::min(box.width() / w, box.height() / h);
                p.drawRect(QRectF(0, 0, w * k, h * k).translated(box.center() - QPointF(w * k, h * k) / 2));
            }
            return;
        }
        if (!house.houseNumber || !d.highlightedHouseNumbers->contains(*house.houseNumber))
            return;
        if (polygon)
            p.drawPolygon(Geo::inset(*polygon, 2));
        else
            p.drawRect(box.adjusted(2, 2, -2, -2));
    }

    void bodyGrid(const QStringList& bodies, const QRectF& box, double m, double labelSize, double bodySize) {
        const int n = static_cast<int>(bodies.size());
        const int columns = n == 1 ? 1 : n <= 4 ? 2 : 3;
        const int rows = (n + columns - 1) / columns;
        const QRectF area(QPointF(box.left() + m, box.top() + m + labelSize + 5),
                          QPointF(box.right() - m, box.bottom() - m));
        const double columnWidth = area.width() / columns;
        const double lineHeight = std::min(bodySize * 1.2, area.height() / rows);
        const double top = area.top() + (area.height() - rows * lineHeight) / 2;
        for (int j = 0; j < n; ++j) {
            const QRectF cell(area.left() + (j % columns) * columnWidth, top + (j / columns) * lineHeight,
                              columnWidth, lineHeight);
            text(ChartHoverText::localizeBody(bodies[j]), d.ink, 700, Align::Centre, bodySize, cell);
        }
    }

    struct Held {
        QString text;
        const QBrush* brush;
        QFont font;
        BoxedText placed;
    };

    QPainter& p;
    const RasiChartDrawing& d;
    QRectF square;
    double s;
    bool picture;
    QPen linePen;
    QFont baseFont;
    QList<HouseRegion> regions;
    // On screen: the exchange lines, edge to edge, and the dots at their ends, which the bodies keep off.
    QList<QLineF> exchangeLines;
    QList<QRectF> dots;
    std::vector<Held> held;
};

void drawLines(ChartPass& pass, std::initializer_list<std::pair<QPointF, QPointF>> lines) {
    pass.p.setPen(pass.linePen);
    pass.p.setBrush(Qt::NoBrush);
    pass.p.drawRect(pass.square);
    for (const auto& [a, b] : lines) {
        const QLineF line(Geo::toSquare(a, pass.square), Geo::toSquare(b, pass.square));
        pass.p.drawLine(line);
        PlacedTextLog::line(pass.p, line);
    }
    if (PlacedTextLog::isOpen())
        for (int side = 0; side < 4; ++side)
            PlacedTextLog::line(pass.p,
                                QLineF(QPolygonF(pass.square).at(side), QPolygonF(pass.square).at(side + 1)));
}

void drawCentre(ChartPass& pass) {
    const RasiChartDrawing& d = pass.d;
    const double e = d.style == NatalChartStyle::Guru ? pass.s * 0.28 : pass.s / 3;
    const QRectF box(pass.square.left() + (pass.s - e) / 2, pass.square.top() + (pass.s - e) / 2, e, e);
    const double f = std::clamp(e * 0.16, 11.0, 24.0);
    const double least = pass.picture ? 0.0 : d.minTextSize;
    struct Line {
        QString text;
        const QBrush* brush;
        double size;
        int weight;
        // The chart's name, too wide for one line even at the smallest size, takes two.
        int count = 1;
    };
    QList<Line> lines;
    if (!blank(d.firstRashiLabel))
        lines.append({d.firstRashiLabel, &d.dimInk, f * 0.75, 400});
    if (!blank(d.ascendantName))
        lines.append({d.ascendantName, &d.ink, f * 0.95, 600});
    lines.append({d.chartType, &d.ink, f * 0.85, 600});
    if (!blank(d.ascendantSputa))
        lines.append({d.ascendantSputa, &d.ink, f * 0.9, 400});
    // Each line stays one line: a line wider than the middle square takes a smaller type, down to three
    // quarters of its size (never below the smallest text size on screen); one still wider is left out
    // rather than cut, and so are the first lines when the rest would not fit in the square's height.
    const double room = e * 0.94;
    QList<Line> fitted;
    for (Line l : lines) {
        l.size = std::max(l.size, least);
        const double floor = std::max(0.75 * l.size, least);
        const double width = measuredFont(pass.fontAt(l.weight, l.size)).advance(l.text);
        const double size = width > room ? std::max(l.size * room / width, least) : l.size;
        const bool fits = width * size / l.size <= room + 0.5;
        l.size = size;
        // The chart's name always stays: it says what the square shows.
        if (l.text == d.chartType) {
            l.count = fits || pass.picture ? 1 : 2;
            fitted.append(l);
        } else if (l.size >= floor && fits) {
            fitted.append(l);
        }
    }
    const auto heightOf = [](const QList<Line>& all) {
        double h = 0;
        for (const Line& l : all)
            h += l.size * 1.6 * l.count;
        return h;
    };
    while (fitted.size() > 1 && heightOf(fitted) > e)
        fitted.removeAt(fitted.first().text == d.chartType ? 1 : 0);
    double y = box.top() + (e - heightOf(fitted)) / 2;
    for (const Line& l : fitted) {
        pass.text(l.text, *l.brush, l.weight, Align::Centre, l.size,
                  QRectF(box.left(), y, e, l.size * 1.6 * l.count), l.count > 1);
        y += l.size * 1.6 * l.count;
    }
}

// Where the line from inside `polygon` at `from` towards `to` crosses its edge, or `from` when it does not.
QPointF edgeToward(const QPolygonF& polygon, QPointF from, QPointF to) {
    const QLineF ray(from, to);
    QPointF best = from;
    double nearest = std::numeric_limits<double>::infinity();
    for (qsizetype k = 0; k < polygon.size(); ++k) {
        const QLineF side(polygon[k], polygon[(k + 1) % polygon.size()]);
        QPointF at;
        if (ray.intersects(side, &at) != QLineF::BoundedIntersection)
            continue;
        const double along = QLineF(from, at).length();
        if (along > 0.5 && along < nearest) {
            nearest = along;
            best = at;
        }
    }
    return best;
}

std::optional<QPointF> pictureAnchor(const ChartPass& pass, int sign) {
    if (sign < 1 || sign > 12)
        return std::nullopt;
    if (pass.d.style == NatalChartStyle::Guru) {
        const double c = pass.s / 4;
        const QPoint cell = Geo::borderCell(sign);
        return QPointF(pass.square.left() + cell.x() * c + c / 2, pass.square.top() + cell.y() * c + c / 2);
    }
    const int position = ((sign - pass.d.firstSignNumber + 12) % 12 + 12) % 12 + 1;
    const QPointF unit = pass.d.style == NatalChartStyle::Bringu ? Geo::bringuLabelPoint(position)
                                                                 : Geo::sunLabelPoint(position);
    return Geo::toSquare(unit, pass.square);
}

// On screen an exchange line runs between the two houses' edges, its dots on the edges, so neither
// crosses the names inside the houses.
QList<QLineF> screenExchanges(const RasiChartDrawing& d, const QList<HouseSpot>& spots) {
    QList<QLineF> lines;
    if (!d.exchanges)
        return lines;
    const auto spotOf = [&](int sign) -> const HouseSpot* {
        for (const HouseSpot& spot : spots)
            if (spot.house.signNumber == sign)
                return &spot;
        return nullptr;
    };
    for (const ParivartanaPair& pair : *d.exchanges) {
        const HouseSpot* one = spotOf(pair.sign1);
        const HouseSpot* two = spotOf(pair.sign2);
        if (!one || !two)
            continue;
        const QPointF from = Geo::centre(one->polygon);
        const QPointF to = Geo::centre(two->polygon);
        lines << QLineF(edgeToward(one->polygon, from, to), edgeToward(two->polygon, to, from));
    }
    return lines;
}

constexpr double dotRadius = 4.0;

QList<QRectF> dotsOf(const QList<QLineF>& lines) {
    QList<QRectF> dots;
    const QPointF half(dotRadius, dotRadius);
    for (const QLineF& line : lines)
        dots << QRectF(line.p1() - half, line.p1() + half) << QRectF(line.p2() - half, line.p2() + half);
    return dots;
}

// The parts of `line` outside every box.
QList<QLineF> around(const QLineF& line, const QList<QRectF>& boxes) {
    QList<std::pair<double, double>> cuts;
    const double dx = line.dx();
    const double dy = line.dy();
    for (const QRectF& box : boxes) {
        double t0 = 0;
        double t1 = 1;
        const std::array<std::pair<double, double>, 4> sides = {
            std::pair{-dx, line.x1() - box.left()}, std::pair{dx, box.right() - line.x1()},
            std::pair{-dy, line.y1() - box.top()}, std::pair{dy, box.bottom() - line.y1()}};
        bool misses = false;
        for (const auto& [towards, room] : sides) {
            if (towards == 0) {
                misses = misses || room < 0;
                continue;
            }
            const double t = room / towards;
            if (towards < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (!misses && t0 < t1)
            cuts.append({t0, t1});
    }
    std::sort(cuts.begin(), cuts.end());
    QList<QLineF> parts;
    double from = 0;
    const double least = 1.0 / std::max(1.0, line.length());
    for (const auto& [a, b] : cuts) {
        if (a - from > least)
            parts << QLineF(line.pointAt(from), line.pointAt(a));
        from = std::max(from, b);
    }
    if (1 - from > least)
        parts << QLineF(line.pointAt(from), line.pointAt(1));
    return parts;
}

QPen exchangePen(const ChartPass& pass) {
    QPen pen;
    if (pass.picture) {
        QColor colour = pass.d.highlight.color();
        colour.setAlpha(160);
        pen = QPen(colour, 2, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setDashPattern(PaintConventions::dashInUnits({10, 5}, 2));
    } else {
        pen = QPen(pass.d.highlight, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern(PaintConventions::standardDash());
    }
    pen.setMiterLimit(10);
    pen.setDashOffset(0);
    return pen;
}

void drawPictureExchanges(ChartPass& pass) {
    if (!pass.d.exchanges)
        return;
    for (const ParivartanaPair& pair : *pass.d.exchanges) {
        const std::optional<QPointF> a = pictureAnchor(pass, pair.sign1);
        const std::optional<QPointF> b = pictureAnchor(pass, pair.sign2);
        if (!a || !b)
            continue;
        pass.p.setPen(exchangePen(pass));
        pass.p.setBrush(Qt::NoBrush);
        pass.p.drawLine(*a, *b);
        PlacedTextLog::line(pass.p, QLineF(*a, *b));
    }
}

// The screen's exchange lines go under the texts they meet with a gap around each, where the centre
// texts of an exchange across the chart would otherwise lie under the line.
void drawScreenExchanges(ChartPass& pass) {
    if (pass.exchangeLines.isEmpty())
        return;
    QList<QRectF> texts;
    for (const ChartPass::Held& h : pass.held)
        texts << h.placed.ink().adjusted(-3, -3, 3, 3);
    pass.p.setPen(exchangePen(pass));
    pass.p.setBrush(Qt::NoBrush);
    for (const QLineF& line : std::as_const(pass.exchangeLines))
        for (const QLineF& part : around(line, texts)) {
            pass.p.drawLine(part);
            PlacedTextLog::line(pass.p, part);
        }
    pass.p.setPen(Qt::NoPen);
    pass.p.setBrush(pass.d.highlight);
    for (const QRectF& dot : std::as_const(pass.dots)) {
        pass.p.drawEllipse(dot.center(), dotRadius, dotRadius);
        PlacedTextLog::marker(pass.p, dot);
    }
}

void drawCells(ChartPass& pass, const QList<HouseSpot>& spots) {
    pass.p.setPen(pass.linePen);
    pass.p.setBrush(Qt::NoBrush);
    for (const HouseSpot& spot : spots) {
        pass.p.drawRect(spot.box);
        if (PlacedTextLog::isOpen())
            for (int side = 0; side < 4; ++side)
                PlacedTextLog::line(pass.p,
                                    QLineF(QPolygonF(spot.box).at(side), QPolygonF(spot.box).at(side + 1)));
    }
}

struct Rows {
    double titleSize;
    double titleHeight;
    double captionSize;
    double captionHeight;
};

Rows rows(const QRectF& bounds, const RasiChartDrawing& d) {
    const double size = std::min(bounds.width(), bounds.height());
    Rows r{};
    const double least = d.mode == RasiChartDrawing::Mode::Screen ? d.minTextSize : 0.0;
    r.titleSize = std::max(std::clamp(size * 0.035, 13.0, 20.0), least);
    r.captionSize = std::max(std::clamp(size * 0.032, 12.0, 18.0), least);
    r.titleHeight = blank(d.title) ? 0 : r.titleSize + 10;
    r.captionHeight = d.style == NatalChartStyle::Bringu && !blank(d.caption) ? r.captionSize + 10 : 0;
    return r;
}

} // namespace

QRectF RasiChartPainter::chartSquare(const QRectF& bounds, const RasiChartDrawing& d) {
    const Rows r = rows(bounds, d);
    const double rest = bounds.height() - r.titleHeight - r.captionHeight;
    const double side = std::max(0.0, std::min(bounds.width(), rest));
    return {bounds.left() + (bounds.width() - side) / 2,
            bounds.top() + r.titleHeight + std::max(0.0, rest - side) / 2, side, side};
}

double RasiChartPainter::smallestTextSize() {
    const ThemeTypography& t = UiThemeManager::current().typography;
    return std::min({t.denseTextSize, t.tableHeaderSize, t.sectionTitleSize, t.controlTextSize,
                     t.toolbarTextSize, t.statusTextSize, t.viewTitleSize, t.dialogTextSize});
}

double RasiChartPainter::readableSide(const RasiChartDrawing& d, const QFont& font) {
    const QFont face = d.fontFamily.isEmpty() ? font : AppFonts::font(d.fontFamily);
    // The houses as the screen places them. The house that did not fit at the last side tried is asked
    // first: a crowded house mostly fails at the next side too, and the others need not be set out.
    qsizetype crowded = 0;
    const auto fits = [&](double side) {
        const QRectF square(0, 0, side, side);
        const QList<HouseSpot> spots = houseSpots(d, square, false);
        const QList<QRectF> dots = dotsOf(screenExchanges(d, spots));
        const auto clear = [&](qsizetype k) {
            return planHouse(d, face, square, spots[k], dots, std::max(7.0, d.minTextSize), 0.0).clear;
        };
        if (crowded < spots.size() && !clear(crowded))
            return false;
        for (qsizetype k = 0; k < spots.size(); ++k) {
            if (k != crowded && !clear(k)) {
                crowded = k;
                return false;
            }
        }
        return true;
    };
    // The side grows in long steps to the first that fits, then the short steps before it are tried.
    constexpr double least = 120;
    constexpr double most = 4000;
    double side = least;
    while (side < most && !fits(side))
        side += 32;
    for (double shorter = std::max(least, side - 28); shorter < side; shorter += 4)
        if (fits(shorter))
            return shorter;
    return std::min(side, most);
}

QSizeF RasiChartPainter::readableSize(const RasiChartDrawing& d, const QFont& font) {
    const double side = readableSide(d, font);
    const Rows r = rows(QRectF(0, 0, side, side), d);
    return {side, side + r.titleHeight + r.captionHeight};
}

QList<HouseRegion> RasiChartPainter::paint(QPainter& painter, const QRectF& bounds,
                                           const RasiChartDrawing& d) {
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return {};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const bool picture = d.mode == Mode::Picture;
    if (d.background)
        painter.fillRect(bounds, *d.background);

    const Rows r = rows(bounds, d);
    const QRectF square = chartSquare(bounds, d);
    ChartPass pass(painter, d, square);
    pass.text(d.title, d.ink, 600, Align::Centre, r.titleSize,
              QRectF(bounds.left(), bounds.top(), bounds.width(), r.titleHeight));

    if (square.width() > 0) {
        // Transparent, yet painted, so the whole square takes pointer input.
        if (!picture)
            painter.fillRect(square, QColor(255, 255, 255, 0));
        const QList<HouseSpot> spots = houseSpots(d, square, picture);
        for (const HouseSpot& spot : spots)
            pass.regions.append({spot.polygon, spot.house.signNumber, spot.house.houseNumber.value_or(0)});
        switch (d.style) {
        case NatalChartStyle::Guru:
            drawCells(pass, spots);
            break;
        case NatalChartStyle::SunIrregular:
        case NatalChartStyle::SunRegular: {
            const double t = 1.0 / 3.0;
            const double u = 2.0 / 3.0;
            drawLines(pass, {{{0, t}, {1, t}},
                             {{0, u}, {1, u}},
                             {{t, 0}, {t, 1}},
                             {{u, 0}, {u, 1}},
                             {{0, 0}, {t, t}},
                             {{1, 1}, {u, u}},
                             {{u, t}, {1, 0}},
                             {{t, u}, {0, 1}}});
            break;
        }
        case NatalChartStyle::Bringu:
            drawLines(pass, {{{0, 0}, {1, 1}},
                             {{1, 0}, {0, 1}},
                             {{0, 0.5}, {0.5, 0}},
                             {{0.5, 0}, {1, 0.5}},
                             {{1, 0.5}, {0.5, 1}},
                             {{0.5, 1}, {0, 0.5}}});
            break;
        }
        if (picture) {
            drawPictureExchanges(pass);
        } else {
            pass.exchangeLines = screenExchanges(d, spots);
            pass.dots = dotsOf(pass.exchangeLines);
        }
        const QList<HousePlan>* plans =
            picture ? nullptr : &screenPlans(d, pass.baseFont, square, spots, pass.dots);
        for (qsizetype k = 0; k < spots.size(); ++k)
            pass.houseBox(spots[k], plans ? &plans->at(k) : nullptr);
        if (d.style == NatalChartStyle::Bringu)
            pass.text(d.caption, d.ink, 600, Align::Centre, r.captionSize,
                      QRectF(square.left(), square.bottom() + 4, square.width(), r.captionHeight - 4));
        else
            drawCentre(pass);
        drawScreenExchanges(pass);
    }
    pass.drawHeld();
    painter.restore();
    return pass.regions;
}

} // namespace nv::ui
