#include "Controls/Horoscope/ChartText.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>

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

} // namespace

QString ChartText::familyOrTheme(const QString& family) {
    if (!family.trimmed().isEmpty())
        return family;
    return UiThemeManager::current().typography.fontFamily.section(u',', 0, 0).trimmed();
}

QFont ChartText::baseFont(const QString& family, const QPainter& painter) {
    return family.trimmed().isEmpty() ? painter.font() : AppFonts::font(family);
}

QFont ChartText::sized(QFont base, double pixels, int weight, const QPaintDevice* device) {
    // A pixel size is whole; the drawings' sizes are not, so they go in as points of the device.
    base.setPointSizeF(std::max(0.1, pixels * 72.0 / dpiOf(device)));
    base.setWeight(static_cast<QFont::Weight>(weight));
    // Hinted metrics snap to whole pixels, so a size fitted from a measure at another size would not fit.
    base.setHintingPreference(QFont::PreferNoHinting);
    return base;
}

ChartText::Measurer::Measurer(const QFont& font, const QPaintDevice* device)
    : m_font(font)
    , m_device(device)
    , m_scale(scaleOf(font, device))
    , m_latin(scaled(font, m_scale), device) {}

void ChartText::Measurer::needSinhala() const {
    if (m_spaced)
        return;
    const QFont spaced = scaled(AppFonts::forText(m_font, u"\u0D85"), m_scale);
    m_spaced.emplace(spaced, m_device);
    m_sinhala.emplace(sinhalaFace(spaced), m_device);
}

ChartText::Extent ChartText::Measurer::operator()(const QString& text) const {
    if (!AppFonts::hasSinhala(text))
        return withWidth(text, m_latin.horizontalAdvance(text) / m_scale);
    needSinhala();
    return withWidth(text, m_spaced->horizontalAdvance(text) / m_scale);
}

ChartText::Extent ChartText::Measurer::withWidth(const QString& text, double width) const {
    if (!AppFonts::hasSinhala(text))
        return {width, m_latin.height() / m_scale, m_latin.ascent() / m_scale};
    needSinhala();
    return {width, std::max(m_spaced->height(), m_sinhala->height()) / m_scale,
            std::max(m_spaced->ascent(), m_sinhala->ascent()) / m_scale};
}

ChartText::Extent ChartText::measure(const QFont& font, const QString& text, const QPaintDevice* device) {
    return Measurer(font, device)(text);
}

void ChartText::draw(QPainter& painter, const QFont& font, const QBrush& brush, QPointF topLeft,
                     const QString& text, const Extent& extent) {
    painter.setFont(AppFonts::forText(font, text));
    painter.setPen(QPen(brush, 0));
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + extent.ascent), text);
}

void ChartText::addTo(QPainterPath& path, const QFont& font, QPointF topLeft, const QString& text,
                      const Extent& extent) {
    path.addText(QPointF(topLeft.x(), topLeft.y() + extent.ascent), AppFonts::forText(font, text), text);
}

ChartText::Shaped::Shaped(const QFont& font, const QString& text, const QPaintDevice* device)
    : m_layout(std::make_unique<QTextLayout>(text, AppFonts::forText(font, text),
                                             const_cast<QPaintDevice*>(device))) {
    m_layout->beginLayout();
    m_layout->createLine();
    m_layout->endLayout();
}

ChartText::Shaped::~Shaped() = default;

QPainterPath ChartText::Shaped::outline(int from, int length, double* advance, GlyphOutlines& cache) const {
    QPainterPath path;
    const QTextLine line = m_layout->lineAt(0);
    if (!line.isValid()) {
        *advance = 0;
        return path;
    }
    const double left = line.cursorToX(from);
    *advance = line.cursorToX(from + length) - left;
    const QPointF origin(left, line.ascent());
    for (const QGlyphRun& run : m_layout->glyphRuns(from, length)) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        const QString family = raw.familyName();
        const double size = raw.pixelSize();
        const int weight = raw.weight();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            auto it = cache.find({family, size, weight, glyphs[i]});
            if (it == cache.end())
                it = cache.emplace(std::tuple(family, size, weight, glyphs[i]), raw.pathForGlyph(glyphs[i]))
                         .first;
            path.addPath(it->second.translated(positions[i] - origin));
        }
    }
    return path;
}

} // namespace nv::ui
