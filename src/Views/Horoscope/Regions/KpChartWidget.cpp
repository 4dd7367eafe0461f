#include "Views/Horoscope/Regions/KpChartWidget.h"

#include "Controls/Horoscope/KpChartControl.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Binding/StyleClasses.h"
#include "Views/Binding/ThemeBind.h"

#include <QVBoxLayout>

namespace nv::ui {

KpChartWidget::KpChartWidget(QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("KpChartWidget"));
    StyleClasses::set(this, {QStringLiteral("mainPanel")});
    m_chart = new KpChartControl;
    m_chart->setObjectName(QStringLiteral("KpChart"));
    // The chart fills its cell, but never below the width at which its entries read whole at the
    // smallest text size: the least size goes up to the dashboard, which gives the row its room and
    // scrolls rather than shrink the text.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addWidget(m_chart);
    ThemeBind::onEveryTheme(m_chart, [this] {
        m_chart->setFontFamily(
            UiThemeManager::resources().value(QStringLiteral("NvFontFamily")).toStringList().value(0));
        fitChart();
    });
    // The entries' abbreviations follow the language.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            [this] { fitChart(); });
}

void KpChartWidget::fitChart() {
    const int width = m_chart->readableWidth();
    m_chart->setMinimumSize(width, width * 4 / 5);
    // Held as the widget's own least size, which the dashboard reads for the chart's row and column.
    layout()->invalidate();
    setMinimumSize(layout()->totalMinimumSize());
}

void KpChartWidget::setViewModel(KpSectionDashboardViewModel* viewModel) {
    delete m_binding;
    m_binding = nullptr;
    m_viewModel = viewModel;
    if (viewModel) {
        m_binding = new QObject(this);
        connect(viewModel, &KpSectionDashboardViewModel::chartChanged, m_binding, [this] { showChart(); });
        connect(viewModel, &KpSectionDashboardViewModel::brushesChanged, m_binding,
                [this] { showBrushes(); });
    }
    showChart();
    showBrushes();
}

void KpChartWidget::showChart() {
    m_chart->setChart(m_viewModel ? m_viewModel->kpChart() : std::nullopt);
    m_chart->setAscendantName(m_viewModel ? m_viewModel->ascendantName() : QString());
    fitChart();
}

void KpChartWidget::showBrushes() {
    if (!m_viewModel)
        return;
    m_chart->setForeground(m_viewModel->chartForeground());
    m_chart->setLineBrush(m_viewModel->chartLineBrush());
    m_chart->setPlanetBrush(m_viewModel->chartPlanetBrush());
    m_chart->setLordBrush(m_viewModel->chartLordBrush());
}

} // namespace nv::ui
