#pragma once

#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QPointer>

class QMenu;

namespace nv::ui {

class NatalChartControl;
class TathKalaChartSource;
class TathKalaViewModel;

/// A chart of the Tath Kala dashboard in its "mainPanel" frame: the chart of the moment, which reports
/// clicked houses and shows the highlights, or the gochara chart, drawn from the birth sign without
/// house numbers. Its menu offers the chart styles and, on the chart of the moment, the divisions and
/// the highlights.
class TathKalaChartWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit TathKalaChartWidget(TathKalaChartSource* source, QWidget* parent = nullptr);

    [[nodiscard]] NatalChartControl* chart() const { return m_chart; }
    /// The chart's menu, made now if it was not yet.
    [[nodiscard]] QMenu* contextMenu() { return widgetMenu(); }
    /// The "Divisional Chart" submenu; none on the gochara chart.
    [[nodiscard]] QMenu* divisionalChartMenu() {
        widgetMenu();
        return m_divisionalChartMenu;
    }
    /// Refills the division items from the view model's options in the current language.
    void rebuildDivisionMenu();

private:
    void showChart();
    void buildMenu();

    QPointer<TathKalaViewModel> m_viewModel;
    bool m_isMomentChart = false;
    NatalChartControl* m_chart = nullptr;
    QMenu* m_divisionalChartMenu = nullptr;
    QMenu* m_parivrittiChartMenu = nullptr;
};

} // namespace nv::ui
