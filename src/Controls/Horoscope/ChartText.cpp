#include "Controls/Horoscope/ChartText.h"

#include "Core/Painting/PlacedTextLog.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <optional>

namespace nv::ui {

namespace {

// Font engines round a size's ascent and descent to whole pixels, which breaks sizes fitted from a measure
// at another size; measured large and scaled down, the extent grows in step with the size.
constexpr double measuringPixels = 256;

double dpiOf(const QPaintDevice* device) {
    return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
}

double scaleOf(const QFont& font, const QPaintDevice* device) {
    return measuringPixels / std::max(0.1, font.pointSizeF() * dpiOf(device) / 72.0);
}

QFont scaled(QFont font, double k) {
    font.setPointSizeF(font.pointSizeF() * k);
    return font;
}

QFont sinhalaFace(QFont font) {
    font.setFamilies({AppFonts::sinhalaInterfaceFamily});
    return font;
}

/// Everything that makes a font measure or shape differently, and the device's resolution.
QString fontKey(const QFont& font, const QPaintDevice* device) {
    QString key = font.families().join(QChar(0x1E));
    key += QChar(0x1F);
    key += font.family();
    key += QChar(0x1F);
    // The numbers go in as their bits: formatting them would cost more than the lookup saves.
    const double numbers[] = {font.pointSizeF(),
                              double(font.weight()),
                              double(font.style()),
                              double(font.letterSpacingType()),
                              font.letterSpacing(),
                              double(font.stretch()),
                              double(font.hintingPreference()),
                              double(font.styleStrategy()),
                              dpiOf(device)};
    key.append(reinterpret_cast<const QChar*>(numbers), qsizetype(sizeof(numbers) / (sizeof(QChar))));
    return key;
}

/// Values kept between draws by key, for any thread. A full table starts again empty: a chart's labels
/// are far fewer than the limit, so only a long session of many sizes and languages ever fills it.
template <class V> class Kept {
public:
    explicit Kept(qsizetype limit)
        : m_limit(limit) {}

    std::optional<V> find(const QString& key) const {
        const QMutexLocker lock(&m_mutex);
        const auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? std::nullopt : std::optional<V>(*it);
    }
    void keep(const QString& key, V value) {
        const QMutexLocker lock(&m_mutex);
        if (m_values.size() >= m_limit)
            m_values.clear();
        m_values.insert(key, std::move(value));
    }
    void clear() {
        const QMutexLocker lock(&m_mutex);
        m_values.clear();
    }

private:
    mutable QMutex m_mutex;
    QHash<QString, V> m_values;
    qsizetype m_limit;
};

Kept<double>& keptWidths() {
    static Kept<double> kept(8192);
    return kept;
}

Kept<ChartText::Measurer::Boxes>& keptBoxes() {
    static Kept<ChartText::Measurer::Boxes> kept(512);
    return kept;
}

Kept<std::shared_ptr<const ChartText::ShapedRuns>>& keptShapes() {
    static Kept<std::shared_ptr<const ChartText::ShapedRuns>> kept(2048);
    return kept;
}

// Laid-out text holds font engines, which belong to the thread that made them: only the interface thread,
// where every control paints, keeps it.
bool onLayoutThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QHash<QString, std::shared_ptr<const QTextLayout>>& layoutCache() {
    // Never destroyed: its font engines must not outlive the font database at exit.
    static auto* cache = new QHash<QString, std::shared_ptr<const QTextLayout>>;
    return *cache;
}

QRawFont latinFace(const QFont& font, const QPaintDevice* device) {
    const auto make = [&] {
        QRawFont raw = QRawFont::fromFont(font);
        // A raw font takes its size for the screen; the device may count more dots to the inch.
        raw.setPixelSize(font.pointSizeF() * dpiOf(device) / 72.0);
        return raw;
    };
    if (!onLayoutThread())
        return make();
    // Never destroyed, as the layouts below.
    static auto* faces = new QHash<QString, QRawFont>;
    const QString key = fontKey(font, device);
    if (const auto it = faces->constFind(key); it != faces->constEnd())
        return *it;
    if (faces->size() >= 64)
        faces->clear();
    return *faces->insert(key, make());
}

/// `text` laid out on one line, kept between draws: a control repaints the same labels. The line is drawn
/// from its layout, which needs no glyph runs: their fonts are dear to make.
std::shared_ptr<const QTextLayout> keptLine(const QFont& font, const QString& text,
                                            const QPaintDevice* device) {
    if (!onLayoutThread())
        return nullptr;
    QHash<QString, std::shared_ptr<const QTextLayout>>& cache = layoutCache();
    const QString key = fontKey(font, device) + QChar(0x1F) + text;
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    auto layout = std::make_shared<QTextLayout>(text, font, const_cast<QPaintDevice*>(device));
    // Else the layout forgets its shaped glyphs at its end and shapes them again to draw.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    const QTextLine line = layout->createLine();
    layout->endLayout();
    if (!line.isValid())
        return nullptr;
    if (cache.size() >= 2048)
        cache.clear();
    cache.insert(key, layout);
    return layout;
}

} // namespace

QString ChartText::familyOrTheme(const QString& family) {
    if (!family.trimmed().isEmpty())
        return family;
    return UiThemeManager::current().typography.fontFamily.section(u',', 0, 0).trimmed();
}

QFont ChartText::baseFont(const QString& family, const QPainter& painter) {
    return family.trimmed().isEmpty() ? painter.font() : AppFonts::font(family);
}

double ChartText::pixelsOf(const QFont& font, const QPaintDevice* device) {
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiOf(device) / 72.0;
}

QFont ChartText::sized(QFont base, double pixels, int weight, const QPaintDevice* device) {
    // A pixel size is whole; the drawings' sizes are not, so they go in as points of the device.
    base.setPointSizeF(std::max(0.1, pixels * 72.0 / dpiOf(device)));
    base.setWeight(static_cast<QFont::Weight>(weight));
    // Hinted metrics snap to whole pixels, so a size fitted from a measure at another size would not fit.
    base.setHintingPreference(QFont::PreferNoHinting);
    return base;
}

/// Font metrics of one measuring font, made only when a text was not measured before.
struct ChartText::Measurer::Metrics {
    QFontMetricsF latin;
    // The font as Sinhala text takes it, and the Sinhala face; looked up once Sinhala text comes.
    std::optional<QFontMetricsF> spaced;
    std::optional<QFontMetricsF> sinhala;

    void needSinhala(const QFont& font, const QPaintDevice* device) {
        if (spaced)
            return;
        const QFont asText = AppFonts::forText(font, u"\u0D85");
        spaced.emplace(asText, device);
        sinhala.emplace(sinhalaFace(asText), device);
    }
};

ChartText::Measurer::Measurer(const QFont& font, const QPaintDevice* device)
    : m_font(font)
    , m_device(device)
    , m_scale(scaleOf(font, device)) {
    const QFont measuring = scaled(font, m_scale);
    m_key = fontKey(measuring, device);
    if (const auto kept = keptBoxes().find(m_key)) {
        m_boxes = *kept;
        return;
    }
    const Metrics& m = metrics();
    m_boxes.latinHeight = m.latin.height();
    m_boxes.latinAscent = m.latin.ascent();
    keptBoxes().keep(m_key, m_boxes);
}

ChartText::Measurer::~Measurer() = default;

ChartText::Measurer::Metrics& ChartText::Measurer::metrics() const {
    if (!m_metrics)
        m_metrics.reset(new Metrics{QFontMetricsF(scaled(m_font, m_scale), m_device), {}, {}});
    return *m_metrics;
}

ChartText::Extent ChartText::Measurer::operator()(const QString& text) const {
    const QString key = m_key + QChar(0x1F) + text;
    if (const auto kept = keptWidths().find(key))
        return withWidth(text, *kept / m_scale);
    Metrics& m = metrics();
    double width = 0;
    if (AppFonts::hasSinhala(text)) {
        m.needSinhala(scaled(m_font, m_scale), m_device);
        width = m.spaced->horizontalAdvance(text);
    } else {
        width = m.latin.horizontalAdvance(text);
    }
    keptWidths().keep(key, width);
    return withWidth(text, width / m_scale);
}

ChartText::Extent ChartText::Measurer::withWidth(const QString& text, double width) const {
    if (!AppFonts::hasSinhala(text))
        return {width, m_boxes.latinHeight / m_scale, m_boxes.latinAscent / m_scale};
    if (!m_boxes.hasSinhala) {
        Metrics& m = metrics();
        m.needSinhala(scaled(m_font, m_scale), m_device);
        m_boxes.hasSinhala = true;
        m_boxes.sinhalaHeight = std::max(m.spaced->height(), m.sinhala->height());
        m_boxes.sinhalaAscent = std::max(m.spaced->ascent(), m.sinhala->ascent());
        keptBoxes().keep(m_key, m_boxes);
    }
    return {width, m_boxes.sinhalaHeight / m_scale, m_boxes.sinhalaAscent / m_scale};
}

ChartText::Extent ChartText::measure(const QFont& font, const QString& text, const QPaintDevice* device) {
    return Measurer(font, device)(text);
}

void ChartText::draw(QPainter& painter, const QFont& font, const QBrush& brush, QPointF topLeft,
                     const QString& text, const Extent& extent) {
    const QFont asText = AppFonts::forText(font, text);
    painter.setFont(asText);
    painter.setPen(QPen(brush, 0));
    const QPointF baseline(topLeft.x(), topLeft.y() + extent.ascent);
    if (PlacedTextLog::isOpen())
        PlacedTextLog::text(painter, text, QRectF(topLeft, QSizeF(extent.width, extent.height)),
                            pixelsOf(font, painter.device()));
    if (const auto laid = keptLine(asText, text, painter.device())) {
        const QTextLine line = laid->lineAt(0);
        line.draw(&painter, QPointF(baseline.x(), baseline.y() - line.ascent()));
        return;
    }
    painter.drawText(baseline, text);
}

void ChartText::prepare(const QFont& font, const QString& text, const QPaintDevice* device) {
    (void)keptLine(AppFonts::forText(font, text), text, device);
}

void ChartText::addTo(QPainterPath& path, const QFont& font, QPointF topLeft, const QString& text,
                      const Extent& extent) {
    path.addText(QPointF(topLeft.x(), topLeft.y() + extent.ascent), AppFonts::forText(font, text), text);
}

ChartText::RunOutlines::RunOutlines(const QFont& font, const QPaintDevice* device, GlyphOutlines& glyphs)
    : m_font(font)
    , m_device(device)
    , m_glyphs(glyphs)
    , m_latin(std::make_unique<QRawFont>(latinFace(font, device))) {}

ChartText::RunOutlines::~RunOutlines() = default;

namespace {

// A glyph's outline is the same at every size but for scale, so it is read from the font once, at a size
// large enough that its rounding is lost when scaled down, and kept for the process: reading an outline
// costs far more than scaling one.
constexpr double outlinePixels = 1024;

QPainterPath unitOutline(const QRawFont& raw, quint32 index) {
    using Key = std::tuple<QString, QString, int, int, quint32>;
    static QMutex mutex;
    static auto* outlines = new std::map<Key, QPainterPath>;
    const Key key(raw.familyName(), raw.styleName(), raw.weight(), int(raw.style()), index);
    {
        const QMutexLocker lock(&mutex);
        if (const auto it = outlines->find(key); it != outlines->end())
            return it->second;
    }
    QRawFont large = raw;
    large.setPixelSize(outlinePixels);
    const QPainterPath unit =
        QTransform::fromScale(1 / outlinePixels, 1 / outlinePixels).map(large.pathForGlyph(index));
    const QMutexLocker lock(&mutex);
    // Every glyph of a few faces: far below the limit unless many faces are drawn.
    if (outlines->size() >= 16384)
        outlines->clear();
    return outlines->emplace(key, unit).first->second;
}

} // namespace

QPainterPath ChartText::RunOutlines::glyph(const QRawFont& raw, quint32 index) {
    const auto key = std::tuple(raw.familyName(), raw.pixelSize(), raw.weight(), index);
    auto it = m_glyphs.glyphs.find(key);
    if (it == m_glyphs.glyphs.end()) {
        const double size = raw.pixelSize();
        it = m_glyphs.glyphs
                 .emplace(key, size > 0 ? QTransform::fromScale(size, size).map(unitOutline(raw, index))
                                        : raw.pathForGlyph(index))
                 .first;
        // Contours of one glyph may overlap.
        it->second.setFillRule(Qt::WindingFill);
    }
    return it->second;
}

QPainterPath ChartText::RunOutlines::operator()(const QString& text, double* advance) {
    // One letter of the Latin face needs no shaper: its glyph and advance are the run's.
    if (text.size() == 1 && m_latin->isValid() && m_latin->supportsCharacter(text.front())) {
        const QList<quint32> index = m_latin->glyphIndexesForString(text);
        if (index.size() == 1 && index.front() != 0) {
            *advance = m_latin->advancesForGlyphIndexes(index).front().x();
            return glyph(*m_latin, index.front());
        }
    }
    QTextLayout layout(text, AppFonts::forText(m_font, text), const_cast<QPaintDevice*>(m_device));
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QPainterPath path;
    *advance = line.isValid() ? line.horizontalAdvance() : 0;
    if (!line.isValid())
        return path;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            path.addPath(glyph(raw, glyphs[i]).translated(positions[i] - QPointF(0, line.ascent())));
    }
    path.setFillRule(Qt::WindingFill);
    return path;
}

std::shared_ptr<const ChartText::ShapedRuns> ChartText::shapeRuns(const QStringList& runs, const QFont& font,
                                                                  const QPaintDevice* device,
                                                                  GlyphOutlines& glyphs) {
    const QString face = fontKey(font, device);
    const QString key = face + QChar(0x1F) + runs.join(QChar(0x1E));
    if (auto kept = keptShapes().find(key))
        return *kept;
    auto shaped = std::make_shared<ShapedRuns>();
    // Names share most of their letters: a run shaped once in this draw is taken again as it is.
    GlyphOutlines::Font& taken = glyphs.fonts[face];
    if (!taken.shape)
        taken.shape = std::make_unique<RunOutlines>(font, device, glyphs);
    for (const QString& run : runs) {
        auto it = taken.runs.constFind(run);
        if (it == taken.runs.constEnd()) {
            double advance = 0;
            QPainterPath outline = (*taken.shape)(run, &advance);
            it = taken.runs.insert(run, {std::move(outline), advance});
        }
        shaped->outlines.append(it->first);
        shaped->advances.append(it->second);
    }
    keptShapes().keep(key, shaped);
    return shaped;
}

namespace {
std::atomic<quint64> g_shapesGeneration{0};
} // namespace

quint64 ChartText::shapesGeneration() {
    return g_shapesGeneration.load();
}

void ChartText::forgetShapes() {
    ++g_shapesGeneration;
    keptWidths().clear();
    keptBoxes().clear();
    keptShapes().clear();
    if (onLayoutThread())
        layoutCache().clear();
}

} // namespace nv::ui
