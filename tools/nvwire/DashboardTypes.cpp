/*
 * Registers the dashboard layout types with nvwire, the settings as an optional and the other
 * three as plain values.
 */
#include "WireTypeRegistry.h"

#include "Models/Dashboard/DashboardLayoutSettings.h"

NVWIRE_TYPE("DashboardLayoutSettings", std::optional<nv::DashboardLayoutSettings>)
NVWIRE_TYPE("WidgetPlacement", nv::WidgetPlacement)
NVWIRE_TYPE("WidgetSettings", nv::WidgetSettings)
NVWIRE_TYPE("DashboardWidgetType", nv::DashboardWidgetType)
