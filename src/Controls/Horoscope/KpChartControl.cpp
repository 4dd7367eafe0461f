/*
 * Holds the chart, its texts and its optional brushes as widget state, and hands them to
 * KpChartPainter at each paint. Setters ignore an equal value and otherwise schedule a repaint.
 * drawing() turns the state and the current theme into one resolved KpChartDrawing, which painting
 * and readableWidth() share, so both work from the same type settings.
 */
#include "Controls/Horoscope/KpChartControl.h"

#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/PaintConventions.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "Controls/Horoscope/ThemeRedrawWhileShown.h"
#include "Services/Ui/UiThemeManager.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace nv::ui {

KpChartControl::KpChartControl(QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHeightForWidth(true);
    new ThemeRedrawWhileShown(this);
    setSizePolicy(policy);
}

template <class T> void KpChartControl::assign(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    update();
}

void KpChartControl::setChart(std::optional<KpChartDto> chart) {
    // An equal chart returns early; a different one also invalidates the geometry, since
    // readableWidth() is measured from the chart's entries.
    if (m_chart == chart)
        return;
    m_chart = std::move(chart);
    updateGeometry();
    update();
}
void KpChartControl::setAscendantName(const QString& name) {
    assign(m_ascendantName, name);
}
void KpChartControl::setForeground(std::optional<QBrush> brush) {
    assign(m_foreground, std::move(brush));
}
void KpChartControl::setLineBrush(std::optional<QBrush> brush) {
    assign(m_lineBrush, std::move(brush));
}
void KpChartControl::setPlanetBrush(std::optional<QBrush> brush) {
    assign(m_planetBrush, std::move(brush));
}
void KpChartControl::setLordBrush(std::optional<QBrush> brush) {
    assign(m_lordBrush, std::move(brush));
}
void KpChartControl::setFontFamily(const QString& family) {
    assign(m_fontFamily, family);
}
void KpChartControl::setSmallestTextFloor(bool on) {
    assign(m_smallestTextFloor, on);
}

KpChartDrawing KpChartControl::drawing() const {
    KpChartDrawing d;
    d.chart = m_chart;
    d.ascendantName = m_ascendantName;
    // Resolved first because the line, planet and lord brushes below fall back to this ink.
    d.ink = PaintConventions::isSet(m_foreground) ? *m_foreground : UiThemeManager::defaultChartInkBrush();
    d.line = PaintConventions::isSet(m_lineBrush) ? *m_lineBrush : d.ink;
    d.planet = PaintConventions::isSet(m_planetBrush) ? *m_planetBrush : d.ink;
    d.lord = PaintConventions::isSet(m_lordBrush) ? *m_lordBrush : d.ink;
    d.fontFamily = ChartText::familyOrTheme(m_fontFamily);
    // The theme's scale can only enlarge the centre texts: 0.8 gives 1.0, and 1.5 gives 1.3.
    d.textGrowth = std::clamp(UiThemeManager::fontScale(), 1.0, 1.3);
    d.minTextSize = m_smallestTextFloor ? RasiChartPainter::smallestTextSize() : 0.0;
    return d;
}

QSize KpChartControl::sizeHint() const {
    return KpChartPainter::measure(std::nullopt, std::nullopt).toSize();
}

QSize KpChartControl::minimumSizeHint() const {
    return KpChartPainter::measure(0.0, std::nullopt).toSize();
}

int KpChartControl::readableWidth() const {
    // Rounded up so that the whole-pixel width is not short of the measured one; with the
    // smallest-text floor off the painter returns 0.
    return static_cast<int>(std::ceil(KpChartPainter::readableWidth(drawing(), font(), this)));
}

int KpChartControl::heightForWidth(int width) const {
    // A width of 500 gives 400; widths below 200 count as 200 and give 160.
    return static_cast<int>(std::lround(KpChartPainter::measure(width, std::nullopt).height()));
}

void KpChartControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Replaces the layout that lastLayout() returns, which stays empty until the first paint.
    m_layout = KpChartPainter::paint(painter, QRectF(rect()), drawing());
}

} // namespace nv::ui
