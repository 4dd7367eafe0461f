#include "Views/Controls/WrappingLabel.h"

namespace nv::ui {

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setWordWrap(true);
}

void WrappingLabel::refresh() const {
    Basis now{text(),      font(),       contentsMargins(), maximumSize(), margin(),           indent(),
              alignment(), textFormat(), layoutDirection(), wordWrap(),    pixmap().cacheKey()};
    if (now == m_basis)
        return;
    m_basis = std::move(now);
    m_heights.clear();
    m_sizeHint = {};
    m_minimumSizeHint = {};
}

int WrappingLabel::heightForWidth(int width) const {
    refresh();
    auto known = m_heights.constFind(width);
    if (known == m_heights.constEnd())
        known = m_heights.insert(width, QLabel::heightForWidth(width));
    return *known;
}

QSize WrappingLabel::sizeHint() const {
    refresh();
    if (!m_sizeHint.isValid())
        m_sizeHint = QLabel::sizeHint();
    return m_sizeHint;
}

QSize WrappingLabel::minimumSizeHint() const {
    refresh();
    if (!m_minimumSizeHint.isValid())
        m_minimumSizeHint = QLabel::minimumSizeHint();
    return m_minimumSizeHint;
}

} // namespace nv::ui
