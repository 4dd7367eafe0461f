/*
 * Fills the Tath Kala tab with one dashboard and tells it which controls to build for its kinds of
 * widget. The factories are registered in the constructor, so they are in place before a view
 * model can arrive. setViewModel goes through the base class, which treats an object accepts()
 * refuses as none and calls bind() only when the model changes; bind() passes it to the dashboard.
 */
#include "Views/Horoscope/TathKalaView.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "ViewModels/TathKala/TathKalaChartSource.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Horoscope/Regions/LinkedWidgetFactories.h"
#include "Views/Horoscope/Regions/TathKalaChartWidget.h"
#include "Views/Horoscope/Regions/TathKalaDateTimeWidget.h"
#include "Views/Horoscope/Regions/TathKalaInfoRailView.h"

#include <QBoxLayout>
#include <QVBoxLayout>

namespace nv::ui {

namespace {

/// The date-time widget's steppers and buttons need this much to stay unclipped.
constexpr int dateTimeMinimumWidth = 340;

} // namespace

TathKalaView::TathKalaView(QWidget* parent)
    : TabViewBase(parent) {
    setObjectName(QStringLiteral("TathKalaView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_dashboard = new InteractiveDashboardControl;
    m_dashboard->setObjectName(QStringLiteral("Dashboard"));
    m_dashboard->setLayoutFileName(DashboardLayoutFiles::tathKala());
    layout->addWidget(m_dashboard);

    // A model that is not a chart source yields null rather than a chart; the two factories below
    // always build their widget, with a null view model if the cast fails.
    m_dashboard->registerWidgetFactory(DashboardWidgetType::Chart, [](QObject* model) -> QWidget* {
        auto* source = qobject_cast<TathKalaChartSource*>(model);
        return source ? new TathKalaChartWidget(source) : nullptr;
    });
    // The strut acts across the layout's direction, so in a column it holds the width to at least
    // 340. A widget without a box layout gets no such floor.
    m_dashboard->registerWidgetFactory(DashboardWidgetType::TathKalaDateTime, [](QObject* model) -> QWidget* {
        auto* widget = new TathKalaDateTimeWidget(qobject_cast<TathKalaViewModel*>(model));
        // A floor, not a fixed least size: a larger text size or the Sinhala labels widen and heighten
        // it further, and the dashboard gives its slot that room.
        if (auto* column = qobject_cast<QBoxLayout*>(widget->layout()))
            column->addStrut(dateTimeMinimumWidth);
        return widget;
    });
    m_dashboard->registerWidgetFactory(DashboardWidgetType::LeftRail, [](QObject* model) -> QWidget* {
        return new TathKalaInfoRailView(qobject_cast<TathKalaViewModel*>(model));
    });
    LinkedWidgetFactories::registerAll(m_dashboard);
}

void TathKalaView::setViewModel(TathKalaViewModel* viewModel) {
    setViewModelObject(viewModel);
}

TathKalaViewModel* TathKalaView::viewModel() const {
    return qobject_cast<TathKalaViewModel*>(viewModelObject());
}

bool TathKalaView::accepts(const QObject* viewModel) const {
    return qobject_cast<const TathKalaViewModel*>(viewModel);
}

void TathKalaView::bind() {
    m_dashboard->setViewModel(viewModel());
}

} // namespace nv::ui
