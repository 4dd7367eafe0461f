#pragma once

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "Models/Messages/ChartDivisionChangedMessage.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Dashboard/DashboardViewModelBase.h"
#include "Views/Binding/StyleClasses.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace nv::test {

/// A dashboard view model whose widgets are plain models named by kind; the layout it starts from and
/// the kinds it shows are set by the test.
class DemoDashboard : public nv::ui::DashboardViewModelBase {
public:
    nv::DashboardLayoutSettings layout;
    QList<nv::DashboardWidgetType> kinds = {
        nv::DashboardWidgetType::LeftRail, nv::DashboardWidgetType::Chart,  nv::DashboardWidgetType::Dasa,
        nv::DashboardWidgetType::SubGrid,  nv::DashboardWidgetType::Aspect, nv::DashboardWidgetType::Yoga,
        nv::DashboardWidgetType::PlanetGrid};
    QString fileName = nv::DashboardLayoutFiles::mainHoroscope();

    QString layoutFileName() const override { return fileName; }
    nv::DashboardLayoutSettings defaultLayout() const override { return layout; }
    nv::ui::DashboardWidgetRequest createWidgetControl(const nv::WidgetPlacement& placement,
                                                       const nv::ui::WidgetSettingsMap&) override {
        auto& model = m_models[placement.id];
        if (!model) {
            model = std::make_unique<QObject>();
            model->setProperty("chartId", placement.chartId.value_or(QString()));
        }
        return {placement.type, model.get(), std::nullopt, Qt::AlignCenter};
    }
    void captureWidgetSettings(const QList<nv::WidgetPlacement>&, nv::ui::WidgetSettingsMap&) override {}
    QList<nv::DashboardWidgetType> supportedWidgetTypes() const override { return kinds; }

private:
    std::map<QUuid, std::unique_ptr<QObject>> m_models;
};

/// A stand-in widget as the dashboard widgets are built: a root frame with a "panelHead" band holding
/// the caption, and a body. A chart stand-in has its own context menu whose item changes the chart's
/// division from inside the menu's handler, as the real chart widget does.
inline QWidget* standInWidget(nv::DashboardWidgetType type, QObject* model, int minimumWidth = 0) {
    auto* root = new QFrame;
    nv::ui::StyleClasses::set(root, {QStringLiteral("mainPanel")});
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    auto* head = new QFrame;
    nv::ui::StyleClasses::set(head, {QStringLiteral("panelHead")});
    auto* band = new QHBoxLayout(head);
    band->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(nv::ui::InteractiveDashboardControl::widgetLabel(type).toUpper());
    nv::ui::StyleClasses::set(caption, {QStringLiteral("panelHeadLabel")});
    band->addWidget(caption, 1);
    column->addWidget(head);
    auto* body = new QLabel(QStringLiteral("%1 content").arg(nv::ui::InteractiveDashboardControl::widgetLabel(type)));
    body->setAlignment(Qt::AlignCenter);
    column->addWidget(body, 1);
    if (minimumWidth > 0)
        root->setMinimumWidth(minimumWidth);
    if (type == nv::DashboardWidgetType::Chart || type == nv::DashboardWidgetType::Dasa) {
        auto* menu = new QMenu(root);
        QAction* own = menu->addAction(type == nv::DashboardWidgetType::Chart ? QStringLiteral("D-9 Navamsa")
                                                                               : QStringLiteral("Copy"));
        if (type == nv::DashboardWidgetType::Chart) {
            const QString chartId = model ? model->property("chartId").toString() : QString();
            QObject::connect(own, &QAction::triggered, body, [body, chartId] {
                nv::Messenger::instance().send(nv::ChartDivisionChangedMessage{chartId});
                // The widget goes on after the message, as a real handler rebuilding its menus does.
                body->setText(QStringLiteral("D-9"));
            });
        }
    }
    return root;
}

/// Registers the stand-in for every kind on `surface`.
inline void registerStandIns(nv::ui::InteractiveDashboardControl& surface) {
    for (int k = 0; k <= int(nv::DashboardWidgetType::KpInfo); ++k) {
        const auto type = nv::DashboardWidgetType(k);
        surface.registerWidgetFactory(type, [type](QObject* model) { return standInWidget(type, model); });
    }
}

} // namespace nv::test
