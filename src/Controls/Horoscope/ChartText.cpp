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

ChartText::RunOutlines::RunOutlines(const QFont& font, const QPaintDevice* device, GlyphOutlines& glyphs)
    : m_font(font)
    , m_device(device)
    , m_glyphs(glyphs)
    , m_latin(std::make_unique<QRawFont>(QRawFont::fromFont(font))) {
    // A raw font takes its size for the screen; the device may count more dots to the inch.
    m_latin->setPixelSize(font.pointSizeF() * dpiOf(device) / 72.0);
}

ChartText::RunOutlines::~RunOutlines() = default;

QPainterPath ChartText::RunOutlines::glyph(const QRawFont& raw, quint32 index) {
    const auto key = std::tuple(raw.familyName(), raw.pixelSize(), raw.weight(), index);
    auto it = m_glyphs.find(key);
    if (it == m_glyphs.end())
        it = m_glyphs.emplace(key, raw.pathForGlyph(index)).first;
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
    return path;
}

} // namespace nv::ui
