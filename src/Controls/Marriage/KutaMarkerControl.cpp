/*
 * Draws a small ring mark in one of two styles fixed at construction. The static paint() does the
 * drawing on any painter and reads the theme colours at each call, so the widget just repaints
 * after a theme apply.
 */
#include "Controls/Marriage/KutaMarkerControl.h"

#include "Controls/Horoscope/PaintConventions.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/StyleClasses.h"

#include <QPainter>

namespace nv::ui {

KutaMarkerControl::KutaMarkerControl(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind) {
    setFixedSize(22, 22);
    StyleClasses::add(this, QStringLiteral("kutaMarker"));
    connect(&UiThemeManager::events(), &ThemeEvents::themeApplied, this, qOverload<>(&QWidget::update));
}

QPen KutaMarkerControl::variantPen(const QColor& colour) {
    QPen pen(colour, 2);
    // Qt measures dashes in pen widths, so 3.2 and 2.4 pixels at width 2 become 1.6 and 1.2.
    pen.setDashPattern(PaintConventions::dashInUnits({3.2, 2.4}, 2));
    return pen;
}

void KutaMarkerControl::paint(QPainter& painter, const QRectF& area, Kind kind) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = area.center();
    if (kind == Kind::Default) {
        const QColor accent = UiThemeManager::color(QStringLiteral("NvAccentBrush"));
        // The ring's stroke lies inside its 18 by 18 box.
        painter.setPen(QPen(accent, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, 8, 8);
        // Without a pen the dot stays 9 across, clear of the ring.
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(centre, 4.5, 4.5);
    } else {
        painter.setPen(variantPen(UiThemeManager::color(QStringLiteral("NvTextMutedBrush"))));
        painter.setBrush(Qt::NoBrush);
        // Radius 7.5 plus half the stroke makes 17 across, which fits the fixed 22 by 22 widget.
        painter.drawEllipse(centre, 7.5, 7.5);
    }
    painter.restore();
}

void KutaMarkerControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_kind);
}

} // namespace nv::ui
