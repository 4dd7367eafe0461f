#pragma once

namespace nv::ui {

class InteractiveDashboardControl;

/// The controls of the KP widget kinds, for the surface of a KP section dashboard.
class KpWidgetFactories {
public:
    /// Registers a factory for every KP kind; the information widget shows its kind's name for now.
    static void registerAll(InteractiveDashboardControl* dashboard);
};

} // namespace nv::ui
