/*
 * Supplies a dashboard with the functions that build its KP widgets. Each registered factory takes
 * the model as a plain QObject, makes a new widget, casts the model to the type that widget
 * expects and hands it over before returning the widget. The section widgets share one template,
 * while the dasa widget takes a different view model and has its own lambda.
 */
#include "Views/Horoscope/Regions/KpWidgetFactories.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/KpBhavaWidget.h"
#include "Views/Horoscope/Regions/KpChartWidget.h"
#include "Views/Horoscope/Regions/KpGrahaWidget.h"
#include "Views/Horoscope/Regions/KpInfoWidget.h"
#include "Views/Horoscope/Regions/KpRulingPlanetsWidget.h"
#include "Views/Horoscope/Regions/KpSignificatorsWidget.h"

namespace nv::ui {

namespace {

// Widget needs a default constructor and a setViewModel that accepts the section view model. A
// null model, or one of another type, makes the cast yield null, and that null is passed on. The
// widget is returned without a parent, so the caller has to give it an owner.
template <class Widget> QWidget* sectionWidget(QObject* model) {
    auto* widget = new Widget;
    widget->setViewModel(qobject_cast<KpSectionDashboardViewModel*>(model));
    return widget;
}

} // namespace

void KpWidgetFactories::registerAll(InteractiveDashboardControl* dashboard) {
    dashboard->registerWidgetFactory(DashboardWidgetType::KpChart, &sectionWidget<KpChartWidget>);
    dashboard->registerWidgetFactory(DashboardWidgetType::KpBhavaGrid, &sectionWidget<KpBhavaWidget>);
    dashboard->registerWidgetFactory(DashboardWidgetType::KpGrahaGrid, &sectionWidget<KpGrahaWidget>);
    dashboard->registerWidgetFactory(DashboardWidgetType::KpRulingPlanets,
                                     &sectionWidget<KpRulingPlanetsWidget>);
    dashboard->registerWidgetFactory(DashboardWidgetType::KpSignificators,
                                     &sectionWidget<KpSignificatorsWidget>);
    // The model behind this kind must be a DasaInstanceViewModel; a section view model would be
    // cast to null here.
    dashboard->registerWidgetFactory(DashboardWidgetType::KpDasa, [](QObject* model) -> QWidget* {
        auto* widget = new HoroscopeDasaWidget;
        widget->setViewModel(qobject_cast<DasaInstanceViewModel*>(model));
        return widget;
    });
    dashboard->registerWidgetFactory(DashboardWidgetType::KpInfo, &sectionWidget<KpInfoWidget>);
}

} // namespace nv::ui
