#include "Views/Horoscope/ToolbarFrame.h"

#include "Views/Binding/Bind.h"
#include "Views/Horoscope/ToolbarPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

namespace nv::ui {

ToolbarFrame ToolbarFrame::build(QWidget* toolbar) {
    ToolbarFrame built;
    built.frame = ToolbarPanel::install(toolbar);
    built.row = new QHBoxLayout(built.frame);
    built.row->setContentsMargins(8, 6, 8, 6);
    built.row->setSpacing(8);
    return built;
}

QPushButton* ToolbarFrame::button(const QString& key, int minimumWidth) {
    auto* b = new QPushButton;
    if (!key.isEmpty())
        Bind::text(b, key);
    b->setMinimumSize(minimumWidth, controlHeight);
    return b;
}

QWidget* ToolbarFrame::group(int spacing, std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* w : widgets)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    return holder;
}

} // namespace nv::ui
