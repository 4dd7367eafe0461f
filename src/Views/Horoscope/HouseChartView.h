#pragma once

#include "Views/Horoscope/TabViewBase.h"

namespace nv::ui {

class HouseChartViewModel;
class InteractiveDashboardControl;

/// The house tab: one dashboard surface on "house-layout.json", flush with the toolbar, with the house
/// chart and the cusp table as the controls of their kinds.
class HouseChartView : public TabViewBase {
    Q_OBJECT
public:
    explicit HouseChartView(QWidget* parent = nullptr);

    /// None leaves the dashboard empty (or showing what it showed).
    void setViewModel(HouseChartViewModel* viewModel);
    [[nodiscard]] HouseChartViewModel* viewModel() const;
    [[nodiscard]] InteractiveDashboardControl* dashboard() const { return m_dashboard; }

private:
    [[nodiscard]] bool accepts(const QObject* viewModel) const override;
    void bind() override;

    InteractiveDashboardControl* m_dashboard = nullptr;
};

} // namespace nv::ui
