#include "Controls/Horoscope/ChartText.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace nv::ui {

QString ChartText::familyOrTheme(const QString& family) {
    if (!family.trimmed().isEmpty())
        return family;
    return UiThemeManager::current().typography.fontFamily.section(u',', 0, 0).trimmed();
}

QFont ChartText::baseFont(const QString& family, const QPainter& painter) {
    return family.trimmed().isEmpty() ? painter.font() : AppFonts::font(family);
}

QFont ChartText::sized(QFont base, double pixels, int weight, const QPaintDevice* device) {
    // A pixel size is whole; the drawings' sizes are not, so they go in as points of the device.
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    base.setPointSizeF(std::max(0.1, pixels * 72.0 / dpi));
    base.setWeight(static_cast<QFont::Weight>(weight));
    // Hinted metrics snap to whole pixels, so a size fitted from a measure at another size would not fit.
    base.setHintingPreference(QFont::PreferNoHinting);
    return base;
}

ChartText::Extent ChartText::measure(const QFont& font, const QString& text, const QPaintDevice* device) {
    // Font engines round a size's ascent and descent to whole pixels, which breaks sizes fitted from a
    // measure at another size; measured large and scaled down the extent grows in step with the size.
    constexpr double reference = 256;
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    const double pixels = std::max(0.1, font.pointSizeF() * dpi / 72.0);
    const double k = reference / pixels;
    QFont large = AppFonts::forText(font, text);
    large.setPointSizeF(font.pointSizeF() * k);
    const QFontMetricsF metrics(large, device);
    Extent e{metrics.horizontalAdvance(text), metrics.height(), metrics.ascent()};
    if (AppFonts::hasSinhala(text)) {
        QFont sinhala = large;
        sinhala.setFamilies({AppFonts::sinhalaInterfaceFamily});
        const QFontMetricsF s(sinhala, device);
        e.height = std::max(e.height, s.height());
        e.ascent = std::max(e.ascent, s.ascent());
    }
    return {e.width / k, e.height / k, e.ascent / k};
}

void ChartText::draw(QPainter& painter, const QFont& font, const QBrush& brush, QPointF topLeft,
                     const QString& text, const Extent& extent) {
    painter.setFont(AppFonts::forText(font, text));
    painter.setPen(QPen(brush, 0));
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + extent.ascent), text);
}

} // namespace nv::ui
