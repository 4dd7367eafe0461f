/*
 * Shows a list of graph series as a widget and leaves the drawing itself to GraphPainter. Setters
 * store a value and schedule a repaint, and each paint builds a fresh GraphDrawing from the fields
 * and the list's current items.
 */
#include "Controls/Horoscope/GraphControl.h"

#include "ViewModels/Graphs/GraphSeriesList.h"

#include <QPainter>

namespace nv::ui {

GraphControl::GraphControl(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Equal values are dropped before update(), so setting the same value again costs no repaint.
template <class T> void GraphControl::assign(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    update();
}

void GraphControl::setSeries(GraphSeriesList* series) {
    if (m_series == series)
        return;
    disconnect(m_seriesConnection);
    m_series = series;
    if (series)
        m_seriesConnection = connect(series, &GraphSeriesList::collectionChanged, this, [this] { update(); });
    update();
}

void GraphControl::setXSegments(int segments) {
    assign(m_xSegments, segments);
}
void GraphControl::setYSegments(int segments) {
    assign(m_ySegments, segments);
}
void GraphControl::setForeground(const QBrush& brush) {
    assign(m_foreground, brush);
}
void GraphControl::setBackground(std::optional<QBrush> brush) {
    assign(m_background, std::move(brush));
}

GraphDrawing GraphControl::drawing() const {
    GraphDrawing d;
    // The QPointer turns null when the list is deleted elsewhere, and the drawing then has no
    // series, just grid and background.
    if (m_series)
        d.series = m_series->items();
    d.xSegments = m_xSegments;
    d.ySegments = m_ySegments;
    d.grid = m_foreground.style() == Qt::NoBrush ? QBrush(QColor(0x48, 0x3D, 0x8B)) : m_foreground;
    d.background = m_background;
    return d;
}

void GraphControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    GraphPainter::paint(painter, QRectF(rect()), drawing());
}

} // namespace nv::ui
