/*
 * Paints a small rounded box in the colour read from a text; a new text or theme schedules a
 * repaint, which looks up the border colour afresh.
 */
#include "Views/Horoscope/Dialogs/Settings/ColorSwatch.h"

#include "Converters/ValueConverters.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/ThemeBind.h"

#include <QPainter>

namespace nv::ui {

ColorSwatch::ColorSwatch(QWidget* parent)
    : QWidget(parent) {
    setFixedSize(28, 22);
    ThemeBind::onEveryTheme(this, [this] { update(); });
}

void ColorSwatch::setColorText(const QString& text) {
    m_brush = ValueConverters::hexToBrush(text);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(UiThemeManager::color(QStringLiteral("NvBorderBrush")), 1));
    painter.setBrush(m_brush);
    // Half a pixel in, the 1-wide border falls on whole pixels: across 28 it runs from 0.5 to
    // 27.5.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

} // namespace nv::ui
