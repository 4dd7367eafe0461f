/*
 * Supplies a dashboard with factories for the dasa, aspect, sub grid and planet grid widgets. One
 * template covers them all: it creates the widget, casts the untyped model to the paired view
 * model class and sets it.
 */
#include "Views/Horoscope/Regions/LinkedWidgetFactories.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "ViewModels/Horoscope/AspectInstanceViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/PlanetGridInstanceViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "Views/Horoscope/Regions/HoroscopeAspectWidget.h"
#include "Views/Horoscope/Regions/HoroscopeDasaWidget.h"
#include "Views/Horoscope/Regions/HoroscopePlanetGridView.h"
#include "Views/Horoscope/Regions/HoroscopeSubGridWidget.h"

namespace nv::ui {

namespace {

// The Widget and Model arguments must belong together, since setViewModel has to accept a Model
// pointer. A model of another class does not fail here but reaches the widget as null. The new
// widget has no parent until the caller places it.
template <class Widget, class Model> QWidget* linkedWidget(QObject* model) {
    auto* widget = new Widget;
    widget->setViewModel(qobject_cast<Model*>(model));
    return widget;
}

} // namespace

// A further kind needs one more line with its widget and view model pair; the template itself
// stays as it is.
void LinkedWidgetFactories::registerAll(InteractiveDashboardControl* dashboard) {
    dashboard->registerWidgetFactory(DashboardWidgetType::Dasa,
                                     &linkedWidget<HoroscopeDasaWidget, DasaInstanceViewModel>);
    dashboard->registerWidgetFactory(DashboardWidgetType::Aspect,
                                     &linkedWidget<HoroscopeAspectWidget, AspectInstanceViewModel>);
    dashboard->registerWidgetFactory(DashboardWidgetType::SubGrid,
                                     &linkedWidget<HoroscopeSubGridWidget, SubGridInstanceViewModel>);
    dashboard->registerWidgetFactory(DashboardWidgetType::PlanetGrid,
                                     &linkedWidget<HoroscopePlanetGridView, PlanetGridInstanceViewModel>);
}

} // namespace nv::ui
