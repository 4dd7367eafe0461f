#pragma once

#include <QObject>

namespace nv::ui {

class TathKalaViewModel;

/// What the Tath Kala dashboard hands out for a chart widget: its view model and which of the tab's two
/// charts the widget draws, the chart of the moment (with the division menu and the highlights) or the
/// gochara chart.
class TathKalaChartSource : public QObject {
    Q_OBJECT
public:
    TathKalaChartSource(TathKalaViewModel* viewModel, bool isMomentChart);

    [[nodiscard]] TathKalaViewModel* viewModel() const { return m_viewModel; }
    /// True for the chart of the moment, false for the gochara chart.
    [[nodiscard]] bool isMomentChart() const { return m_isMomentChart; }

private:
    TathKalaViewModel* m_viewModel;
    bool m_isMomentChart;
};

} // namespace nv::ui
