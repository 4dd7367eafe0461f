#include "Controls/Horoscope/KpChartPainter.h"

#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/RasiChartGeometry.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <QMap>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nv::ui {

namespace {

QString abbreviation(const std::optional<QString>& code) {
    return LocalizationService::getBodyAbbreviation(code.value_or(QString()));
}

/// The outline a pen of `width` with square corners draws around `box`, filled as four strips that do not
/// overlap: the raster engine fills a strip far faster than it strokes a line, with the same edges.
void outline(QPainter& painter, const QRectF& box, const QBrush& brush, double width) {
    const double h = width / 2;
    painter.fillRect(QRectF(box.left() - h, box.top() - h, box.width() + width, width), brush);
    painter.fillRect(QRectF(box.left() - h, box.bottom() - h, box.width() + width, width), brush);
    painter.fillRect(QRectF(box.left() - h, box.top() + h, width, box.height() - width), brush);
    painter.fillRect(QRectF(box.right() - h, box.top() + h, width, box.height() - width), brush);
    if (PlacedTextLog::isOpen()) {
        const QPolygonF corners(box);
        for (int side = 0; side < 4; ++side)
            PlacedTextLog::line(painter, QLineF(corners.at(side), corners.at(side + 1)));
    }
}

struct MeasuredEntry {
    int sign = 0;
    QString label;
    QString lords;
};

using Groups = QMap<int, QList<MeasuredEntry>>;

// A cell's margins, as shares of its width and height.
constexpr double marginX = 0.03;
constexpr double marginY = 0.04;
// The gap between an entry's label and its lords, at the probe's 10 px.
constexpr double lordsGap = 6;

/// Entries by sign in input order; signs outside 1..12 are never drawn but still set the font.
Groups groupsOf(const KpChartDrawing& d) {
    Groups groups;
    if (d.chart && d.chart->entries)
        for (const KpChartEntry& e : *d.chart->entries)
            groups[e.sign()].append({e.sign(), KpChartPainter::entryLabel(e), KpChartPainter::entryLords(e)});
    return groups;
}

/// The fullest cell's entry count and the tallest line, widest label and widest lords at 10 px.
struct Probe {
    qsizetype fullest = 0;
    double height = 0;
    double label = 0;
    double lords = 0;
};

Probe probe(const Groups& groups, const QFont& base, const QPaintDevice* device) {
    Probe p;
    for (const auto& g : groups)
        p.fullest = std::max(p.fullest, g.size());
    if (p.fullest == 0)
        return p;
    const ChartText::Measurer measure(ChartText::sized(base, 10, 400, device), device);
    for (const auto& g : groups)
        for (const MeasuredEntry& e : g) {
            const ChartText::Extent l = measure(e.label);
            const ChartText::Extent r = measure(e.lords);
            p.height = std::max({p.height, l.height, r.height});
            p.label = std::max(p.label, l.width);
            p.lords = std::max(p.lords, r.width);
        }
    return p;
}

/// Latin abbreviations and degrees are set without kerning, which halves their cost; Sinhala is always
/// shaped.
QFont unshaped(QFont base) {
    base.setStyleStrategy(QFont::StyleStrategy(base.styleStrategy() | QFont::PreferNoShaping));
    return base;
}

/// The centre's two sizes: the ascendant's name, and its degree a fifth smaller.
std::pair<double, double> centreSizes(double middleHeight, const KpChartDrawing& d) {
    const double e = std::clamp(middleHeight * 0.14, 10.0, 28.0);
    const double g = std::max(std::min(d.textGrowth * e, middleHeight * 0.2), d.minTextSize);
    return {g, std::max(g * 0.8, d.minTextSize)};
}

} // namespace

QSizeF KpChartPainter::measure(std::optional<double> width, std::optional<double> height) {
    double w = 0;
    if (!height)
        w = width ? *width : 500.0;
    else
        w = width ? std::min(*width, 1.25 * *height) : 1.25 * *height;
    w = std::max(w, 200.0);
    return {w, w / 1.25};
}

QString KpChartPainter::degreeInSign(double longitude) {
    const double r = longitude - std::floor(longitude / 30) * 30;
    const double whole = std::trunc(r);
    const int minutes = static_cast<int>(std::trunc((r - whole) * 60));
    return QStringLiteral("%1°%2")
        .arg(static_cast<int>(whole), 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

QString KpChartPainter::entryLabel(const KpChartEntry& entry) {
    QString name =
        entry.kind == KpChartEntryKind::Cusp ? QString::number(entry.cuspNumber) : abbreviation(entry.code);
    if (entry.isRetrograde)
        name = QLatin1Char('(') + name + QLatin1Char(')');
    return name + QLatin1Char(' ') + degreeInSign(entry.longitude);
}

QString KpChartPainter::entryLords(const KpChartEntry& entry) {
    return abbreviation(entry.starLord) + QLatin1Char('-') + abbreviation(entry.subLord);
}

double KpChartPainter::readableWidth(const KpChartDrawing& d, const QFont& font, const QPaintDevice* device) {
    if (d.minTextSize <= 0)
        return 0;
    const QFont base = unshaped(d.fontFamily.trimmed().isEmpty() ? font : AppFonts::font(d.fontFamily));
    const Probe p = probe(groupsOf(d), base, device);
    const double least = d.minTextSize;
    // The cell that holds the widest label and lords side by side, and the fullest cell's lines, at the
    // smallest size, as paint fits its type.
    double width = p.fullest > 0 ? 4 * least * (p.label + lordsGap + p.lords) / 10 / (1 - 2 * marginX) : 0;
    const double lines = static_cast<double>(std::max<qsizetype>(4, p.fullest));
    const double height = p.fullest > 0 ? 4 * least * p.height / 10 * lines / (1 - 2 * marginY) : 0;
    width = std::max(width, 1.25 * height);
    if (d.chart) {
        // The centre is half the box each way; its texts at their size there.
        const double side = std::max(width, 200.0);
        const auto [g, g2] = centreSizes(side / 1.25 / 2, d);
        const ChartText::Extent a =
            ChartText::measure(ChartText::sized(base, g, 600, device), d.ascendantName, device);
        const ChartText::Extent b =
            ChartText::measure(ChartText::sized(base, g2, 400, device),
                               degreeInSign(d.chart->ascendantLongitude) + u'′', device);
        width = std::max({width, 2 * (a.width + 2 * least), 1.25 * 2 * (a.height + b.height + least)});
    }
    return std::max(200.0, std::ceil(width));
}

KpChartLayout KpChartPainter::paint(QPainter& painter, const QRectF& bounds, const KpChartDrawing& d) {
    KpChartLayout layout;
    const double W = bounds.width();
    const double H = bounds.height();
    if (W <= 0 || H <= 0)
        return layout;
    const QPaintDevice* device = painter.device();

    const double bw = std::min(W, 1.25 * H);
    const double bh = bw / 1.25;
    const double left = bounds.left() + (W - bw) / 2;
    const double top = bounds.top() + (H - bh) / 2;
    const double cw = bw / 4;
    const double ch = bh / 4;
    layout.box = QRectF(left, top, bw, bh);

    painter.save();

    const Groups groups = groupsOf(d);
    const double mx = cw * marginX;
    const double my = ch * marginY;
    const double aw = cw - 2 * mx;
    const double ah = ch - 2 * my;

    // Sixty short labels are measured and laid out at every new chart.
    const QFont base = unshaped(ChartText::baseFont(d.fontFamily, painter));
    const Probe p = probe(groups, base, device);
    double lh = p.fullest < 5 ? ah / 4 : ah / static_cast<double>(p.fullest);
    double F = std::max(5.0, lh * 0.8);
    if (p.fullest > 0)
        F = std::max(5.0, std::min(lh * 10 / std::max(p.height, 1e-9),
                                   aw * 10 / std::max(1.0, p.label + lordsGap + p.lords)));
    if (F < d.minTextSize) {
        // Drawn smaller than its readable width (its host is short of room): the type keeps the smallest
        // size and the lines their height, so they never run into each other.
        F = d.minTextSize;
        lh = std::max(lh, F * p.height / 10);
    }
    layout.fontSize = F;
    layout.lineHeight = lh;

    const QFont font = ChartText::sized(base, F, 400, device);
    const ChartText::Measurer measure(font, device);
    for (int k = 1; k <= 12; ++k) {
        const QPoint cell = RasiChartGeometry::borderCell(k);
        const QRectF box(left + cell.x() * cw, top + cell.y() * ch, cw, ch);
        outline(painter, box, d.line, 1);
        const auto it = groups.constFind(k);
        if (it == groups.constEnd())
            continue;
        const double x = box.left() + mx;
        const double y = box.top() + my;
        for (qsizetype i = 0; i < it->size(); ++i) {
            const MeasuredEntry& e = it->at(i);
            const double lineTop = y + static_cast<double>(i) * lh;
            const ChartText::Extent l = measure(e.label);
            const ChartText::Extent r = measure(e.lords);
            const QPointF labelAt(x, lineTop + (lh - l.height) / 2);
            const QPointF lordsAt(x + aw - r.width, lineTop + (lh - r.height) / 2);
            ChartText::draw(painter, font, d.planet, labelAt, e.label, l);
            ChartText::draw(painter, font, d.lord, lordsAt, e.lords, r);
            layout.lines.append({k, e.label, e.lords, QRectF(labelAt, QSizeF(l.width, l.height)),
                                 QRectF(lordsAt, QSizeF(r.width, r.height))});
        }
    }

    const QRectF middle(left + cw, top + ch, 2 * cw, 2 * ch);
    outline(painter, middle, d.line, 1);
    if (d.chart) {
        const double h = middle.height();
        const auto [g, g2] = centreSizes(h, d);
        layout.ascendantText = d.ascendantName;
        layout.degreeText = degreeInSign(d.chart->ascendantLongitude) + QStringLiteral("′");
        const QFont first = ChartText::sized(base, g, 600, device);
        const QFont second = ChartText::sized(base, g2, 400, device);
        const ChartText::Extent a = ChartText::measure(first, layout.ascendantText, device);
        const ChartText::Extent b = ChartText::measure(second, layout.degreeText, device);
        const double y0 = middle.top() + (h - (a.height + b.height)) / 2;
        ChartText::draw(painter, first, d.ink, {middle.left() + (middle.width() - a.width) / 2, y0},
                        layout.ascendantText, a);
        ChartText::draw(painter, second, d.ink,
                        {middle.left() + (middle.width() - b.width) / 2, y0 + a.height}, layout.degreeText,
                        b);
    }
    painter.restore();
    return layout;
}

} // namespace nv::ui
