/*
 * Swaps the view model a tab shows: checks it, disconnects the old one, stores the new, then
 * binds.
 */
#include "Views/Horoscope/TabViewBase.h"

namespace nv::ui {

void TabViewBase::setViewModelObject(QObject* viewModel) {
    if (viewModel && !accepts(viewModel))
        viewModel = nullptr;
    if (m_viewModel == viewModel)
        return;
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    bind();
}

} // namespace nv::ui
