#include "Views/Horoscope/ToolbarPanel.h"

#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QVBoxLayout>

namespace nv::ui {

QFrame* ToolbarPanel::install(QWidget* toolbar) {
    auto* outer = new QVBoxLayout(toolbar);
    outer->setContentsMargins(0, 0, 0, 0);
    // Built in its place: a panel moved into the toolbar later takes its sheet again with all it holds.
    auto* frame = new QFrame(toolbar);
    frame->setObjectName(QStringLiteral("ToolbarRoot"));
    StyleClasses::set(frame, {QStringLiteral("mainPanel")});
    frame->setMinimumHeight(54);
    outer->addWidget(frame);
    return frame;
}

} // namespace nv::ui
