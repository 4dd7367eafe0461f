#pragma once

namespace nv::ui {

/// Offered by a dashboard view model that can put preset layouts on screen; its surface finds it by
/// dynamic_cast. The request itself is `IDashboardViewModel::presetLayoutRequested`.
class ILayoutPresetSource {
public:
    virtual ~ILayoutPresetSource() = default;

    [[nodiscard]] virtual bool isPresetLayoutShown() const = 0;
    /// Set by the surface: true while a preset is on screen and not saved, false after save, discard
    /// and reset.
    virtual void setPresetLayoutShown(bool shown) = 0;
};

} // namespace nv::ui
