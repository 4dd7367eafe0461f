/*
 * Keeps the check state of one offered body, announces its changes, and looks the colour up by
 * code each time a brush is asked for.
 */
#include "ViewModels/Graphs/PlanetOption.h"

#include "ViewModels/Graphs/GraphsViewModel.h"

namespace nv::ui {

PlanetOption::PlanetOption(QString code, QString displayName, int swissephId, bool selected, QObject* parent)
    : QObject(parent)
    , m_code(std::move(code))
    , m_displayName(std::move(displayName))
    , m_swissephId(swissephId)
    , m_selected(selected) {}

void PlanetOption::setIsSelected(bool selected) {
    // Setting the present state again emits nothing, so a bound check box cannot echo.
    if (m_selected == selected)
        return;
    m_selected = selected;
    emit isSelectedChanged();
}

QBrush PlanetOption::brush() const {
    return GraphsViewModel::getPlanetColor(m_code);
}

} // namespace nv::ui
