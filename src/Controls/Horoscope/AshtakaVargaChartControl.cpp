/*
 * Keeps the optional points, title and brush of one chart and schedules a repaint when one of them
 * changes. The drawing is left to AshtakaVargaChartPainter, which paintEvent calls with the whole
 * widget area.
 */
#include "Controls/Horoscope/AshtakaVargaChartControl.h"

#include "Controls/Horoscope/AshtakaVargaChartPainter.h"
#include "Controls/Horoscope/ThemeRedrawWhileShown.h"
#include "Services/Ui/UiThemeManager.h"

#include <QPainter>

namespace nv::ui {

AshtakaVargaChartControl::AshtakaVargaChartControl(QWidget* parent)
    : QWidget(parent) {
    new ThemeRedrawWhileShown(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Setting an equal value causes no repaint. The template is defined here, so only this source file
// can use it.
template <class T> void AshtakaVargaChartControl::assign(T& field, T value) {
    if (field == value)
        return;
    field = std::move(value);
    update();
}

void AshtakaVargaChartControl::setPoints(std::optional<QList<int>> points) {
    assign(m_points, std::move(points));
}
void AshtakaVargaChartControl::setTitle(std::optional<QString> title) {
    assign(m_title, std::move(title));
}
void AshtakaVargaChartControl::setForeground(std::optional<QBrush> brush) {
    assign(m_foreground, std::move(brush));
}

QBrush AshtakaVargaChartControl::ink() const {
    // A brush with style NoBrush would draw nothing, so it counts as unset. The default is fetched
    // at each call, not stored.
    return m_foreground && m_foreground->style() != Qt::NoBrush ? *m_foreground
                                                                : UiThemeManager::defaultChartInkBrush();
}

void AshtakaVargaChartControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    AshtakaVargaChartPainter::paint(painter, QRectF(rect()), m_points, m_title, ink());
}

} // namespace nv::ui
