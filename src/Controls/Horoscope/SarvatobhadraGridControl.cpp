/*
 * Holds the cells and style of a grid, repaints when a setter changes them, and turns left clicks
 * into cell signals. Painting and hit-testing both hand rect() to the painter, so a click resolves
 * to the cell drawn under it.
 */
#include "Controls/Horoscope/SarvatobhadraGridControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace nv::ui {

SarvatobhadraGridControl::SarvatobhadraGridControl(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::PointingHandCursor);
}

void SarvatobhadraGridControl::setCells(const QList<SarvatobhadraCellLook>& cells) {
    if (cells == m_cells)
        return;
    m_cells = cells;
    update();
}

void SarvatobhadraGridControl::setGridStyle(const SarvatobhadraGridStyle& style) {
    m_style = style;
    update();
}

void SarvatobhadraGridControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SarvatobhadraGridPainter::paint(painter, rect(), m_cells, m_style);
}

void SarvatobhadraGridControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The point carries the column in x and the row in y, hence the swapped order; a click outside
    // the centred square emits nothing.
    if (const auto cell = SarvatobhadraGridPainter::cellAt(rect(), event->position()))
        emit cellClicked(cell->y(), cell->x());
}

} // namespace nv::ui
