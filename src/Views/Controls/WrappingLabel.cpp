/*
 * Answers a layout's size questions from remembered results and asks QLabel only for those not yet
 * known. Each query first calls refresh, which makes the stored sizes match the label's present
 * text, font and other properties.
 */
#include "Views/Controls/WrappingLabel.h"

#include <utility>

namespace nv::ui {

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setWordWrap(true);
}

void WrappingLabel::refresh() const {
    Basis now{text(),      font(),       contentsMargins(), maximumSize(), margin(),           indent(),
              alignment(), textFormat(), layoutDirection(), wordWrap(),    pixmap().cacheKey()};
    if (now == m_sizes.basis)
        return;
    // After the swap the former sizes are current and the latest ones are kept. If neither fits,
    // the older set is overwritten, so going from A to B to C keeps B and C.
    std::swap(m_sizes, m_before);
    if (now == m_sizes.basis)
        return;
    m_sizes = Sizes{std::move(now), {}, {}, {}};
}

int WrappingLabel::heightForWidth(int width) const {
    refresh();
    auto known = m_sizes.heights.constFind(width);
    if (known == m_sizes.heights.constEnd())
        known = m_sizes.heights.insert(width, QLabel::heightForWidth(width));
    return *known;
}

QSize WrappingLabel::sizeHint() const {
    refresh();
    if (!m_sizes.sizeHint.isValid())
        m_sizes.sizeHint = QLabel::sizeHint();
    return m_sizes.sizeHint;
}

QSize WrappingLabel::minimumSizeHint() const {
    refresh();
    if (!m_sizes.minimumSizeHint.isValid())
        m_sizes.minimumSizeHint = QLabel::minimumSizeHint();
    return m_sizes.minimumSizeHint;
}

} // namespace nv::ui
