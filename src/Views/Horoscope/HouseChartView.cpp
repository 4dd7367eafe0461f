/*
 * Fills a tab with one dashboard and teaches it to build its two widget kinds. A model set here
 * goes through the base class, and bind() hands it on to the dashboard, which gives a model to the
 * factories.
 */
#include "Views/Horoscope/HouseChartView.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "Views/Horoscope/Regions/HouseChartWidget.h"
#include "Views/Horoscope/Regions/HouseCuspsGridWidget.h"

#include <QVBoxLayout>

namespace nv::ui {

HouseChartView::HouseChartView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("HouseChartView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dashboard = new InteractiveDashboardControl;
    m_dashboard->setObjectName(QStringLiteral("Dashboard"));
    m_dashboard->setLayoutFileName(DashboardLayoutFiles::houseChart());
    layout->addWidget(m_dashboard);

    // Both factories are registered in the constructor, so they are in place before bind() can
    // hand over a model. The model arrives as a plain QObject; one of another type casts to null,
    // and the widget is still made, without a model.
    m_dashboard->registerWidgetFactory(DashboardWidgetType::HouseChart, [](QObject* model) -> QWidget* {
        auto* widget = new HouseChartWidget;
        widget->setViewModel(qobject_cast<HouseChartViewModel*>(model));
        return widget;
    });
    m_dashboard->registerWidgetFactory(DashboardWidgetType::HouseCuspsGrid, [](QObject* model) -> QWidget* {
        auto* widget = new HouseCuspsGridWidget;
        widget->setViewModel(qobject_cast<HouseChartViewModel*>(model));
        return widget;
    });
}

void HouseChartView::setViewModel(HouseChartViewModel* viewModel) {
    setViewModelObject(viewModel);
}

HouseChartViewModel* HouseChartView::viewModel() const {
    return qobject_cast<HouseChartViewModel*>(viewModelObject());
}

// The cast gives null, and so false, for a null pointer as well as for another type.
bool HouseChartView::accepts(const QObject* viewModel) const {
    return qobject_cast<const HouseChartViewModel*>(viewModel);
}

void HouseChartView::bind() {
    m_dashboard->setViewModel(viewModel());
}

} // namespace nv::ui
