#include "Controls/Horoscope/BoxedText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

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

BoxedText::BoxedText(QPainter& painter, const QRectF& box, int flags, const QString& text)
    : m_box(box)
    , m_flags(flags)
    , m_text(text) {
    if (painterLaysOut(painter, flags, text)) {
        m_ink = painter.boundingRect(box, flags, text);
        return;
    }
    // The painter's own rules: line breaks start lines, carriage returns and tabs are spaces.
    QString shown = text;
    for (QChar& c : shown) {
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    const QFont& font = painter.font();
    auto layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    // Keeps the shaped glyphs for the draw.
    layout->setCacheEnabled(true);
    const double lineWidth = flags & Qt::TextWordWrap ? std::max(0.0, box.width()) : 0x01000000;
    const double leading = QFontMetricsF(font).leading();
    double height = -leading;
    double width = 0;
    bool full = false;
    bool cut = false;
    layout->beginLayout();
    for (;;) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // The painter's draw lays out no line after the one that fills the box, and centres fewer lines.
        cut = cut || full;
        line.setLineWidth(lineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
        full = height >= box.height();
    }
    layout->endLayout();
    const double dy = flags & Qt::AlignBottom    ? box.height() - height
                      : flags & Qt::AlignVCenter ? (box.height() - height) / 2
                                                 : 0.0;
    const double dx = flags & Qt::AlignRight     ? box.width() - width
                      : flags & Qt::AlignHCenter ? (box.width() - width) / 2
                                                 : 0.0;
    m_ink = QRectF(box.x() + dx, box.y() + dy, width, height);
    if (cut)
        return;
    m_layout = std::move(layout);
    m_dy = dy;
}

BoxedText::BoxedText(BoxedText&&) noexcept = default;
BoxedText& BoxedText::operator=(BoxedText&&) noexcept = default;
BoxedText::~BoxedText() = default;

void BoxedText::draw(QPainter& painter) const {
    if (!m_layout) {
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
    for (int k = 0; k < m_layout->lineCount(); ++k) {
        const QTextLine line = m_layout->lineAt(k);
        const double advance = line.horizontalAdvance();
        const double dx = m_flags & Qt::AlignRight     ? m_box.width() - advance
                          : m_flags & Qt::AlignHCenter ? (m_box.width() - advance) / 2
                                                       : 0.0;
        line.draw(&painter, QPointF(m_box.x() + dx, m_box.y() + m_dy));
    }
    if (clip)
        painter.restore();
}

} // namespace nv::ui
