#include "Views/Horoscope/ToolbarFrame.h"

#include "Views/Binding/Bind.h"
#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace nv::ui {

ToolbarFrame ToolbarFrame::build(QWidget* toolbar) {
    auto* outer = new QVBoxLayout(toolbar);
    outer->setContentsMargins(0, 0, 0, 0);
    ToolbarFrame built;
    built.frame = new QFrame;
    built.frame->setObjectName(QStringLiteral("ToolbarRoot"));
    StyleClasses::set(built.frame, {QStringLiteral("mainPanel")});
    built.frame->setMinimumHeight(54);
    outer->addWidget(built.frame);
    built.row = new QHBoxLayout(built.frame);
    built.row->setContentsMargins(8, 6, 8, 6);
    built.row->setSpacing(8);
    return built;
}

QPushButton* ToolbarFrame::button(const QString& key, int minimumWidth) {
    auto* b = new QPushButton;
    Bind::text(b, key);
    b->setMinimumSize(minimumWidth, 40);
    return b;
}

} // namespace nv::ui
