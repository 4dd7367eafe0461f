/*
 * Keeps one option's name, brush, index and selection. Only the selection can change after
 * construction, and setting the value it already has emits nothing.
 */
#include "ViewModels/Graphs/MagicWheelBodyOption.h"

namespace nv::ui {

MagicWheelBodyOption::MagicWheelBodyOption(QString name, QBrush brush, int index, bool selected,
                                           QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_brush(std::move(brush))
    , m_index(index)
    , m_selected(selected) {}

void MagicWheelBodyOption::setIsSelected(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit isSelectedChanged();
}

} // namespace nv::ui
