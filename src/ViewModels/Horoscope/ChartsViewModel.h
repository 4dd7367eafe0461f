#pragma once

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Settings/DisplayChartSettings.h"
#include "ViewModels/ViewModelBase.h"

#include <memory>

namespace nv::ui {

/// The Charts tab's model. The divisional gallery it will show arrives with the tab's view; until then
/// it takes the main tab's charts and settings and shows nothing.
class ChartsViewModel : public ViewModelBase {
    Q_OBJECT

public:
    explicit ChartsViewModel(QObject* parent = nullptr)
        : ViewModelBase(parent) {}

    void updateResult(const std::shared_ptr<const TathKalaCalculationResult>& result) { Q_UNUSED(result); }
    void updateSettings(const DisplayChartSettings& settings) { Q_UNUSED(settings); }
};

} // namespace nv::ui
