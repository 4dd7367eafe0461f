#include "Controls/Horoscope/SudarshanaChakraPainter.h"

#include "Controls/Horoscope/PaintConventions.h"
#include "Core/Painting/PlacedTextLog.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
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

std::optional<SudarshanaChakraLayout> SudarshanaChakraPainter::layout(const QRectF& bounds,
                                                                      const SudarshanaChakraDrawing& d) {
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

    const auto at = [&](double r, double angle) {
        return QPointF(l.centre.x() + r * std::cos(angle), l.centre.y() + r * std::sin(angle));
    };
    const auto place = [&](Ring ring, int sector, const QString& text, double angle, double r, double size,
                           bool body) {
        l.labels.append({ring, sector, text, angle, at(r, angle), size, body});
    };

    for (int k = 1; k <= 12; ++k)
        place(Ring::Houses, k, QString::number(k), sectorAngle(k), houseNumbers * unit, l.houseNumberSize,
              false);
    if (!d.chart)
        return l;

    const ChartDto& chart = *d.chart;
    const std::array<int, 3> starts{chart.ascendantSign, signOf(chart, u"Mo"), signOf(chart, u"Su")};
    l.startSigns = starts;

    for (std::size_t r = 0; r < rings.size(); ++r)
        for (int k = 1; k <= 12; ++k)
            place(rings[r].ring, k, QString::number(mod12(starts[r] + k - 2) + 1), sectorAngle(k),
                  rings[r].signs * unit, l.signNumberSize, false);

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
            const auto n = static_cast<double>(group.size());
            const double step = std::min((pi / 6) / (n + 1), 0.18);
            double angle = sectorAngle(k) + step * (n - 1) / 2;
            for (const QString& label : group) {
                place(rings[r].ring, k, label, angle, rings[r].bodies * unit, l.bodySize, true);
                angle -= step;
            }
        }
    }
    return l;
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
        const double a = -pi / 2 - i * pi / 6 + pi / 12;
        const QPointF direction(std::cos(a), std::sin(a));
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

    QFont base = d.fontFamily.isEmpty() ? AppFonts::font(QGuiApplication::font().family())
                                        : AppFonts::font(d.fontFamily);
    base.setStyle(QFont::StyleNormal);
    base.setWeight(QFont::Normal);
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
            QFont font = AppFonts::forText(base, label.text);
            font.setPixelSize(pixels);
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
