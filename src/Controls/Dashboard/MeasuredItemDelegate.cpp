#include "Controls/Dashboard/MeasuredItemDelegate.h"

#include "Controls/Dashboard/MeasuredHeaderView.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QIcon>

namespace nv::ui {

MeasuredItemDelegate::MeasuredItemDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view) {
    if (view)
        view->installEventFilter(this);
}

void MeasuredItemDelegate::install(QAbstractItemView* view) {
    view->setItemDelegate(new MeasuredItemDelegate(view));
}

QSize MeasuredItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (index.data(Qt::SizeHintRole).isValid())
        return measure(option, index);
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // The style reads a cell's box only to wrap its text: its width, and whether it is empty. The view asks
    // with the row's current height, which the answer then changes, and a key with the height would measure
    // every wrapping row twice and every cell that does not wrap at each new width or height.
    const bool wraps = cell.features.testFlag(QStyleOptionViewItem::WrapText);
    const QSize box = wraps ? QSize(cell.rect.width(), cell.rect.isValid() ? 1 : 0) : QSize();
    Cell key{cell.text,
             cell.font,
             cell.icon.isNull() ? 0 : cell.icon.cacheKey(),
             box,
             cell.decorationSize,
             int(cell.features),
             int(cell.state),
             int(cell.displayAlignment),
             int(cell.decorationAlignment),
             int(cell.decorationPosition),
             int(cell.textElideMode),
             int(cell.viewItemPosition),
             int(cell.checkState),
             int(cell.direction),
             cell.widget};
    const auto known = m_measured.constFind(key);
    if (known != m_measured.cend())
        return *known;
    const QSize size = measure(option, index);
    // A long table would otherwise keep a measure per cell and width it was ever measured at.
    if (m_measured.size() >= 4096)
        m_measured.clear();
    m_measured.insert(std::move(key), size);
    return size;
}

QSize MeasuredItemDelegate::measure(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return QStyledItemDelegate::sizeHint(option, index);
}

bool MeasuredItemDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (MeasuredHeaderView::changesTextMeasures(event->type()))
        m_measured.clear();
    // Not the delegate's own filter: that one takes what it watches for an open editor.
    return QObject::eventFilter(watched, event);
}

} // namespace nv::ui
