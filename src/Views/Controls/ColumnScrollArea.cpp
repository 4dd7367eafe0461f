#include "Views/Controls/ColumnScrollArea.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace nv::ui {

ColumnScrollArea::ColumnScrollArea(QWidget* parent)
    : QScrollArea(parent) {
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->installEventFilter(this);
}

QSize ColumnScrollArea::minimumSizeHint() const {
    m_reported = least();
    return m_reported;
}

QSize ColumnScrollArea::least() const {
    QSize least = QScrollArea::minimumSizeHint();
    const QWidget* content = widget();
    if (!content)
        return least;
    int width = content->minimumSizeHint().expandedTo(content->minimumSize()).width();
    const QMargins frame = contentsMargins();
    width += frame.left() + frame.right();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += verticalScrollBar()->sizeHint().width();
    least.setWidth(std::max(least.width(), width));
    return least;
}

bool ColumnScrollArea::eventFilter(QObject* watched, QEvent* event) {
    // The content's least width changes with its texts, language and text size; its layout asks again
    // after every pass, and the layout around need not hear of it unless that width moved.
    if (event->type() == QEvent::LayoutRequest && watched == widget() && least() != m_reported)
        updateGeometry();
    if (event->type() == QEvent::ChildAdded && watched == viewport())
        if (auto* added = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            added->installEventFilter(this);
    return QScrollArea::eventFilter(watched, event);
}

} // namespace nv::ui
