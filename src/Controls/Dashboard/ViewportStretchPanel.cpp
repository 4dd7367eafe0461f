/*
 * Sizes a panel to the visible area of the nearest enclosing scroll area and stacks its children
 * in it. Event filters on the scroll area and its viewport report resizes to fitViewport, which
 * measures the panel and resizes it; the resizeEvent that follows calls arrange, which places the
 * children. Measuring and placing both take their child heights from desiredHeights. Without a
 * scroll area fitViewport does nothing, and the size comes from whoever hosts the panel, through
 * sizeHint and heightForWidth.
 */
#include "Controls/Dashboard/ViewportStretchPanel.h"

#include <QEvent>
#include <QScrollArea>

#include <algorithm>
#include <cmath>
#include <limits>

namespace nv::ui {

namespace {
// Infinity means no limit: std::min against it leaves a height unchanged, and std::isfinite tells
// it from a real size.
constexpr double unbounded = std::numeric_limits<double>::infinity();
}

ViewportStretchPanel::ViewportStretchPanel(QWidget* parent)
    : QWidget(parent) {
    // A parent passed to the base constructor was set before this class's event override took
    // effect, so the search has to be started here.
    findScrollArea();
}

void ViewportStretchPanel::addWidget(QWidget* child) {
    if (!child)
        return;
    child->setParent(this);
    m_children << child;
    child->show();
    updateGeometry();
    fitViewport();
    // Needed even after fitViewport: a resize to the size the panel already has sends no
    // resizeEvent, and outside a scroll area nothing is resized at all.
    arrange();
}

void ViewportStretchPanel::setMinContentWidth(double width) {
    if (width == m_minContentWidth)
        return;
    m_minContentWidth = width;
    updateGeometry();
    fitViewport();
}

// m_children is never pruned. Entries whose widget was deleted read as null, and widgets since
// moved to another parent are skipped, so neither takes up room.
QList<QWidget*> ViewportStretchPanel::stacked() const {
    QList<QWidget*> children;
    for (const QPointer<QWidget>& child : m_children)
        if (child && child->parentWidget() == this)
            children << child.data();
    return children;
}

// The viewport's width wins over the offered one, which counts only when no scroll area gives a
// width. With a viewport of 300 and a minimum of 500 the result is 500, and the scroll area has to
// scroll sideways.
double ViewportStretchPanel::contentWidth(double available) const {
    double width = 0;
    if (m_scrollArea) {
        width = m_scrollArea->viewport()->width();
        if (width <= 0)
            width = m_scrollArea->width();
    }
    if (width <= 0 && std::isfinite(available))
        width = available;
    return std::max({width, m_minContentWidth, 0.0});
}

// With no limit offered this is the visible height, or 0 when there is no scroll area; measure
// reads 0 as height unknown and uses the children's sum instead.
double ViewportStretchPanel::contentHeight(double available) const {
    double height = 0;
    if (m_scrollArea) {
        height = m_scrollArea->viewport()->height();
        if (height <= 0)
            height = m_scrollArea->height();
    }
    if (!std::isfinite(available))
        return height;
    if (height <= 0)
        height = available;
    return std::min(available, height);
}

QList<double> ViewportStretchPanel::desiredHeights(double width, double lastLimit) const {
    const QList<QWidget*> children = stacked();
    QList<double> heights;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget* child = children.at(i);
        double hint =
            child->hasHeightForWidth() ? child->heightForWidth(int(width)) : child->sizeHint().height();
        // Widgets with no hint of their own report -1; the clamp below lifts that to their minimum
        // height, which is at least 0.
        hint = std::max(hint, double(child->minimumSizeHint().height()));
        // A fixed or limited height counts over the hint, as a layout would take it.
        hint = std::clamp(hint, double(child->minimumHeight()), double(child->maximumHeight()));
        if (i == children.size() - 1)
            hint = std::min(hint, lastLimit);
        heights << hint;
    }
    return heights;
}

QSizeF ViewportStretchPanel::measure(QSizeF available) const {
    const double width = contentWidth(available.width());
    const double viewport = contentHeight(available.height());
    // The last child may use what the others leave of the visible height.
    double others = 0;
    const QList<double> all = desiredHeights(width, unbounded);
    for (qsizetype i = 0; i + 1 < all.size(); ++i)
        others += all.at(i);
    const double lastLimit = viewport > 0 ? std::max(viewport - others, 0.0) : unbounded;
    const QList<double> heights = desiredHeights(width, lastLimit);
    double sum = 0;
    for (double h : heights)
        sum += h;
    // A known visible height is the panel's height however much the children ask for; only without
    // one does their sum count.
    return {width, viewport > 0 ? viewport : sum};
}

QSize ViewportStretchPanel::sizeHint() const {
    const QSizeF size = measure({unbounded, unbounded});
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

int ViewportStretchPanel::heightForWidth(int width) const {
    return int(std::ceil(measure({double(width), unbounded}).height()));
}

// Walks up to the nearest QScrollArea and moves the event filters to it. Both the area and its
// viewport are watched because contentWidth and contentHeight read either one. Finding the same
// area again changes nothing, so repeated Show events are harmless.
void ViewportStretchPanel::findScrollArea() {
    QScrollArea* found = nullptr;
    for (QWidget* w = parentWidget(); w && !found; w = w->parentWidget())
        found = qobject_cast<QScrollArea*>(w);
    if (found == m_scrollArea)
        return;
    if (m_scrollArea) {
        m_scrollArea->removeEventFilter(this);
        m_scrollArea->viewport()->removeEventFilter(this);
    }
    m_scrollArea = found;
    if (m_scrollArea) {
        m_scrollArea->installEventFilter(this);
        m_scrollArea->viewport()->installEventFilter(this);
        fitViewport();
    }
}

void ViewportStretchPanel::fitViewport() {
    if (!m_scrollArea)
        return;
    const QSizeF size = measure({unbounded, unbounded});
    resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

bool ViewportStretchPanel::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
    // ParentChange reports only the panel's own parent; Show also catches an ancestor that was put
    // into a scroll area in the meantime.
    case QEvent::Show:
        findScrollArea();
        break;
    case QEvent::LayoutRequest:
        // A child's size hint changed.
        updateGeometry();
        fitViewport();
        arrange();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ViewportStretchPanel::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a scroll area being destroyed still sends events here, and the guarded pointer must
    // not be read as a QScrollArea then.
    if (event->type() == QEvent::Resize && m_scrollArea &&
        (watched == m_scrollArea || watched == m_scrollArea->viewport()))
        fitViewport();
    return QWidget::eventFilter(watched, event);
}

void ViewportStretchPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ViewportStretchPanel::arrange() {
    const QList<QWidget*> children = stacked();
    const QList<double> heights = desiredHeights(width(), unbounded);
    double top = 0;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const bool last = i == children.size() - 1;
        // The last child takes what is left of the panel: at a height of 300 with 40 and 60 above
        // it, it gets 200. When the others already fill the panel the rest is 0, not negative.
        const double h = last ? std::max(double(height()) - top, 0.0) : heights.at(i);
        children.at(i)->setGeometry(0, int(std::lround(top)), width(), int(std::lround(h)));
        top += h;
    }
}

} // namespace nv::ui
