/*
 * Keeps layout items in a fixed array of slots, so that a derived layout can address a part by a
 * constant number. QLayout's interface sees a dense list instead: count, itemAt and takeAt skip
 * empty slots. Derived classes measure through hint and minimumWidth, which turn an empty or
 * hidden slot into zero, and position through place.
 */
#include "Views/Shell/SlotLayout.h"

#include <algorithm>
#include <utility>

namespace nv::ui {

SlotLayout::SlotLayout(int slotCount, QWidget* parent)
    : QLayout(parent)
    , m_items(slotCount, nullptr) {
    setContentsMargins(0, 0, 0, 0);
}

SlotLayout::~SlotLayout() {
    qDeleteAll(m_items);
}

void SlotLayout::addItem(QLayoutItem* item) {
    const auto empty = std::find(m_items.begin(), m_items.end(), nullptr);
    if (empty != m_items.end()) {
        *empty = item;
        return;
    }
    qWarning("%s holds %d parts; another is not shown", metaObject()->className(),
             static_cast<int>(m_items.size()));
    // The layout owns what it is handed, so a refused item must be deleted here or it leaks.
    delete item;
}

int SlotLayout::count() const {
    return static_cast<int>(m_items.size() - m_items.count(nullptr));
}

// The index counts filled slots and is not a slot number: with slots A, empty, C, index 1 gives C.
// Qt walks a layout until it gets null, so a gap must not end the walk early.
QLayoutItem* SlotLayout::itemAt(int index) const {
    for (QLayoutItem* item : m_items) {
        if (item && index-- == 0)
            return item;
    }
    return nullptr;
}

// The other parts keep their slots, and the caller becomes the owner of the returned item.
QLayoutItem* SlotLayout::takeAt(int index) {
    for (QLayoutItem*& slot : m_items) {
        if (slot && index-- == 0)
            return std::exchange(slot, nullptr);
    }
    return nullptr;
}

bool SlotLayout::shows(int slot) const {
    const QLayoutItem* item = m_items.at(slot);
    return item && !item->isEmpty();
}

QSize SlotLayout::hint(int slot) const {
    return shows(slot) ? m_items.at(slot)->sizeHint() : QSize(0, 0);
}

int SlotLayout::minimumWidth(int slot) const {
    return shows(slot) ? m_items.at(slot)->minimumSize().width() : 0;
}

void SlotLayout::place(int slot, const QRect& area) {
    if (m_items.at(slot))
        m_items.at(slot)->setGeometry(area);
}

int SlotLayout::marginsWidth() const {
    const QMargins margins = contentsMargins();
    return margins.left() + margins.right();
}

int SlotLayout::marginsHeight() const {
    const QMargins margins = contentsMargins();
    return margins.top() + margins.bottom();
}

} // namespace nv::ui
