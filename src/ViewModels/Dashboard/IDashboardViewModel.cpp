/*
 * Remembers whether the layout can take another row or column and ties the add commands to it: a
 * change emits one signal, on which each created command announces that its ability to run may
 * have changed.
 */
#include "ViewModels/Dashboard/IDashboardViewModel.h"

#include "ViewModels/Kit/Command.h"

namespace nv::ui {

void IDashboardViewModel::setLayoutRoom(bool row, bool column) {
    if (row == m_canAddRow && column == m_canAddColumn)
        return;
    m_canAddRow = row;
    m_canAddColumn = column;
    emit layoutRoomChanged();
}

Command* IDashboardViewModel::addTrackCommand(Command*& slot, bool addsRow) {
    if (slot)
        return slot;
    // Parented to this view model, which the lambdas capture, so the command cannot outlive it.
    slot = new Command(
        [this, addsRow](const QVariant&) {
            if (addsRow)
                emit addRowRequested();
            else
                emit addColumnRequested();
        },
        [this, addsRow](const QVariant&) { return addsRow ? m_canAddRow : m_canAddColumn; }, this);
    connect(this, &IDashboardViewModel::layoutRoomChanged, slot, &Command::notifyCanExecuteChanged);
    return slot;
}

} // namespace nv::ui
