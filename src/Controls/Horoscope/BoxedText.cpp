#include "Controls/Horoscope/BoxedText.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace nv::ui {

namespace {

// The flags laid out here; any other (a single line, no clip, tabs, mnemonics, justification) is left to
// the painter, and so is right-to-left text, whose lines the painter moves by their leading spaces.
constexpr int boxedFlags = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignAbsolute |
                           Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter | Qt::TextWordWrap;

bool painterLaysOut(const QPainter& painter, int flags, const QString& text) {
    return !painter.isActive() || painter.pen().style() == Qt::NoPen || (flags & ~boxedFlags) != 0 ||
           text.isEmpty() || painter.layoutDirection() == Qt::RightToLeft || text.isRightToLeft() ||
           text.contains(QChar(0x9c));
}

} // namespace

struct BoxedText::Laid {
    std::unique_ptr<QTextLayout> layout;
    // Where the ink lies from the box's top left corner.
    double dx = 0;
    double dy = 0;
    double width = 0;
    double height = 0;
    // The painter's draw would stop before the last line: it draws the text itself.
    bool cut = false;
};

namespace {

struct LaidKey {
    QFont font;
    int dpiX;
    int dpiY;
    Qt::LayoutDirection direction;
    // Exact, as QSizeF compares within a tolerance: another size places the ink otherwise.
    double width;
    double height;
    int flags;
    QString text;

    bool operator==(const LaidKey&) const = default;
};

size_t qHash(const LaidKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.font, k.dpiX, k.dpiY, int(k.direction), k.width, k.height, k.flags, k.text);
}

} // namespace

BoxedText::BoxedText(QPainter& painter, const QRectF& box, int flags, const QString& text)
    : m_box(box)
    , m_flags(flags)
    , m_text(text) {
    if (painterLaysOut(painter, flags, text)) {
        m_ink = painter.boundingRect(box, flags, text);
        return;
    }
    // A few charts of a few dozen texts each are on screen at once.
    constexpr qsizetype kept = 512;
    thread_local QHash<LaidKey, std::shared_ptr<const Laid>> laidOut;
    const QPaintDevice* device = painter.device();
    LaidKey key{painter.font(),
                device->logicalDpiX(),
                device->logicalDpiY(),
                painter.layoutDirection(),
                box.width(),
                box.height(),
                flags,
                text};
    auto known = laidOut.constFind(key);
    if (known == laidOut.cend()) {
        if (laidOut.size() >= kept)
            laidOut.clear();
        known = laidOut.insert(key, layOut(key.font, key.direction, box.size(), flags, text));
    }
    const Laid& laid = **known;
    m_ink = QRectF(box.x() + laid.dx, box.y() + laid.dy, laid.width, laid.height);
    if (!laid.cut)
        m_laid = *known;
}

std::shared_ptr<const BoxedText::Laid> BoxedText::layOut(const QFont& font, Qt::LayoutDirection direction,
                                                         const QSizeF& box, int flags, const QString& text) {
    // The painter's own rules: line breaks start lines, carriage returns and tabs are spaces.
    QString shown = text;
    for (QChar& c : shown) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    auto laid = std::make_shared<BoxedText::Laid>();
    laid->layout = std::make_unique<QTextLayout>(shown, font);
    QTextLayout& layout = *laid->layout;
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    // Keeps the shaped glyphs for the draw.
    layout.setCacheEnabled(true);
    const double lineWidth = flags & Qt::TextWordWrap ? std::max(0.0, box.width()) : 0x01000000;
    const double leading = QFontMetricsF(font).leading();
    double height = -leading;
    double width = 0;
    bool full = false;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The painter's draw lays out no line after the one that fills the box, and centres fewer lines.
        laid->cut = laid->cut || full;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        full = height >= box.height();
    }
    layout.endLayout();
    laid->dy = flags & Qt::AlignBottom    ? box.height() - height
               : flags & Qt::AlignVCenter ? (box.height() - height) / 2
                                          : 0.0;
    laid->dx = flags & Qt::AlignRight     ? box.width() - width
               : flags & Qt::AlignHCenter ? (box.width() - width) / 2
                                          : 0.0;
    laid->width = width;
    laid->height = height;
    return laid;
}

BoxedText::BoxedText(BoxedText&&) noexcept = default;
BoxedText& BoxedText::operator=(BoxedText&&) noexcept = default;
BoxedText::~BoxedText() = default;

void BoxedText::draw(QPainter& painter) const {
    if (!m_laid) {
        painter.drawText(m_box, m_flags, m_text);
        return;
    }
    if (painter.pen().style() == Qt::NoPen)
        return;
    const bool clip = !m_box.contains(m_ink);
    if (clip) {
        painter.save();
        painter.setClipRect(m_box, Qt::IntersectClip);
    }
    const QTextLayout& layout = *m_laid->layout;
    for (int k = 0; k < layout.lineCount(); ++k) {
        const QTextLine line = layout.lineAt(k);
        const double advance = line.horizontalAdvance();
        const double dx = m_flags & Qt::AlignRight     ? m_box.width() - advance
                          : m_flags & Qt::AlignHCenter ? (m_box.width() - advance) / 2
                                                       : 0.0;
        line.draw(&painter, QPointF(m_box.x() + dx, m_box.y() + m_laid->dy));
    }
    if (clip)
        painter.restore();
}

} // namespace nv::ui
