#include "Views/Horoscope/ToolbarPanel.h"

#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QVBoxLayout>

namespace nv::ui {

QFrame* ToolbarPanel::install(QWidget* toolbar) {
    auto* outer = new QVBoxLayout(toolbar);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("ToolbarRoot"));
    StyleClasses::set(frame, {QStringLiteral("mainPanel")});
    frame->setMinimumHeight(54);
    outer->addWidget(frame);
    return frame;
}

} // namespace nv::ui
