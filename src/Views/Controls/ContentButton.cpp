#include "Views/Controls/ContentButton.h"

#include "Views/Binding/ThemeBind.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace nv::ui {

ContentButton::ContentButton(QWidget* parent)
    : QPushButton(parent) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 0, 8, 0);
    m_row->setSpacing(6);
}

QLabel* ContentButton::addText(const QString& text, bool muted, int weight) {
    auto* label = new QLabel(text, this);
    // Server and file texts reach these faces too.
    label->setTextFormat(Qt::PlainText);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (muted || weight)
        ThemeBind::text(label, {}, muted ? QStringLiteral("NvTextMutedBrush") : QString(), weight);
    m_row->addWidget(label, 0, Qt::AlignVCenter);
    updateGeometry();
    return label;
}

QSize ContentButton::sizeHint() const {
    const QSize own = QPushButton::sizeHint();
    const QSize row = m_row->sizeHint();
    return {std::max(own.width(), row.width()), std::max(own.height(), row.height())};
}

bool ContentButton::event(QEvent* event) {
    // A text that grows or shrinks asks the toolbar's layout for a new width.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QPushButton::event(event);
}

} // namespace nv::ui
