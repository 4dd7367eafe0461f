#include "Controls/Horoscope/HouseChartPainter.h"

#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/PaintConventions.h"
#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <QImage>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>

namespace nv::ui {

namespace {

constexpr double nakshatraSpan = 360.0 / 27.0;

double wrap360(double degrees) {
    return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
}

QPointF pointAt(QPointF centre, double radius, double angle) {
    const double a = angle * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a)};
}

QRectF circle(QPointF centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

bool blank(const QString& text) {
    return text.trimmed().isEmpty();
}

bool joinsPrevious(QChar c) {
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c.unicode() == 0x200C || c.unicode() == 0x200D;
    }
}

bool crosses(const QLineF& line, const QRectF& box) {
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&](const QLineF& edge) {
        return line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

/// The lines of the house band a body's label keeps off: the cusps and the sign boundaries.
QList<QLineF> bandLines(const QList<HouseCuspDto>& cusps, const HouseChartMetrics& m, double reference) {
    QList<QLineF> lines;
    const auto radialAt = [&](double longitude) {
        const double a = HouseChartPainter::screenAngle(longitude, reference);
        lines << QLineF(pointAt(m.centre, 0.3 * m.radius, a), pointAt(m.centre, 0.73 * m.radius, a));
    };
    for (const HouseCuspDto& cusp : cusps)
        radialAt(cusp.startLongitude);
    for (int i = 0; i < 12; ++i)
        radialAt(30.0 * i);
    return lines;
}

QPen pen(const QBrush& brush, double width) {
    QPen p(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    p.setMiterLimit(10);
    return p;
}

/// A cluster of a curved label in its place: its outline, the turn that places it, and the bounds of the
/// placed outline.
struct PlacedCluster {
    QPainterPath outline;
    QTransform turn;
    QRectF bounds;
    QString label; // the whole name the cluster belongs to
    double pixelSize = 0;
};

/// The clusters of a curved label placed along its circle (see HouseChartPainter::drawCurvedLabel).
void placeCurvedLabel(QList<PlacedCluster>& out, const QPaintDevice* device, const QString& text,
                      const QFont& font, QPointF centre, double radius, double angle,
                      ChartText::GlyphOutlines& glyphs) {
    if (blank(text) || radius <= 0)
        return;
    const bool upper = wrap360(angle) > 180;
    const ChartText::Measurer measure(font, device);
    const QStringList parts = HouseChartPainter::clusters(text);
    // Each cluster is shaped as a run of its own, so a conjunct is shaped whole.
    const auto shaped = ChartText::shapeRuns(parts, font, device, glyphs);
    QList<ChartText::Extent> extents;
    extents.reserve(parts.size());
    double total = 0;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        extents.append(measure.withWidth(parts[k], shaped->advances[k]));
        total += shaped->advances[k];
    }
    const double a = angle * std::numbers::pi / 180.0;
    double g = upper ? a - total / (2 * radius) : a + total / (2 * radius);
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const ChartText::Extent& e = extents[k];
        const double half = e.width / (2 * radius);
        const double mid = (upper ? g + half : g - half) * 180.0 / std::numbers::pi;
        const QPointF at = pointAt(centre, radius, mid);
        QTransform turn;
        turn.translate(at.x(), at.y());
        turn.rotate(mid - 90 + (upper ? 180 : 0));
        turn.translate(-e.width / 2, -e.height / 2 + e.ascent);
        out.append({shaped->outlines[k], turn, turn.mapRect(shaped->outlines[k].controlPointRect()), text,
                    ChartText::pixelsOf(font, device)});
        g += upper ? e.width / radius : -e.width / radius;
    }
}

/// Fills placed clusters, only those reaching into the rows from `top` to `bottom` when these are given.
/// Each cluster is filled as outlines turned to its place: text drawn at a new angle every time would
/// rasterise its glyphs anew anyway, and a small path fills far faster than one spanning the arc.
void fillClusters(QPainter& painter, const QList<PlacedCluster>& clusters, const QBrush& brush,
                  std::optional<std::pair<double, double>> rows = std::nullopt) {
    for (const PlacedCluster& cluster : clusters) {
        if (rows && (cluster.bounds.bottom() < rows->first || cluster.bounds.top() > rows->second))
            continue;
        // A path keeps lazily made helpers, so bands on other threads each fill a copy of their own.
        painter.fillPath(cluster.turn.map(cluster.outline), brush);
        if (PlacedTextLog::isOpen())
            PlacedTextLog::text(painter, cluster.label, cluster.outline.controlPointRect(), cluster.pixelSize,
                                cluster.turn);
    }
}

QStringList namesOfRings() {
    QStringList names;
    for (int k = 1; k <= 27; ++k)
        names << LocalizationService::getNakshatraName(k);
    for (int i = 1; i <= 12; ++i)
        names << LocalizationService::getSignName(i);
    return names;
}

class HousePass {
public:
    HousePass(QPainter& painter, const HouseChartDrawing& d, const HouseChartMetrics& m,
              QStringList names = namesOfRings())
        : p(painter)
        , d(d)
        , m(m)
        , c(m.centre)
        , R(m.radius)
        , device(painter.device())
        , base(ChartText::baseFont(d.fontFamily, painter))
        , reference(HouseChartPainter::referenceLongitude(d.houseCusps))
        , ringNames(std::move(names)) {
        const QBrush outline = d.ringBorder ? *d.ringBorder : d.foreground;
        thin = pen(outline, 1);
        thick = pen(outline, 1.5);
        QBrush dashBrush = outline;
        if (outline.style() == Qt::SolidPattern) {
            QColor faded = outline.color();
            faded.setAlphaF(faded.alphaF() * 0.45f);
            dashBrush = QBrush(faded);
        }
        dashed = pen(dashBrush, 0.8);
        dashed.setDashPattern(PaintConventions::standardDash());
    }

    double angle(double longitude) const { return HouseChartPainter::screenAngle(longitude, reference); }

    /// A sector of a ring, unless `rows` are given and it lies outside them.
    void sector(double r1, double r2, double a, double b, const QBrush& fill,
                const std::optional<std::pair<double, double>>& rows) {
        const double sweep = wrap360(b - a);
        QPainterPath path;
        path.moveTo(pointAt(c, r2, a));
        path.arcTo(circle(c, r2), PaintConventions::qtAngle(a), PaintConventions::qtAngle(sweep));
        path.lineTo(pointAt(c, r1, b));
        path.arcTo(circle(c, r1), PaintConventions::qtAngle(b), -PaintConventions::qtAngle(sweep));
        path.closeSubpath();
        // A band draws only what reaches its rows: the rasteriser would walk a whole outline to keep a
        // few of its rows or none.
        if (rows) {
            const QRectF bounds = path.controlPointRect();
            if (bounds.bottom() + 1 < rows->first || bounds.top() - 1 > rows->second)
                return;
        }
        p.setPen(thin);
        p.setBrush(fill);
        p.drawPath(path);
    }

    void radial(const QPen& linePen, double screenAngle, double from, double to) {
        p.setPen(linePen);
        p.drawLine(pointAt(c, from, screenAngle), pointAt(c, to, screenAngle));
        PlacedTextLog::line(p, QLineF(pointAt(c, from, screenAngle), pointAt(c, to, screenAngle)));
    }

    void ring(const QPen& ringPen, double radius) {
        p.setPen(ringPen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle(c, radius));
    }

    /// The font of a centred label and the label's extent in it.
    std::pair<QFont, ChartText::Extent> measured(const QString& text, int weight, double size) {
        const QFont font = ChartText::sized(base, size, weight, device);
        auto it = measurers.find({size, weight});
        if (it == measurers.end())
            it = measurers.try_emplace({size, weight}, font, device).first;
        return {font, it->second(text)};
    }

    void centredLabel(const QString& text, const QBrush& brush, int weight, QPointF at, double size) {
        if (blank(text))
            return;
        const auto [font, e] = measured(text, weight, size);
        ChartText::draw(p, font, brush, {at.x() - e.width / 2, at.y() - e.height / 2}, text, e);
    }

    /// Measures and lays out ahead the labels drawn after the names of the rings: house numbers, bodies and
    /// the centre title.
    void prepareLabels() {
        const auto prepare = [&](const QString& text, int weight, double size) {
            if (!blank(text))
                ChartText::prepare(measured(text, weight, size).first, text, device);
        };
        for (const HouseCuspDto& cusp : *d.houseCusps)
            prepare(QString::number(cusp.houseNumber), 600, m.houseNumberSize);
        for (const HouseChartBody& body : bodies())
            prepare(body.label, 700, body.selected ? 1.1 * m.bodySize : m.bodySize);
        prepare(LocalizationService::getString(d.centerTitleKey), 600, m.centerTitleSize);
    }

    /// The chart's face: everything but the bodies, which only the cusps, sizes, colours, fonts and
    /// language change. The bodies never reach into the centre, so its disc and title go in the face too.
    void face() {
        placeRingLabels();
        rings();
        centreDisc();
        houseNumbers();
        centreTitle();
    }

    void centreDisc() {
        p.setPen(thick);
        p.setBrush(d.centerFill);
        p.drawEllipse(circle(c, 0.3 * R));
    }

    void centreTitle() {
        centredLabel(LocalizationService::getString(d.centerTitleKey), d.foreground, 600, c,
                     m.centerTitleSize);
    }

    /// The bodies in their places, placed once a pass.
    const QList<HouseChartBody>& bodies() {
        if (!placedBodies)
            placedBodies = HouseChartPainter::placeBodies(d, m, base, device);
        return *placedBodies;
    }

    /// The face up to the names of the rings; only what reaches into the rows from `top` to `bottom` of the
    /// painter's space when these are given. `dashes` draws the dashed lines: their dashes start where a line
    /// starts, so a painter that cuts the rows short must not draw them. The names are those `names` placed,
    /// once `placed` is ready, else this pass's own.
    void rings(std::optional<std::pair<double, double>> rows = std::nullopt, QPainter* dashes = nullptr,
               const HousePass* names = nullptr, const std::shared_future<void>* placed = nullptr) {
        const QList<HouseCuspDto>& cusps = *d.houseCusps;
        for (const HouseCuspDto& cusp : cusps)
            sector(0.3 * R, 0.73 * R, angle(cusp.startLongitude), angle(cusp.endLongitude),
                   cusp.houseNumber % 2 != 0 ? d.houseOddFill : d.houseEvenFill, rows);
        for (int i = 0; i < 12; ++i) {
            const QLineF line(pointAt(c, 0.73 * R, angle(30.0 * i)), pointAt(c, 0.3 * R, angle(30.0 * i)));
            if (rows && (std::max(line.y1(), line.y2()) < rows->first ||
                         std::min(line.y1(), line.y2()) > rows->second))
                continue;
            const bool startsHere = !rows || (line.y1() >= rows->first + 1 && line.y1() <= rows->second - 1);
            QPainter& dashing = startsHere || !dashes ? p : *dashes;
            dashing.setPen(dashed);
            dashing.drawLine(line);
            PlacedTextLog::line(dashing, line);
        }
        for (const HouseCuspDto& cusp : cusps)
            radial(thick, angle(cusp.startLongitude), 0.73 * R, 0.3 * R);
        for (int i = 0; i < 12; ++i)
            sector(0.73 * R, 0.855 * R, angle(30.0 * i), angle(30.0 * (i + 1)), d.rasiRing, rows);
        for (int k = 0; k < 27; ++k)
            sector(0.855 * R, R, angle(k * nakshatraSpan), angle((k + 1) * nakshatraSpan), d.nakshatraRing,
                   rows);
        ring(thick, R);
        ring(thin, 0.855 * R);
        ring(thin, 0.73 * R);
        if (placed)
            placed->wait();
        fillClusters(p, names ? names->ringGlyphs : ringGlyphs, QBrush(Qt::white), rows);
    }

    void houseNumbers() {
        for (const HouseCuspDto& cusp : *d.houseCusps)
            centredLabel(QString::number(cusp.houseNumber), d.foreground, 600,
                         pointAt(c, 0.63 * R, angle(cusp.midLongitude)), m.houseNumberSize);
    }

    void placeRingLabels() {
        ringGlyphs.clear();
        ringLabels(0, 27, m.nakshatraNameSize, (R + 0.855 * R) / 2, 0.145 * R);
        ringLabels(27, 12, m.signNameSize, (0.855 * R + 0.73 * R) / 2, 0.125 * R);
    }

    /// The names of a ring of `cells` equal cells `band` deep, from `ringNames[first]`, each centred in its
    /// cell. A name longer than its cell is drawn smaller until it fits with a little space to either side;
    /// a name of two words goes on two lines, one above the other, when that draws it larger. Below three
    /// fifths of the ring's size, or below the smallest text size on screen, a name stops shrinking: it may
    /// then touch its neighbours, but stays legible (on screen the host gives the chart its readable side).
    void ringLabels(qsizetype first, int cells, double size, double radius, double band) {
        const double span = 360.0 / cells;
        const double room = 2 * std::numbers::pi * radius / cells - 0.4 * size;
        const QFont font = ChartText::sized(base, size, 400, device);
        ChartText::GlyphOutlines glyphs;
        // A name is as wide as its clusters drawn one by one, whose shapes the draw then takes as they are.
        const auto fitted = [&](const QString& text) {
            const auto shaped = ChartText::shapeRuns(HouseChartPainter::clusters(text), font, device, glyphs);
            const double width = std::accumulate(shaped->advances.cbegin(), shaped->advances.cend(), 0.0);
            return width > room ? size * room / width : size;
        };
        const auto fontOf = [&](double s) {
            s = std::max({s, 0.6 * size, d.minTextSize});
            return s == size ? font : ChartText::sized(base, s, 400, device);
        };
        for (int k = 0; k < cells; ++k) {
            const QString& name = ringNames[first + k];
            const double a = angle((k + 0.5) * span);
            const double oneLine = fitted(name);
            const qsizetype space = name.indexOf(QLatin1Char(' '));
            const QString top = name.left(space);
            const QString bottom = name.mid(space + 1).trimmed();
            const double twoLines =
                oneLine < size && space > 0 ? std::min({fitted(top), fitted(bottom), band * 0.42}) : 0;
            if (twoLines <= oneLine) {
                placeCurvedLabel(ringGlyphs, device, name, fontOf(oneLine), c, radius, a, glyphs);
                continue;
            }
            // Text in the upper half stands on the circle, in the lower half it hangs from it: the first
            // line is the outer one above, the inner one below.
            const bool upper = wrap360(a) > 180;
            const double offset = band * 0.22;
            const QFont lines = fontOf(twoLines);
            placeCurvedLabel(ringGlyphs, device, top, lines, c, radius + (upper ? offset : -offset), a,
                             glyphs);
            placeCurvedLabel(ringGlyphs, device, bottom, lines, c, radius + (upper ? -offset : offset), a,
                             glyphs);
        }
    }

    /// The bodies and the selection, drawn over the face.
    void drawBodies(QList<BodyHitRegion>& hits) {
        for (const HouseChartBody& body : bodies()) {
            if (body.selected) {
                p.setPen(pen(d.selectedPlanet, 1.2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(circle(body.point, 0.85 * m.hitHalf));
                centredLabel(body.label, d.selectedPlanet, 700, body.point, 1.1 * m.bodySize);
            } else {
                centredLabel(body.label, d.foreground, 700, body.point, m.bodySize);
            }
            hits.append({body.name, circle(body.point, m.hitHalf)});
        }
    }

    /// Everything that goes into the face, to tell whether a face drawn before is still this one.
    struct FaceKey {
        QSizeF size;
        QPointF offset;
        /// The part of the face the device shows, in the image's pixels from the face's corner.
        QRect shown;
        int dpi = 0;
        QPainter::RenderHints hints;
        QList<HouseCuspDto> cusps;
        QBrush foreground;
        std::optional<QBrush> ringBorder;
        QBrush nakshatraRing;
        QBrush rasiRing;
        QBrush houseOddFill;
        QBrush houseEvenFill;
        QFont base;
        double nakshatraNameSize = 0;
        double signNameSize = 0;
        double houseNumberSize = 0;
        QBrush centerFill;
        QString centerTitle;
        double centerTitleSize = 0;
        QStringList ringNames;
        quint64 shapes = 0;

        bool operator==(const FaceKey&) const = default;
    };

    /// On a pixel device the face is drawn once into an image and copied at every later draw of the same
    /// face (a click, an expose, a theme redraw of the same colours); anywhere else, and when the painter
    /// scales, turns or blends, it is drawn anew. The image composes over the background exactly as the
    /// face drawn directly does, so the picture is the same.
    bool copyKeptFace(const QRectF& bounds) {
        const QPaintEngine* engine = p.paintEngine();
        const QTransform toDevice = p.deviceTransform();
        // A log open wants the face's texts and lines where the device shows them, which the bands, each
        // drawing its own rows, and a copied face cannot tell.
        if (PlacedTextLog::isOpen() || !engine || engine->type() != QPaintEngine::Raster ||
            toDevice.type() > QTransform::TxTranslate || p.opacity() != 1.0 ||
            p.compositionMode() != QPainter::CompositionMode_SourceOver || !device ||
            device->devicePixelRatioF() != 1.0)
            return false;
        const QPointF at = toDevice.map(bounds.topLeft());
        const QPoint whole(int(std::floor(at.x())), int(std::floor(at.y())));
        const QPointF offset = at - QPointF(whole);
        // A chart larger than the view of its scroll area draws only the part in view.
        QRect shown(0, 0, int(std::ceil(offset.x() + bounds.width())),
                    int(std::ceil(offset.y() + bounds.height())));
        if (const QRegion clip = engine->systemClip(); !clip.isEmpty())
            shown &= clip.boundingRect().translated(-whole);
        if (shown.isEmpty())
            return true;
        FaceKey key{bounds.size(),
                    offset,
                    shown,
                    device->logicalDpiY(),
                    p.renderHints(),
                    *d.houseCusps,
                    d.foreground,
                    d.ringBorder,
                    d.nakshatraRing,
                    d.rasiRing,
                    d.houseOddFill,
                    d.houseEvenFill,
                    base,
                    m.nakshatraNameSize,
                    m.signNameSize,
                    m.houseNumberSize,
                    d.centerFill,
                    LocalizationService::getString(d.centerTitleKey),
                    m.centerTitleSize,
                    ringNames,
                    ChartText::shapesGeneration()};
        static QMutex mutex;
        static QList<std::pair<FaceKey, QImage>> kept;
        QImage image;
        {
            const QMutexLocker lock(&mutex);
            for (const auto& [k, im] : std::as_const(kept))
                if (k == key)
                    image = im;
        }
        if (image.isNull()) {
            image = QImage(shown.size(), QImage::Format_ARGB32_Premultiplied);
            // The image's dots per inch are the device's, so text takes the same pixel sizes.
            image.setDotsPerMeterX(int(std::lround(device->logicalDpiX() / 0.0254)));
            image.setDotsPerMeterY(int(std::lround(device->logicalDpiY() / 0.0254)));
            faceInto(image, key.offset - bounds.topLeft() - QPointF(shown.topLeft()));
            const QMutexLocker lock(&mutex);
            // A few faces: two house charts of different sizes on one dashboard keep theirs.
            if (kept.size() >= 4)
                kept.removeFirst();
            kept.append({std::move(key), image});
        }
        // The painter only moves, so the image's corner lands on the whole device pixel it was drawn for.
        p.drawImage(QPointF(whole + shown.topLeft()) - QPointF(toDevice.dx(), toDevice.dy()), image);
        return true;
    }

    /// Draws the face into `image`, moved by `shift`. The rows are cut into bands, each drawn by a painter
    /// of its own rows only, so each rasterises only its part; no pixel straddles two bands, so the face
    /// comes out as one drawing of the whole, but for a few levels along thin lines crossing a band's edge.
    /// The names of the rings are shaped and placed here meanwhile, as fonts belong to their thread; the
    /// bands fill them once placed. The bands are handed out one at a time to the pool's threads and, once
    /// the names are placed, to this thread too: on two cores a pool thread alone would draw the whole face
    /// while this one waits, and a pool thread slow to wake leaves its bands to this one.
    void faceInto(QImage& image, QPointF shift) {
        uchar* const bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        QPainter facePainter(&image);
        facePainter.setRenderHints(p.renderHints());
        facePainter.setFont(p.font());
        facePainter.translate(shift);
        HousePass whole(facePainter, d, m, ringNames);
        std::promise<void> placing;
        const std::shared_future<void> placed = placing.get_future().share();
        const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
        // Bands of half a thread's share let this thread, which joins late, still take an even part.
        const int count = threads == 1 ? 1 : 2 * threads;
        const int rows = (image.height() + count - 1) / count;
        const auto view = [&](int top, int height) {
            QImage rowsOf(bits + top * stride, image.width(), height, stride, image.format());
            rowsOf.setDotsPerMeterX(image.dotsPerMeterX());
            rowsOf.setDotsPerMeterY(image.dotsPerMeterY());
            return rowsOf;
        };
        const auto band = [&](int index) {
            const int top = index * rows;
            const int height = std::min(rows, image.height() - top);
            if (height <= 0)
                return;
            QImage part = view(top, height);
            part.fill(Qt::transparent);
            QPainter painter(&part);
            painter.setRenderHints(p.renderHints());
            painter.translate(shift - QPointF(0, top));
            // Dashes run from a line's start, which a band's own rows may cut off: they are drawn on the
            // whole image, kept to the band's rows.
            QImage all = view(0, image.height());
            QPainter dashes(&all);
            dashes.setRenderHints(p.renderHints());
            dashes.setClipRect(QRect(0, top, image.width(), height));
            dashes.translate(shift);
            HousePass pass(painter, d, m, ringNames);
            pass.rings(std::pair(top - shift.y() - 1, top + height - shift.y() + 1), &dashes, &whole,
                       &placed);
            pass.centreDisc();
        };
        std::atomic<int> next = 0;
        const auto drawBands = [&] {
            for (int index = next++; index < count; index = next++)
                band(index);
        };
        QList<QFuture<void>> helpers;
        for (int k = 1; k < threads; ++k)
            helpers << QtConcurrent::run(drawBands);
        // The bands use what is here: they must end first. A helper not yet started runs here, on no band.
        const auto waitForBands = [&] {
            for (QFuture<void>& helper : helpers)
                helper.waitForFinished();
        };
        try {
            whole.placeRingLabels();
        } catch (...) {
            next = count;
            placing.set_value();
            waitForBands();
            throw;
        }
        placing.set_value();
        try {
            // The labels drawn over the face are laid out first: the bands share out what remains.
            whole.prepareLabels();
            drawBands();
        } catch (...) {
            next = count;
            waitForBands();
            throw;
        }
        waitForBands();
        whole.houseNumbers();
        whole.centreTitle();
        placedBodies = std::move(whole.placedBodies);
    }

    void draw(const QRectF& bounds, QList<BodyHitRegion>& hits) {
        if (!copyKeptFace(bounds))
            face();
        drawBodies(hits);
    }

private:
    QPainter& p;
    const HouseChartDrawing& d;
    const HouseChartMetrics& m;
    const QPointF c;
    const double R;
    const QPaintDevice* device;
    const QFont base;
    const double reference;
    QStringList ringNames;
    std::optional<QList<HouseChartBody>> placedBodies;
    QList<PlacedCluster> ringGlyphs;
    QPen thin;
    QPen thick;
    QPen dashed;
    // Looking a font up is dear: the labels of one size share it.
    std::map<std::pair<double, int>, ChartText::Measurer> measurers;
};

} // namespace

double HouseChartPainter::measure(std::optional<double> width, std::optional<double> height) {
    double side = 500;
    if (width && height)
        side = std::min(*width, *height);
    else if (width)
        side = *width;
    else if (height)
        side = *height;
    return std::max(side, 200.0);
}

HouseChartMetrics HouseChartPainter::metrics(const QRectF& bounds, double fontScale, double minTextSize) {
    HouseChartMetrics m;
    m.centre = bounds.center();
    const double R = std::min(bounds.width(), bounds.height()) * 0.5 - 4;
    const double S = std::clamp(fontScale, 1.0, 1.15);
    const double least = std::max(minTextSize, 0.0);
    m.radius = R;
    m.nakshatraNameSize = std::max(std::clamp((R - 0.855 * R) * 0.52, 7.0, 13.0), least);
    m.signNameSize = std::max(std::clamp((0.855 * R - 0.73 * R) * 0.5, 8.0, 15.0), least);
    m.houseNumberSize = std::max(std::clamp(0.048 * R, 9.0, 18.0) * S, least);
    m.bodySize = std::max(std::clamp(0.052 * R, 9.0, 18.0) * S, least);
    m.centerTitleSize = std::max(std::clamp(0.3 * R * 0.28, 9.0, 17.0), least);
    m.hitHalf = std::max(m.bodySize, 10.0);
    return m;
}

double HouseChartPainter::readableSide(const HouseChartDrawing& d, const QFont& fallback,
                                       const QPaintDevice* device) {
    const QFont base = d.fontFamily.trimmed().isEmpty() ? fallback : AppFonts::font(d.fontFamily);
    // Unhinted widths grow with the size: the names are measured once and scaled.
    constexpr double measured = 20;
    const QFont font = ChartText::sized(base, measured, 400, device);
    const ChartText::Measurer lineBox(font, device);
    ChartText::GlyphOutlines glyphs;
    const auto width = [&](const QString& text) {
        const auto shaped = ChartText::shapeRuns(clusters(text), font, device, glyphs);
        return std::accumulate(shaped->advances.cbegin(), shaped->advances.cend(), 0.0);
    };
    struct Name {
        double whole = 0;
        // The wider of its two lines, when it has two words.
        std::optional<double> lines;
        double height = 0;
    };
    QList<Name> names;
    for (const QString& name : namesOfRings()) {
        const qsizetype space = name.indexOf(QLatin1Char(' '));
        Name n{width(name), std::nullopt, lineBox(name).height};
        if (space > 0)
            n.lines = std::max(width(name.left(space)), width(name.mid(space + 1).trimmed()));
        names << n;
    }
    const double title = ChartText::Measurer(ChartText::sized(base, measured, 600, device),
                                             device)(LocalizationService::getString(d.centerTitleKey))
                             .width;
    // The tests of the drawing's own choice (ringLabels): a name fits on one line, or on two that the
    // band holds, each no wider than the inner line's arc.
    const auto ringFits = [&](qsizetype first, int cells, double size, double radius, double band) {
        const double scale = size / measured;
        const double room = 2 * std::numbers::pi * radius / cells - 0.4 * size;
        const double innerRoom = 2 * std::numbers::pi * (radius - 0.22 * band) / cells - 0.4 * size;
        for (qsizetype k = first; k < first + cells; ++k) {
            const Name& n = names[k];
            const bool oneLine = n.whole * scale <= room;
            const bool twoLines = n.lines && *n.lines * scale <= innerRoom && size <= 0.42 * band &&
                                  n.height * scale <= 0.44 * band;
            if (!oneLine && !twoLines)
                return false;
        }
        return true;
    };
    // Then the bodies, as placed: none over another or over a line of the house band.
    const auto bodiesFit = [&](const HouseChartMetrics& m) {
        if (!d.houseCusps || d.houseCusps->isEmpty())
            return true;
        const QList<HouseChartBody> placed = placeBodies(d, m, base, device);
        const ChartText::Measurer plain(ChartText::sized(base, m.bodySize, 700, device), device);
        const ChartText::Measurer selected(ChartText::sized(base, 1.1 * m.bodySize, 700, device), device);
        const QList<QLineF> lines = bandLines(*d.houseCusps, m, referenceLongitude(d.houseCusps));
        QList<QRectF> boxes;
        for (const HouseChartBody& body : placed) {
            const ChartText::Extent e = (body.selected ? selected : plain)(body.label);
            const QRectF box(body.point.x() - e.width / 2, body.point.y() - e.height / 2, e.width, e.height);
            if (std::any_of(boxes.cbegin(), boxes.cend(),
                            [&](const QRectF& o) { return o.intersects(box); }) ||
                std::any_of(lines.cbegin(), lines.cend(), [&](const QLineF& l) { return crosses(l, box); }))
                return false;
            boxes << box;
        }
        return true;
    };
    bool ringsFit = false;
    for (double side = 200;; side += 4) {
        const HouseChartMetrics m = metrics(QRectF(0, 0, side, side), d.fontScale, d.minTextSize);
        const double R = m.radius;
        ringsFit = ringsFit || (ringFits(0, 27, m.nakshatraNameSize, (R + 0.855 * R) / 2, 0.145 * R) &&
                                ringFits(27, 12, m.signNameSize, (0.855 * R + 0.73 * R) / 2, 0.125 * R) &&
                                title * m.centerTitleSize / measured <= 0.6 * R * 0.92);
        if ((ringsFit && bodiesFit(m)) || side >= 4000)
            return side;
    }
}

double HouseChartPainter::referenceLongitude(const std::optional<QList<HouseCuspDto>>& cusps) {
    if (cusps)
        for (const HouseCuspDto& cusp : *cusps)
            if (cusp.houseNumber == 1)
                return cusp.startLongitude;
    return 0;
}

double HouseChartPainter::screenAngle(double longitude, double reference) {
    return std::fmod(wrap360(longitude - reference) + 270.0, 360.0);
}

qsizetype HouseChartPainter::houseIndexOf(const QList<HouseCuspDto>& cusps, double longitude) {
    for (qsizetype i = 0; i < cusps.size(); ++i) {
        const double start = cusps[i].startLongitude;
        const double end = cusps[i].endLongitude;
        const bool inside =
            start <= end ? start <= longitude && longitude < end : longitude >= start || longitude < end;
        if (inside)
            return i;
    }
    return 0;
}

QList<HouseChartBody> HouseChartPainter::placeBodies(const HouseChartDrawing& d, const HouseChartMetrics& m,
                                                     const QFont& base, const QPaintDevice* device) {
    QList<HouseChartBody> placed;
    if (!d.houseCusps || d.houseCusps->isEmpty() || !d.planets || d.planets->isEmpty())
        return placed;
    const QList<HouseCuspDto>& cusps = *d.houseCusps;
    QList<QList<const PlanetPositionDto*>> houses(cusps.size());
    for (const PlanetPositionDto& planet : *d.planets)
        houses[houseIndexOf(cusps, planet.longitude)].append(&planet);

    const double reference = referenceLongitude(d.houseCusps);
    const double R = m.radius;
    const ChartText::Measurer plain(ChartText::sized(base, m.bodySize, 700, device), device);
    const ChartText::Measurer selected(ChartText::sized(base, 1.1 * m.bodySize, 700, device), device);
    const QList<QLineF> lines = bandLines(cusps, m, reference);
    for (qsizetype h = 0; h < houses.size(); ++h) {
        const QList<const PlanetPositionDto*>& bodies = houses[h];
        const qsizetype n = bodies.size();
        QList<HouseChartBody> house(n);
        for (qsizetype i = 0; i < n; ++i) {
            const PlanetPositionDto& planet = *bodies[i];
            HouseChartBody& body = house[i];
            body.name = planet.name.value_or(QString());
            body.label = LocalizationService::getBodyAbbreviation(body.name);
            if (planet.isRetrograde)
                body.label = QLatin1Char('(') + body.label + QLatin1Char(')');
            body.selected = d.selectedPlanetName && *d.selectedPlanetName == body.name;
            body.screenAngle = screenAngle(planet.longitude, reference);
        }
        // Lanes follow the longitudes from the house's start, whatever order the bodies came in.
        QList<qsizetype> byLongitude(n);
        std::iota(byLongitude.begin(), byLongitude.end(), 0);
        const double start = cusps[h].startLongitude;
        std::stable_sort(byLongitude.begin(), byLongitude.end(), [&](qsizetype a, qsizetype b) {
            return wrap360(bodies[a]->longitude - start) < wrap360(bodies[b]->longitude - start);
        });
        std::optional<QRectF> lastInLane[2];
        // The labels placed so far in this house, with the circles they stand on.
        QList<std::pair<QRectF, double>> boxes;
        const double span = wrap360(cusps[h].endLongitude - start);
        for (qsizetype rank = 0; rank < n; ++rank) {
            HouseChartBody& body = house[byLongitude[rank]];
            const int lane = static_cast<int>(rank % 2);
            body.radius = n == 1 ? 0.5 * R : (lane == 0 ? 0.565 * R : 0.435 * R);
            const ChartText::Extent e = (body.selected ? selected : plain)(body.label);
            const auto box = [&] {
                const QPointF at = pointAt(m.centre, body.radius, body.screenAngle);
                return QRectF(at.x() - e.width / 2, at.y() - e.height / 2, e.width, e.height);
            };
            // A label over a cusp or sign line, or over a label placed before it, moves to the nearest
            // angle inside its house where it is clear, half a degree at a time either way; when its lane
            // has no such angle, it tries the other lane's circle and then the middle one.
            const double own = body.screenAngle;
            const double at = wrap360(bodies[byLongitude[rank]]->longitude - start);
            const double laneRadius = body.radius;
            bool clear = false;
            for (const double radius :
                 {laneRadius, n == 1 ? 0.5 * R : (lane == 0 ? 0.435 * R : 0.565 * R), 0.5 * R}) {
                body.radius = radius;
                for (int step = 0; step <= 720 && !clear; ++step) {
                    const double delta = 0.5 * ((step + 1) / 2) * (step % 2 == 1 ? 1 : -1);
                    if (at + delta < 0 || at + delta > span)
                        continue;
                    body.screenAngle = wrap360(own + delta);
                    const QRectF b = box();
                    // A little space between two labels on one circle, so that two names never read as one.
                    const QRectF spaced = b.adjusted(-0.15 * e.height, 0, 0.15 * e.height, 0);
                    clear = std::none_of(boxes.cbegin(), boxes.cend(),
                                         [&](const auto& o) {
                                             return (o.second == radius ? spaced : b).intersects(o.first);
                                         }) &&
                            std::none_of(lines.cbegin(), lines.cend(),
                                         [&](const QLineF& l) { return crosses(l, b); });
                }
                if (clear)
                    break;
            }
            if (!clear) {
                // No place in the house is clear of everything: as before, clear of the lane's last one.
                body.radius = laneRadius;
                body.screenAngle = own;
                for (int step = 0; step < 720 && lastInLane[lane] && box().intersects(*lastInLane[lane]);
                     ++step)
                    body.screenAngle = std::fmod(body.screenAngle + 0.5, 360.0);
            }
            body.point = pointAt(m.centre, body.radius, body.screenAngle);
            lastInLane[lane] = box();
            boxes.append({box(), body.radius});
        }
        placed += house;
    }
    return placed;
}

QStringList HouseChartPainter::clusters(const QString& text) {
    QStringList out;
    for (const QChar ch : text) {
        const bool join = !out.isEmpty() && (joinsPrevious(ch) || out.last().endsWith(QChar(0x200D)) ||
                                             out.last().endsWith(QChar(0x0DCA)));
        if (join)
            out.last().append(ch);
        else
            out.append(QString(ch));
    }
    return out;
}

void HouseChartPainter::drawCurvedLabel(QPainter& painter, const QString& text, const QFont& font,
                                        const QBrush& brush, QPointF centre, double radius, double angle) {
    ChartText::GlyphOutlines glyphs;
    QList<PlacedCluster> placed;
    placeCurvedLabel(placed, painter.device(), text, font, centre, radius, angle, glyphs);
    fillClusters(painter, placed, brush);
}

QList<BodyHitRegion> HouseChartPainter::paint(QPainter& painter, const QRectF& bounds,
                                              const HouseChartDrawing& drawing) {
    QList<BodyHitRegion> hits;
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return hits;
    const HouseChartMetrics m = metrics(bounds, drawing.fontScale, drawing.minTextSize);
    painter.save();
    if (!drawing.houseCusps || drawing.houseCusps->isEmpty()) {
        painter.setPen(pen(drawing.foreground, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle(m.centre, m.radius));
    } else {
        HousePass(painter, drawing, m).draw(bounds, hits);
    }
    painter.restore();
    return hits;
}

} // namespace nv::ui
