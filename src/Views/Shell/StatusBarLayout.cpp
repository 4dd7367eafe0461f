#include "Views/Shell/StatusBarLayout.h"

#include <algorithm>

namespace nv::ui {

StatusBarLayout::StatusBarLayout(int spacing, QWidget* parent)
    : QLayout(parent) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

StatusBarLayout::~StatusBarLayout() {
    for (QLayoutItem* item : m_items)
        delete item;
}

void StatusBarLayout::addItem(QLayoutItem* item) {
    for (QLayoutItem*& slot : m_items) {
        if (!slot) {
            slot = item;
            return;
        }
    }
    qWarning("StatusBarLayout holds three items; a fourth is not shown");
    delete item;
}

int StatusBarLayout::count() const {
    return static_cast<int>(std::count_if(std::begin(m_items), std::end(m_items),
                                          [](const QLayoutItem* item) { return item != nullptr; }));
}

QLayoutItem* StatusBarLayout::itemAt(int index) const {
    for (QLayoutItem* item : m_items) {
        if (item && index-- == 0)
            return item;
    }
    return nullptr;
}

QLayoutItem* StatusBarLayout::takeAt(int index) {
    for (QLayoutItem*& slot : m_items) {
        if (slot && index-- == 0)
            return std::exchange(slot, nullptr);
    }
    return nullptr;
}

QSize StatusBarLayout::hint(Part part) const {
    const QLayoutItem* item = m_items[part];
    return item && !item->isEmpty() ? item->sizeHint() : QSize(0, 0);
}

int StatusBarLayout::minimumWidth(Part part) const {
    const QLayoutItem* item = m_items[part];
    return item && !item->isEmpty() ? item->minimumSize().width() : 0;
}

int StatusBarLayout::innerWidth(int width) const {
    const QMargins margins = contentsMargins();
    return width - margins.left() - margins.right();
}

bool StatusBarLayout::messageBesideControls(int width) const {
    const int controls = hint(Controls).width();
    return controls == 0 || minimumWidth(Message) + spacing() + controls <= innerWidth(width);
}

int StatusBarLayout::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int texts = hint(Message).height() + hint(Summary).height();
    const int height =
        messageBesideControls(width)
            ? std::max(texts, hint(Controls).height())
            : hint(Message).height() + std::max(hint(Summary).height(), hint(Controls).height());
    return height + margins.top() + margins.bottom();
}

void StatusBarLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect inner = contentsRect();
    const QSize controls = hint(Controls);
    const int textWidth =
        std::max(0, inner.width() - (controls.width() > 0 ? controls.width() + spacing() : 0));
    const auto place = [this](Part part, const QRect& area) {
        if (m_items[part])
            m_items[part]->setGeometry(area);
    };
    const int messageHeight = hint(Message).height();
    const int summaryHeight = hint(Summary).height();
    if (messageBesideControls(rect.width())) {
        const int top = inner.top() + std::max(0, (inner.height() - messageHeight - summaryHeight) / 2);
        place(Message, QRect(inner.left(), top, textWidth, messageHeight));
        place(Summary, QRect(inner.left(), top + messageHeight, textWidth, summaryHeight));
        place(Controls, QRect(inner.right() + 1 - controls.width(),
                              inner.top() + (inner.height() - controls.height()) / 2, controls.width(),
                              controls.height()));
        return;
    }
    place(Message, QRect(inner.left(), inner.top(), inner.width(), messageHeight));
    const int rowTop = inner.top() + messageHeight;
    const int rowHeight = std::max(0, inner.bottom() + 1 - rowTop);
    place(Summary, QRect(inner.left(), rowTop + (rowHeight - summaryHeight) / 2, textWidth, summaryHeight));
    const int controlsWidth = std::min(controls.width(), inner.width());
    place(Controls, QRect(inner.right() + 1 - controlsWidth, rowTop + (rowHeight - controls.height()) / 2,
                          controlsWidth, controls.height()));
}

QSize StatusBarLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int texts = std::max(hint(Message).width(), hint(Summary).width());
    const int controls = hint(Controls).width();
    return {texts + (controls > 0 ? spacing() + controls : 0) + margins.left() + margins.right(),
            std::max(hint(Message).height() + hint(Summary).height(), hint(Controls).height()) +
                margins.top() + margins.bottom()};
}

QSize StatusBarLayout::minimumSize() const {
    // At its narrowest the message has a line of its own above the summary and the controls.
    const QMargins margins = contentsMargins();
    const int width =
        std::max(minimumWidth(Message), minimumWidth(Summary) + spacing() + hint(Controls).width());
    return {width + margins.left() + margins.right(),
            hint(Message).height() + std::max(hint(Summary).height(), hint(Controls).height()) +
                margins.top() + margins.bottom()};
}

} // namespace nv::ui
