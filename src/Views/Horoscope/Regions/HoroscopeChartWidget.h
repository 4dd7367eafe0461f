#pragma once

#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Views/Horoscope/Regions/WidgetFrame.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class QMenu;

namespace nv {
struct RequestChartCopyMessage;
}

namespace nv::ui {

class ChartInstanceViewModel;
class NatalChartControl;

/// The rasi chart of the main dashboard: the chart control "MainChart" bound to one chart instance, its
/// chart menu (styles, first rashi, highlights, the divisional-chart submenus, the information entries and
/// copy) and the answer to chart copy requests, which puts the chart's picture on the clipboard.
class HoroscopeChartWidget : public WidgetFrame {
    Q_OBJECT
public:
    explicit HoroscopeChartWidget(QWidget* parent = nullptr);

    /// None or a destroyed model: the chart keeps what it shows and the division menus stay as they are.
    void setViewModel(ChartInstanceViewModel* viewModel);
    [[nodiscard]] ChartInstanceViewModel* viewModel() const;

    [[nodiscard]] NatalChartControl* mainChart() const { return m_mainChart; }
    /// The chart menu and its division submenus, their entries made for the present model if they are
    /// not yet.
    [[nodiscard]] QMenu* chartContextMenu();
    [[nodiscard]] QMenu* divisionalChartMenu();
    [[nodiscard]] QMenu* parivrittiChartMenu();

    /// Refills "Divisional Chart" and "Parivritti Chart" from the owner's divisions, marking the one
    /// equal to the chart's division; without a chart model nothing changes.
    void buildDivisionalChartMenu();
    /// The same from `divisions` in place of the owner's list.
    void fillDivisionMenus(const QList<NatalChartDivisionOption>& divisions);
    /// Copies the chart control's picture; the status bar says how it went.
    QCoro::Task<void> copyChartToClipboard();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ensureChartMenu();
    void buildChartMenu();
    QAction* createDivisionMenuItem(ChartInstanceViewModel* viewModel,
                                    const NatalChartDivisionOption& option);
    void showChart();
    void answer(const RequestChartCopyMessage& message);

    NatalChartControl* m_mainChart = nullptr;
    QMenu* m_divisionalChartMenu = nullptr;
    QMenu* m_parivrittiChartMenu = nullptr;
    bool m_chartMenuBuilt = false;
    /// Whether the division submenus hold the present model's divisions.
    bool m_divisionsFilled = false;
    QPointer<ChartInstanceViewModel> m_viewModel;
    /// Owns the current model's watches and command bindings; replaced with the model.
    QObject* m_binding = nullptr;
};

} // namespace nv::ui
