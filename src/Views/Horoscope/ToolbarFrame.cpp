/*
 * Gives a toolbar its panel and tool row through build, which runs once per toolbar because a
 * widget takes only one layout, and makes buttons and groups for toolbars to place.
 */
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

QPushButton* ToolbarFrame::button(const QString& key, int minimumWidth, QWidget* parent) {
    auto* b = new QPushButton(parent);
    if (!key.isEmpty())
        Bind::text(b, key);
    b->setMinimumSize(minimumWidth, controlHeight);
    return b;
}

QWidget* ToolbarFrame::group(int spacing, std::initializer_list<QWidget*> widgets) {
    // The typed null picks the overload with a parent; the holder has no owner until the caller
    // places it.
    QWidget* holder = group(spacing, static_cast<QWidget*>(nullptr));
    for (QWidget* w : widgets)
        addTo(holder, w);
    return holder;
}

QWidget* ToolbarFrame::group(int spacing, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return holder;
}

void ToolbarFrame::addTo(QWidget* group, QWidget* tool) {
    // Only a holder made by group() fits here: the cast to a horizontal layout is unchecked.
    static_cast<QHBoxLayout*>(group->layout())->addWidget(tool, 0, Qt::AlignVCenter);
}

} // namespace nv::ui
