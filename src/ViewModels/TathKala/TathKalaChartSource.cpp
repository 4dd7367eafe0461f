/*
 * Parents each source to its view model, so a source is destroyed together with the model it
 * points to.
 */
#include "ViewModels/TathKala/TathKalaChartSource.h"

#include "ViewModels/TathKala/TathKalaViewModel.h"

namespace nv::ui {

TathKalaChartSource::TathKalaChartSource(TathKalaViewModel* viewModel, bool isMomentChart)
    : QObject(viewModel)
    , m_viewModel(viewModel)
    , m_isMomentChart(isMomentChart) {}

} // namespace nv::ui
