/*
 * Keeps the chart, brushes and smallest text size for a wheel and assembles them into a drawing
 * whenever it paints or measures. Changes that can alter the labels' widths go through
 * remeasure(), which drops the cached readable side; brush changes go through assign(), which only
 * repaints.
 */
#include "Controls/Horoscope/SudarshanaChakraControl.h"

#include "Services/Localization/LocalizationService.h"

#include "Controls/Horoscope/PaintConventions.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Services/Ui/UiThemeManager.h"

#include <QPainter>

namespace nv::ui {

SudarshanaChakraControl::SudarshanaChakraControl(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Passing this as the context ends both connections when the widget is destroyed, so the
    // lambdas can't run on a dead control.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this, [this] { remeasure(); });
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this, [this] { remeasure(); });
}

// The labels' widths follow the chart, the language and the theme's text sizes, and the side they need
// with them.
void SudarshanaChakraControl::remeasure() {
    // The cache must be empty before updateGeometry(), since the layout then asks for
    // minimumSizeHint() and would otherwise get the old side.
    m_readableSide.reset();
    updateGeometry();
    update();
}

template <class T> void SudarshanaChakraControl::assign(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    update();
}

void SudarshanaChakraControl::setChartData(std::optional<ChartDto> chart) {
    if (m_chart == chart)
        return;
    m_chart = std::move(chart);
    remeasure();
}
void SudarshanaChakraControl::setLeastTextSize(std::optional<double> size) {
    if (m_leastTextSize == size)
        return;
    m_leastTextSize = size;
    remeasure();
}
void SudarshanaChakraControl::setForeground(std::optional<QBrush> brush) {
    assign(m_foreground, std::move(brush));
}
void SudarshanaChakraControl::setLineBrush(std::optional<QBrush> brush) {
    assign(m_lineBrush, std::move(brush));
}
void SudarshanaChakraControl::setOuterRingBrush(std::optional<QBrush> brush) {
    assign(m_outerRingBrush, std::move(brush));
}
void SudarshanaChakraControl::setLagnaRingBrush(std::optional<QBrush> brush) {
    assign(m_lagnaRingBrush, std::move(brush));
}
void SudarshanaChakraControl::setMoonRingBrush(std::optional<QBrush> brush) {
    assign(m_moonRingBrush, std::move(brush));
}
void SudarshanaChakraControl::setSunRingBrush(std::optional<QBrush> brush) {
    assign(m_sunRingBrush, std::move(brush));
}
void SudarshanaChakraControl::setCenterFillBrush(std::optional<QBrush> brush) {
    assign(m_centerFillBrush, std::move(brush));
}

SudarshanaChakraDrawing SudarshanaChakraControl::drawing() const {
    SudarshanaChakraDrawing d;
    d.chart = m_chart;
    if (PaintConventions::isSet(m_foreground)) {
        d.text = *m_foreground;
        // Only a solid brush has one colour to lend the guide circles; a gradient or pattern
        // leaves the default tint.
        if (m_foreground->style() == Qt::SolidPattern)
            d.tint = m_foreground->color();
    }
    // Falls back to the text brush, so it has to come after the foreground is applied.
    d.line = PaintConventions::isSet(m_lineBrush) ? *m_lineBrush : d.text;
    const auto pick = [](const std::optional<QBrush>& set, QBrush& fill) {
        if (PaintConventions::isSet(set))
            fill = *set;
    };
    pick(m_outerRingBrush, d.outerRing);
    pick(m_lagnaRingBrush, d.lagnaRing);
    pick(m_moonRingBrush, d.moonRing);
    pick(m_sunRingBrush, d.sunRing);
    pick(m_centerFillBrush, d.centreFill);
    // An explicit 0 is kept, not replaced by the theme's size, and makes the layout size its text
    // in proportion to the wheel.
    d.minTextSize = m_leastTextSize.value_or(RasiChartPainter::smallestTextSize());
    return d;
}

QSize SudarshanaChakraControl::sizeHint() const {
    return {400, 400};
}

QSize SudarshanaChakraControl::minimumSizeHint() const {
    // The search lays the wheel out at growing sides, from 200 in steps of 8 up to a limit of
    // 2400, so its result is kept until remeasure() clears it. Whatever newly affects label size
    // must clear it too.
    if (!m_readableSide)
        m_readableSide = SudarshanaChakraPainter::readableSide(drawing());
    return {*m_readableSide, *m_readableSide};
}

void SudarshanaChakraControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    SudarshanaChakraPainter::paint(painter, QRectF(rect()), drawing());
}

} // namespace nv::ui
