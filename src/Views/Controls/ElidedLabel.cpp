#include "Views/Controls/ElidedLabel.h"

#include "Services/Fonts/AppFonts.h"

#include <QPainter>
#include <QStyle>

namespace nv::ui {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QFrame(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
    emit textChanged();
}

QSize ElidedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height() + 2};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, fontMetrics().height() + 2};
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    // Drawn as the style draws item text, so the per-script rules (no letter spacing in Sinhala) hold here.
    const QFontMetrics metrics(AppFonts::forText(font(), m_text));
    style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          metrics.elidedText(m_text, Qt::ElideRight, area.width()), foregroundRole());
}

} // namespace nv::ui
