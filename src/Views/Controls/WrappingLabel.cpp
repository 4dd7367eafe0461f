#include "Views/Controls/WrappingLabel.h"

namespace nv::ui {

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setWordWrap(true);
}

WrappingLabel::Basis WrappingLabel::basis() const {
    return {text(),      font(),       contentsMargins(), margin(),  indent(),
            alignment(), textFormat(), layoutDirection(), wordWrap()};
}

int WrappingLabel::heightForWidth(int width) const {
    Basis now = basis();
    if (!(now == m_basis)) {
        m_basis = std::move(now);
        m_heights.clear();
    }
    auto known = m_heights.constFind(width);
    if (known == m_heights.constEnd())
        known = m_heights.insert(width, QLabel::heightForWidth(width));
    return *known;
}

} // namespace nv::ui
