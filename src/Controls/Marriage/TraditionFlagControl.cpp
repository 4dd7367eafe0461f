/*
 * A fixed-size widget that stores a tradition and leaves the drawing to TraditionFlagPainter,
 * filling its whole rectangle.
 */
#include "Controls/Marriage/TraditionFlagControl.h"

#include "Controls/Marriage/TraditionFlagPainter.h"

#include <QPainter>

namespace nv::ui {

TraditionFlagControl::TraditionFlagControl(KutaTradition tradition, QWidget* parent)
    : QWidget(parent)
    , m_tradition(tradition) {
    // Within the constructor this call resolves to this class's own sizeHint(), even for a
    // subclass.
    setFixedSize(sizeHint());
}

void TraditionFlagControl::setTradition(KutaTradition tradition) {
    // An unchanged tradition causes no repaint.
    if (tradition == m_tradition)
        return;
    m_tradition = tradition;
    update();
}

QSize TraditionFlagControl::sizeHint() const {
    return {int(TraditionFlagPainter::width), int(TraditionFlagPainter::height)};
}

void TraditionFlagControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TraditionFlagPainter::paint(painter, QRectF(rect()), m_tradition);
}

} // namespace nv::ui
