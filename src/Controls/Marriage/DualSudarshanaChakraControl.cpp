/*
 * Keeps one painter object as the widget's whole state. The setters change its charts or brushes
 * and request a repaint, and the paint event draws it over the full widget, so nothing derived
 * from the charts is stored here.
 */
#include "Controls/Marriage/DualSudarshanaChakraControl.h"

#include "Services/Localization/LocalizationService.h"

#include <QPainter>

namespace nv::ui {

DualSudarshanaChakraControl::DualSudarshanaChakraControl(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Labels are built anew in each paint, so a repaint is enough to pick up the new language.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            qOverload<>(&QWidget::update));
}

void DualSudarshanaChakraControl::setGirlChartData(DualSudarshanaChakraPainter::Chart chart) {
    m_drawing.girl = std::move(chart);
    update();
}

void DualSudarshanaChakraControl::setBoyChartData(DualSudarshanaChakraPainter::Chart chart) {
    m_drawing.boy = std::move(chart);
    update();
}

void DualSudarshanaChakraControl::setForeground(std::optional<QBrush> brush) {
    m_drawing.foreground = std::move(brush);
    update();
}

void DualSudarshanaChakraControl::setLineBrush(std::optional<QBrush> brush) {
    m_drawing.lineBrush = std::move(brush);
    update();
}

QSize DualSudarshanaChakraControl::sizeHint() const {
    // With neither side bounded, measure() gives 480.
    const int side = qRound(DualSudarshanaChakraPainter::measure(std::nullopt, std::nullopt));
    return {side, side};
}

QSize DualSudarshanaChakraControl::minimumSizeHint() const {
    // The same 260 that measure() uses as its floor.
    return {260, 260};
}

void DualSudarshanaChakraControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_drawing.paint(painter, QRectF(rect()));
}

} // namespace nv::ui
