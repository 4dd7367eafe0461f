/*
 * Fills a tab page with one dashboard control and teaches it how to make the widget for each kind
 * of dashboard item. The constructor names the layout file, puts off building until the first show
 * and registers the widget factories. A view model set later is kept here and passed straight on
 * to the dashboard. The generic property accessors lead to the same typed setter, so both ways in
 * have the same effect.
 */
#include "Views/Horoscope/MainHoroscopeView.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/YogaInstanceViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"
#include "Views/Horoscope/Regions/HoroscopeLeftRailView.h"
#include "Views/Horoscope/Regions/HoroscopeYogaWidget.h"
#include "Views/Horoscope/Regions/LinkedWidgetFactories.h"

#include <QVBoxLayout>

namespace nv::ui {

MainHoroscopeView::MainHoroscopeView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("MainHoroscopeView"));
    auto* layout = new QVBoxLayout(this);
    // The main toolbar sits directly above: the dashboard keeps 6 from it.
    layout->setContentsMargins(0, 6, 0, 0);
    m_dashboard = new InteractiveDashboardControl;
    m_dashboard->setObjectName(QStringLiteral("Dashboard"));
    m_dashboard->setLayoutFileName(DashboardLayoutFiles::mainHoroscope());
    // The view is built without a parent and then placed in its page: widgets built before then would be
    // styled and measured once outside the window and again inside it.
    m_dashboard->buildOnFirstShow();
    layout->addWidget(m_dashboard);

    // Each factory here casts the model to the class its widget expects. A model of another class,
    // or null, reaches the widget's setViewModel as null.
    m_dashboard->registerWidgetFactory(DashboardWidgetType::Chart, [](QObject* model) -> QWidget* {
        auto* widget = new HoroscopeChartWidget;
        widget->setViewModel(qobject_cast<ChartInstanceViewModel*>(model));
        return widget;
    });
    LinkedWidgetFactories::registerAll(m_dashboard);
    m_dashboard->registerWidgetFactory(DashboardWidgetType::LeftRail, [](QObject* model) -> QWidget* {
        auto* rail = new HoroscopeLeftRailView;
        rail->setViewModel(qobject_cast<MainHoroscopeViewModel*>(model));
        return rail;
    });
    m_dashboard->registerWidgetFactory(DashboardWidgetType::Yoga, [](QObject* model) -> QWidget* {
        auto* widget = new HoroscopeYogaWidget;
        widget->setViewModel(qobject_cast<YogaInstanceViewModel*>(model));
        return widget;
    });
}

// The view holds only a QPointer, so it doesn't own the view model, and viewModel() gives null
// once that object is destroyed.
void MainHoroscopeView::setViewModel(MainHoroscopeViewModel* viewModel) {
    m_viewModel = viewModel;
    m_dashboard->setViewModel(viewModel);
}

QObject* MainHoroscopeView::viewModelObject() const {
    return m_viewModel.data();
}

void MainHoroscopeView::setViewModelObject(QObject* viewModel) {
    setViewModel(qobject_cast<MainHoroscopeViewModel*>(viewModel));
}

MainHoroscopeViewModel* MainHoroscopeView::viewModel() const {
    return m_viewModel;
}

} // namespace nv::ui
