#include "Views/Controls/ElidedLabel.h"

#include "Services/Fonts/AppFonts.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <utility>

namespace nv::ui {

ElidedLabel::ElidedLabel(QWidget* parent)
    : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setText(const QString& text) {
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    if (m_wraps && hasWidth())
        m_wrappedHeight = wrappedHeight(width());
    emit textChanged();
}

void ElidedLabel::setMinimumText(const QString& text) {
    if (text == m_minimumText)
        return;
    m_minimumText = text;
    updateGeometry();
}

void ElidedLabel::setHoldsBothScripts(bool hold) {
    if (hold == m_holdsBothScripts)
        return;
    m_holdsBothScripts = hold;
    updateGeometry();
}

int ElidedLabel::heightHint() const {
    // QLabel reckons its hints anew for every new text, shaping it three times over; the label's height for
    // a text it showed before is the one it had.
    (void)measuredFont();
    LabelBasis basis = labelBasis();
    if (m_measured.labelHeight < 0 || !(m_measured.labelBasis == basis)) {
        m_measured.labelHeight = QLabel::sizeHint().height();
        m_measured.labelBasis = std::move(basis);
    }
    const int height = m_measured.labelHeight;
    if (!m_holdsBothScripts)
        return height;
    if (m_bothScriptsHeight < 0 || font() != m_bothScriptsFont) {
        m_bothScriptsFont = font();
        m_bothScriptsHeight = bothScriptsLineHeight(m_bothScriptsFont);
    }
    const QMargins frame = contentsMargins();
    return std::max(height, m_bothScriptsHeight + frame.top() + frame.bottom() + 2 * margin());
}

ElidedLabel::LabelBasis ElidedLabel::labelBasis() const {
    return {font(),      contentsMargins(), frameWidth(), margin(),       indent(),
            alignment(), textFormat(),      wordWrap(),   minimumHeight()};
}

int ElidedLabel::bothScriptsLineHeight(const QFont& font) {
    // A line takes the highest ascent and the deepest descent of the faces its letters are drawn in. The
    // Sinhala face's are reckoned from its metrics where they can be: loading its font engine, in an English
    // window, costs more than the rest of the measure.
    const QFontMetricsF latin(font);
    AppFonts::LineExtent own;
    if (const std::optional<AppFonts::LineExtent> reckoned = AppFonts::sinhalaInterfaceExtent(font)) {
        own = *reckoned;
    } else {
        // Measured on its own: shaping Sinhala letters in `font` would also ask the system for the fallbacks
        // of the Sinhala script.
        QFont sinhala = font;
        sinhala.setFamilies({AppFonts::sinhalaInterfaceFamily});
        sinhala.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoFontMerging));
        const QFontMetricsF measured(sinhala);
        own = {measured.ascent(), measured.descent()};
    }
    return qCeil(std::max(latin.ascent(), own.ascent) + std::max(latin.descent(), own.descent));
}

int ElidedLabel::widthFor(const QString& text) const {
    if (text.isEmpty())
        return 0;
    const QMargins frame = contentsMargins();
    const int advance = text == QLabel::text() ? textAdvance() : metrics().horizontalAdvance(text);
    // One pixel more than the advance: a text exactly as wide as its area must not lose its last letter.
    return advance + 1 + frame.left() + frame.right() + 2 * margin();
}

void ElidedLabel::setWrapsBeforeEliding(bool wraps) {
    if (wraps == m_wraps)
        return;
    m_wraps = wraps;
    QSizePolicy policy = sizePolicy();
    // Never lower than one line; taller where the text needs more lines.
    policy.setVerticalPolicy(wraps ? QSizePolicy::Minimum : QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    updateGeometry();
}

bool ElidedLabel::hasWidth() const {
    // Until a layout or its owner sizes it, its width is the toolkit's placeholder and its font often not the
    // one its sheet gives it: lines measured then are measured again at its first resize.
    return testAttribute(Qt::WA_Resized) && width() > 0;
}

int ElidedLabel::wrappedHeight(int width) const {
    const QMargins frame = contentsMargins();
    const int area = std::max(1, width - frame.left() - frame.right() - 2 * margin());
    return linesHeight(area) + frame.top() + frame.bottom() + 2 * margin();
}

const QFont& ElidedLabel::measuredFont() const {
    const QFont measured = AppFonts::forText(font(), text());
    if (m_measured.text != text() || m_measured.font != measured) {
        std::swap(m_measured, m_before);
        if (m_measured.text != text() || m_measured.font != measured)
            m_measured = Measured{text(), measured};
    }
    return m_measured.font;
}

qreal ElidedLabel::exactAdvance() const {
    const QFont& measured = measuredFont();
    if (m_measured.advance < 0)
        m_measured.advance = QFontMetricsF(measured).horizontalAdvance(text());
    return m_measured.advance;
}

int ElidedLabel::textAdvance() const {
    // As QFontMetrics rounds it.
    return qRound(exactAdvance());
}

bool ElidedLabel::fitsOneLine(int area) const {
    const qreal advance = exactAdvance();
    const QFont& measured = m_measured.font;
    const qreal trailing = measured.letterSpacingType() == QFont::AbsoluteSpacing
                               ? std::max<qreal>(0, measured.letterSpacing())
                               : 0;
    return advance - trailing <= area;
}

const QString& ElidedLabel::elidedFor(int width) const {
    const QFont& measured = measuredFont();
    if (m_measured.elidedWidth != width) {
        m_measured.elided = QFontMetrics(measured).elidedText(text(), Qt::ElideRight, width);
        m_measured.elidedWidth = width;
    }
    return m_measured.elided;
}

int ElidedLabel::linesHeight(int area) const {
    const QFont& measured = measuredFont();
    QHash<int, int>& heights = m_measured.linesHeights;
    if (heights.size() > 32)
        heights.clear();
    auto known = heights.constFind(area);
    if (known != heights.cend())
        return *known;
    const QFontMetrics fm(measured);
    // One line is as high as the line breaking makes it, which rounds up the fractional metrics.
    if (fitsOneLine(area))
        return *heights.insert(area, std::max(qCeil(QFontMetricsF(measured).height()), fm.height()));
    const int lines = fm.boundingRect(QRect(0, 0, area, 1 << 20), Qt::TextWordWrap, text()).height();
    return *heights.insert(area, std::max(lines, fm.height()));
}

bool ElidedLabel::hasHeightForWidth() const {
    return m_wraps;
}

int ElidedLabel::heightForWidth(int width) const {
    return m_wraps ? std::max(wrappedHeight(width), heightHint()) : QLabel::heightForWidth(width);
}

QSize ElidedLabel::sizeHint() const {
    return {widthFor(text()), heightHint()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (!m_wraps)
        return;
    // The lines the text takes at this width are its least height, so a squeezed layout gives it them.
    const int lines = wrappedHeight(width());
    if (lines != m_wrappedHeight) {
        m_wrappedHeight = lines;
        updateGeometry();
    }
}

QSize ElidedLabel::minimumSizeHint() const {
    const int height = m_wraps ? std::max(heightHint(), m_wrappedHeight) : heightHint();
    const QString& whole = text();
    if (m_wraps) {
        // Room for the longest word of the part that must stay (all of it when none is named), which no
        // line break can shorten.
        int longest = 0;
        const QString& kept = m_minimumText.isEmpty() ? whole : m_minimumText;
        for (const QString& word : kept.split(u' ', Qt::SkipEmptyParts))
            longest = std::max(longest, widthFor(word));
        return {longest, height};
    }
    if (m_minimumText.isEmpty() || widthFor(m_minimumText) >= widthFor(whole))
        return {m_minimumText.isEmpty() ? 0 : widthFor(whole), height};
    // The cut text ends in an ellipsis, which needs its room after the part that must stay; the eliding
    // rounds its own way, so the width is found as it will be used.
    const QFontMetrics fm = metrics();
    int area = fm.horizontalAdvance(m_minimumText + QChar(0x2026));
    for (int extra = 0; extra < 32; ++extra, ++area) {
        if (fm.elidedText(whole, Qt::ElideRight, area).startsWith(m_minimumText))
            break;
    }
    const QMargins frame = contentsMargins();
    return {std::min(widthFor(whole), area + frame.left() + frame.right() + 2 * margin()), height};
}

QFontMetrics ElidedLabel::metrics() const {
    return QFontMetrics(AppFonts::forText(font(), text()));
}

QRect ElidedLabel::textArea() const {
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

bool ElidedLabel::isElided() const {
    const QRect area = textArea();
    if (m_wraps ? fitsOneLine(area.width()) : textAdvance() <= area.width())
        return false;
    if (!m_wraps)
        return true;
    const QRect needed = metrics().boundingRect(QRect(0, 0, area.width(), 1 << 20), Qt::TextWordWrap, text());
    return needed.width() > area.width() || needed.height() > area.height() + 1;
}

bool ElidedLabel::event(QEvent* event) {
    // A tool tip of its own wins; otherwise a cut text shows whole under the pointer.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (isElided())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    if (m_wraps && hasWidth() &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        m_wrappedHeight = wrappedHeight(width());
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = textArea();
    // Drawn as the style draws item text, so the per-script rules (no letter spacing in Sinhala) hold here.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (m_wraps && !isElided()) {
        const int wrap = fitsOneLine(area.width()) ? 0 : int(Qt::TextWordWrap);
        style()->drawItemText(&painter, area, int(align) | wrap, palette(), isEnabled(), text(),
                              foregroundRole());
        return;
    }
    style()->drawItemText(&painter, area, align, palette(), isEnabled(), elidedFor(area.width()),
                          foregroundRole());
}

} // namespace nv::ui
