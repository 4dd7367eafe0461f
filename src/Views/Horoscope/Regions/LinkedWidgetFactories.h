#pragma once

namespace nv::ui {

class InteractiveDashboardControl;

/// The controls of the table widgets that follow a chart widget (dasa, aspect, sub grid and planet
/// grid), alike on every dashboard that hosts them.
class LinkedWidgetFactories {
public:
    static void registerAll(InteractiveDashboardControl* dashboard);
};

} // namespace nv::ui
