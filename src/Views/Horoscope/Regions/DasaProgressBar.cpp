/*
 * Paints a thin rounded track and, over its left part, a fill as wide as the progress fraction.
 * Both fractions are plain stored values; setting new ones schedules a repaint, and the brushes
 * are fetched anew at each paint.
 */
#include "Views/Horoscope/Regions/DasaProgressBar.h"

#include "Converters/ValueConverters.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Binding/StyleClasses.h"

#include <QPainter>

#include <algorithm>

namespace nv::ui {

DasaProgressBar::DasaProgressBar(double progress, double preBirth, QWidget* parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_preBirth(preBirth) {
    setFixedHeight(4);
    StyleClasses::set(this, {QStringLiteral("dasaProgress")});
}

// Equal values return early, so repeated refreshes cost no repaint.
void DasaProgressBar::setFractions(double progress, double preBirth) {
    if (progress == m_progress && preBirth == m_preBirth)
        return;
    m_progress = progress;
    m_preBirth = preBirth;
    update();
}

void DasaProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    painter.setBrush(UiThemeManager::brush(QStringLiteral("NvSubtleBorderBrush")));
    painter.drawRoundedRect(track, 2, 2);
    // Clamping keeps the fill inside the track: on a 200 wide bar, 0.25 fills 50 and 1.3 fills
    // 200, while a negative value fills nothing and leaves the bare track.
    const QRectF filled(track.left(), track.top(), track.width() * std::clamp(m_progress, 0.0, 1.0),
                        track.height());
    if (filled.width() <= 0)
        return;
    // The gradient runs over the filled part, as a progress bar's fill does.
    painter.setBrush(ValueConverters::dasaProgressForeground(m_preBirth));
    painter.drawRoundedRect(filled, 2, 2);
}

} // namespace nv::ui
