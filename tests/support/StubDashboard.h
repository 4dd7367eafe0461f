/*
 * Gives the dashboard base class the overrides it needs with as little behaviour as possible: an
 * empty default layout, no supported widget types and no captured settings.
 */
#pragma once

#include "Models/Dashboard/DashboardLayoutFiles.h"
#include "ViewModels/Dashboard/DashboardViewModelBase.h"

namespace nv::test {

/// A dashboard view model with no widgets, for tests of what every dashboard shares.
class StubDashboard : public nv::ui::DashboardViewModelBase {
public:
    // Borrows the KP birth layout's file name, so it shares that name with the layout.
    QString layoutFileName() const override { return nv::DashboardLayoutFiles::kpBirth(); }
    nv::DashboardLayoutSettings defaultLayout() const override { return {}; }
    nv::ui::DashboardWidgetRequest createWidgetControl(const nv::WidgetPlacement& placement,
                                                       const nv::ui::WidgetSettingsMap&) override {
        // Echoes the requested type with a null widget.
        return {placement.type, nullptr, std::nullopt, Qt::AlignCenter};
    }
    void captureWidgetSettings(const QList<nv::WidgetPlacement>&, nv::ui::WidgetSettingsMap&) override {}
    QList<nv::DashboardWidgetType> supportedWidgetTypes() const override { return {}; }
};

} // namespace nv::test
