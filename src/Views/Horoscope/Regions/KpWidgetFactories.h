#pragma once

namespace nv::ui {

class InteractiveDashboardControl;

/// The controls of the KP widget kinds, for the surface of a KP section dashboard.
class KpWidgetFactories {
public:
    /// Registers a factory for every KP kind.
    static void registerAll(InteractiveDashboardControl* dashboard);
};

} // namespace nv::ui
