#include "Controls/Horoscope/RasiChartPainter.h"

#include "Controls/Horoscope/BhavaPlanetLayout.h"
#include "Controls/Horoscope/ChartHoverText.h"
#include "Controls/Horoscope/PaintConventions.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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
        QFont font = baseFont;
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
        if (picture)
            font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
        else
            font.setWeight(static_cast<QFont::Weight>(weight));
        return font;
    }

    void text(const QString& t, const QBrush& brush, int weight, Align align, double size, const QRectF& box,
              bool wrap = true) {
        if (blank(t) || box.width() <= 0 || box.height() <= 0)
            return;
        const QFont font = fontAt(weight, size);
        if (!picture) {
            const int flags = (align == Align::Left    ? Qt::AlignLeft
                               : align == Align::Right ? Qt::AlignRight
                                                       : Qt::AlignHCenter) |
                              Qt::AlignVCenter | (wrap ? Qt::TextWordWrap : 0);
            p.setFont(font);
            p.setPen(QPen(brush, 0));
            p.drawText(box, flags, t);
            if (PlacedTextLog::isOpen())
                PlacedTextLog::text(p, t, p.boundingRect(box, flags, t), font.pixelSize());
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

    void houseBox(const NatalChartHouse& house, const QPolygonF* polygon, const QRectF& box) {
        const double bw = box.width();
        const double bh = box.height();
        const double m = std::max(4.0, bw * 0.08);
        const QRectF inner = box.adjusted(m, m, -m, -m);

        double labelSize = 0;
        double bodySize = 0;
        if (picture) {
            labelSize = std::clamp(bw * 0.1, 8.0, 15.0);
            bodySize = std::clamp(bw * 0.14, 9.0, 20.0);
        } else {
            // Below 9 px the chart face's thin, dimmed digits are unreadable.
            labelSize = std::max({9.0, s * 0.026, d.minTextSize}) * std::clamp(d.fontScale, 1.0, 1.3);
            bodySize = std::max({7.0, s * 0.036, d.minTextSize});
        }

        QString label = QString::number(house.signNumber);
        if (d.showHouseNumbers && house.houseNumber) {
            const int h = *house.houseNumber;
            label = h == house.signNumber ? QString::number(h)
                                          : QString::number(h) + QStringLiteral(" - ") + label;
        }

        // Labels lean towards the middle of the chart.
        const QPointF c = square.center();
        const QPointF b = box.center();
        const Align align = std::abs(b.x() - c.x()) < bw * 0.1 ? Align::Centre
                            : b.x() < c.x()                    ? Align::Right
                                                               : Align::Left;
        const bool atBottom = b.y() < c.y() && std::abs(b.y() - c.y()) >= bh * 0.1;

        if (picture) {
            const double y = atBottom ? box.bottom() - m - labelSize : box.top() + m;
            text(label, d.dimInk, 700, align, labelSize,
                 QRectF(box.left() + m, y, bw - 2 * m, labelSize + 3));
        } else if (d.style == NatalChartStyle::Bringu && polygon && polygon->size() == 3) {
            // In the diamond the corner of a triangle's box nearest the middle lies in the neighbouring
            // kite, so a triangle's label sits inside its own tip instead, where it meets the diamond.
            const QPointF tip = innerCorner(*polygon, c);
            const QPointF at = tip + (Geo::centre(*polygon) - tip) * 0.3;
            text(label, d.dimInk, 600, Align::Centre, labelSize,
                 QRectF(at.x() - inner.width() / 2, at.y() - (labelSize + 3) / 2, inner.width(),
                        labelSize + 3));
        } else {
            const double y = atBottom ? inner.bottom() - labelSize - 3 : inner.top();
            text(label, d.dimInk, 600, align, labelSize,
                 QRectF(inner.left(), y, inner.width(), labelSize + 3));
        }

        highlightBox(house, polygon, box);

        if (!house.bodies || house.bodies->isEmpty())
            return;
        if (picture)
            bodyGrid(*house.bodies, box, m, labelSize, bodySize);
        else
            bodySlots(*house.bodies, inner, atBottom, labelSize, bodySize);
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

    void bodySlots(const QStringList& bodies, const QRectF& inner, bool labelAtBottom, double labelSize,
                   double base) {
        const double cut = labelSize + 5;
        const QRectF area(inner.left(), labelAtBottom ? inner.top() : inner.top() + cut, inner.width(),
                          inner.height() - cut);
        if (area.width() <= 0 || area.height() <= 0)
            return;
        const QList<QPointF>& places = BhavaPlanetLayout::getSlots(static_cast<int>(bodies.size()));
        // The largest size at which neighbouring body boxes (3.2 by 1.6 sizes) still do not overlap.
        double best = std::numeric_limits<double>::infinity();
        for (qsizetype i = 0; i < places.size(); ++i)
            for (qsizetype j = i + 1; j < places.size(); ++j)
                best =
                    std::min(best, std::max(std::abs(places[i].x() - places[j].x()) * area.width() / 3.2,
                                            std::abs(places[i].y() - places[j].y()) * area.height() / 1.6));
        const double f = std::max(base, std::min(base * std::max(d.fontScale, 1.0), best));
        QStringList names;
        for (const QString& body : bodies)
            names << ChartHoverText::localizeBody(body);
        MeasuredFont& measured = measuredFont(fontAt(700, f));
        // A slot's box is made for a short name; a longer one (a retrograde body, a Sinhala name) or a
        // size held up by the smallest text size can reach a neighbour, and then the names go in lines.
        QList<QRectF> inks;
        for (qsizetype j = 0; j < names.size(); ++j) {
            const QPointF slot = j < places.size() ? places[j] : QPointF(0.5, 0.5);
            const QPointF at(area.left() + slot.x() * area.width(), area.top() + slot.y() * area.height());
            const double w = measured.advance(names[j]);
            inks << QRectF(at.x() - w / 2, at.y() - measured.height / 2, w, measured.height);
        }
        if (!slotsCollide(inks, area)) {
            for (qsizetype j = 0; j < names.size(); ++j) {
                const QPointF at = inks[j].center();
                text(names[j], d.ink, 700, Align::Centre, f,
                     QRectF(at.x() - 1.6 * f, at.y() - 0.8 * f, 3.2 * f, 1.6 * f));
            }
            return;
        }
        bodyLines(names, area, f);
    }

    // A face's line height and the advances of the names measured in it. Every repaint asks whether the
    // bodies' slots collide; shaping the same names again each time cost a tenth of a repaint.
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

    static MeasuredFont& measuredFont(const QFont& font) {
        thread_local QHash<QFont, MeasuredFont> fonts;
        auto known = fonts.find(font);
        if (known != fonts.end())
            return *known;
        if (fonts.size() > 64)
            fonts.clear();
        const QFontMetricsF metrics(font);
        return *fonts.insert(font, MeasuredFont{metrics, metrics.height(), {}});
    }

    static bool slotsCollide(const QList<QRectF>& inks, const QRectF& area) {
        for (qsizetype i = 0; i < inks.size(); ++i) {
            if (!area.adjusted(-0.5, -4, 0.5, 4).contains(inks[i]))
                return true;
            for (qsizetype j = i + 1; j < inks.size(); ++j)
                if (inks[i].adjusted(-1, -1, 1, 1).intersects(inks[j]))
                    return true;
        }
        return false;
    }

    // The names in lines as wide as the area, each line centred and the lines centred in the area. When
    // they do not fit the type gives way, below the smallest text size only in a chart drawn smaller than
    // its readable side (its host's layout is short of room), so that names never run into each other.
    void bodyLines(const QStringList& names, const QRectF& area, double f) {
        QList<QStringList> lines;
        QList<double> widths;
        for (;;) {
            MeasuredFont& measured = measuredFont(fontAt(700, f));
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
        MeasuredFont& measured = measuredFont(fontAt(700, f));
        const double gap = measured.advance(QStringLiteral(" ")) * 1.5;
        const double h = measured.height;
        double y = area.top() + (area.height() - h * static_cast<double>(lines.size())) / 2;
        for (qsizetype k = 0; k < lines.size(); ++k, y += h) {
            double x = area.left() + (area.width() - widths[k]) / 2;
            for (const QString& name : lines[k]) {
                const double w = measured.advance(name);
                text(name, d.ink, 700, Align::Centre, f, QRectF(x - 1, y, w + 2, h), false);
                x += w + gap;
            }
        }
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

    QPainter& p;
    const RasiChartDrawing& d;
    QRectF square;
    double s;
    bool picture;
    QPen linePen;
    QFont baseFont;
    QList<HouseRegion> regions;
    // House contents wait until the exchange lines are down, so lines and dots never cover a body.
    std::vector<std::function<void()>> boxes;
};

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

void drawGuru(ChartPass& pass, const QList<NatalChartHouse>& bySign) {
    const double c = pass.s / 4;
    for (int k = 1; k <= 12; ++k) {
        const QPoint cell = Geo::borderCell(k);
        const QRectF box(pass.square.left() + cell.x() * c, pass.square.top() + cell.y() * c, c, c);
        const NatalChartHouse* found = findSign(bySign, k);
        const NatalChartHouse house = found ? *found : placeholder(k, std::nullopt);
        pass.regions.append({QPolygonF(box).mid(0, 4), k, house.houseNumber.value_or(0)});
        pass.p.setPen(pass.linePen);
        pass.p.setBrush(Qt::NoBrush);
        pass.p.drawRect(box);
        if (PlacedTextLog::isOpen())
            for (int side = 0; side < 4; ++side)
                PlacedTextLog::line(pass.p, QLineF(QPolygonF(box).at(side), QPolygonF(box).at(side + 1)));
        pass.boxes.emplace_back([&pass, house, box] { pass.houseBox(house, nullptr, box); });
    }
}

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

void placeHouses(ChartPass& pass, const QList<NatalChartHouse>& bySign, bool countByHouse,
                 const QPolygonF& (*polygonAt)(int), QPointF (*labelAt)(int), double boxSide) {
    const RasiChartDrawing& d = pass.d;
    int g = 0;
    if (countByHouse)
        if (const NatalChartHouse* first = findHouse(d.houses, 1))
            g = ((d.firstSignNumber - first->signNumber) % 12 + 12) % 12;
    const double b = boxSide * pass.s;
    for (int i = 1; i <= 12; ++i) {
        NatalChartHouse house;
        if (countByHouse) {
            const int n = (g + i - 1) % 12 + 1;
            // Pictures look the number up among all houses, so unequal houses each find their own.
            const NatalChartHouse* found = findHouse(pass.picture ? d.houses : bySign, n);
            house = found ? *found : placeholder(pass.picture ? 0 : n, n);
        } else {
            const int sign = Geo::nthFrom(d.firstSignNumber, i);
            const NatalChartHouse* found = findSign(bySign, sign);
            house = found ? *found : placeholder(sign, std::nullopt);
        }
        const QPolygonF polygon = Geo::toSquare(polygonAt(i), pass.square);
        pass.regions.append({polygon, house.signNumber, house.houseNumber.value_or(0)});
        const QPointF at = Geo::toSquare(labelAt(i), pass.square);
        pass.boxes.emplace_back([&pass, house, polygon, box = QRectF(at.x() - b / 2, at.y() - b / 2, b, b)] {
            pass.houseBox(house, &polygon, box);
        });
    }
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
        const double width = QFontMetricsF(pass.fontAt(l.weight, l.size)).horizontalAdvance(l.text);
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

const HouseRegion* regionOf(const QList<HouseRegion>& regions, int sign) {
    for (const HouseRegion& r : regions)
        if (r.signNumber == sign)
            return &r;
    return nullptr;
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

void drawExchanges(ChartPass& pass) {
    const RasiChartDrawing& d = pass.d;
    if (!d.exchanges || d.exchanges->isEmpty())
        return;
    QPen pen;
    if (pass.picture) {
        QColor colour = d.highlight.color();
        colour.setAlpha(160);
        pen = QPen(colour, 2, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setDashPattern(PaintConventions::dashInUnits({10, 5}, 2));
    } else {
        pen = QPen(d.highlight, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern(PaintConventions::standardDash());
    }
    pen.setMiterLimit(10);
    pen.setDashOffset(0);
    for (const ParivartanaPair& pair : *d.exchanges) {
        std::optional<QPointF> a;
        std::optional<QPointF> b;
        if (pass.picture) {
            a = pictureAnchor(pass, pair.sign1);
            b = pictureAnchor(pass, pair.sign2);
        } else if (const HouseRegion* one = regionOf(pass.regions, pair.sign1),
                   *two = regionOf(pass.regions, pair.sign2);
                   one && two) {
            // On screen the line runs between the two houses' edges, its dots on the edges, so neither
            // crosses the names inside the houses.
            const QPointF from = Geo::centre(one->polygon);
            const QPointF to = Geo::centre(two->polygon);
            a = edgeToward(one->polygon, from, to);
            b = edgeToward(two->polygon, to, from);
        }
        if (!a || !b)
            continue;
        pass.p.setPen(pen);
        pass.p.setBrush(Qt::NoBrush);
        pass.p.drawLine(*a, *b);
        PlacedTextLog::line(pass.p, QLineF(*a, *b));
        if (!pass.picture) {
            pass.p.setPen(Qt::NoPen);
            pass.p.setBrush(d.highlight);
            pass.p.drawEllipse(*a, 4.0, 4.0);
            pass.p.drawEllipse(*b, 4.0, 4.0);
            PlacedTextLog::marker(pass.p, QRectF(*a - QPointF(4, 4), QSizeF(8, 8)));
            PlacedTextLog::marker(pass.p, QRectF(*b - QPointF(4, 4), QSizeF(8, 8)));
        }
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
    QFont face = d.fontFamily.isEmpty() ? font : AppFonts::font(d.fontFamily);
    const double boxShare = d.style == NatalChartStyle::Guru    ? 0.25
                            : d.style == NatalChartStyle::Bringu ? 0.22
                                                                 : 0.23;
    face.setPixelSize(std::max(1, static_cast<int>(std::lround(std::max(d.minTextSize, 7.0)))));
    face.setWeight(QFont::Bold);
    const QFontMetricsF metrics(face);
    const double lineHeight = metrics.height();
    const double gap = metrics.horizontalAdvance(u' ') * 1.5;
    QList<QList<double>> widths;
    for (const NatalChartHouse& house : housesBySign(d.houses, false)) {
        if (!house.bodies || house.bodies->isEmpty())
            continue;
        QList<double> names;
        for (const QString& body : *house.bodies)
            names << metrics.horizontalAdvance(ChartHoverText::localizeBody(body));
        widths << names;
    }
    // The same box, margin and label row as a house's drawing, growing the side until all fit.
    for (double side = 120;; side += 4) {
        const double bw = side * boxShare;
        const double inner = bw - 2 * std::max(4.0, bw * 0.08);
        const double label = std::max({9.0, side * 0.026, d.minTextSize}) * std::clamp(d.fontScale, 1.0, 1.3);
        const double height = inner - label - 5;
        bool fits = height > 0;
        for (const QList<double>& names : widths) {
            if (!fits)
                break;
            int lines = 1;
            double at = 0;
            for (double w : names) {
                if (w > inner)
                    fits = false;
                if (at > 0 && at + gap + w > inner) {
                    ++lines;
                    at = 0;
                }
                at += (at > 0 ? gap : 0) + w;
            }
            fits = fits && lines * lineHeight <= height;
        }
        if (fits || side > 4000)
            return side;
    }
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
        const QList<NatalChartHouse> bySign = housesBySign(d.houses, picture);
        switch (d.style) {
        case NatalChartStyle::Guru:
            drawGuru(pass, bySign);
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
            placeHouses(pass, bySign, d.style == NatalChartStyle::SunIrregular, &Geo::sunPolygon,
                        &Geo::sunLabelPoint, 0.23);
            break;
        }
        case NatalChartStyle::Bringu:
            drawLines(pass, {{{0, 0}, {1, 1}},
                             {{1, 0}, {0, 1}},
                             {{0, 0.5}, {0.5, 0}},
                             {{0.5, 0}, {1, 0.5}},
                             {{1, 0.5}, {0.5, 1}},
                             {{0.5, 1}, {0, 0.5}}});
            placeHouses(pass, bySign, true, &Geo::bringuPolygon, &Geo::bringuLabelPoint, 0.22);
            break;
        }
        drawExchanges(pass);
        for (const auto& box : pass.boxes)
            box();
        if (d.style == NatalChartStyle::Bringu)
            pass.text(d.caption, d.ink, 600, Align::Centre, r.captionSize,
                      QRectF(square.left(), square.bottom() + 4, square.width(), r.captionHeight - 4));
        else
            drawCentre(pass);
    }
    painter.restore();
    return pass.regions;
}

} // namespace nv::ui
