#pragma once

class QObject;

namespace nv::ui {

class Command;

/// What a dashboard edit strip binds to: edit mode, the five text-size flags and the layout commands.
/// Implemented by every view model that owns a dashboard, whatever its base. `editTargetObject()` is
/// the QObject that carries the properties "isEditMode", "isFontScaleExtraSmall", "isFontScaleSmall",
/// "isFontScaleMedium", "isFontScaleLarge" and "isFontScaleExtraLarge", each with a notify signal.
class DashboardEditTarget {
public:
    virtual ~DashboardEditTarget() = default;

    [[nodiscard]] virtual QObject* editTargetObject() = 0;

    [[nodiscard]] virtual bool isEditMode() const = 0;
    [[nodiscard]] virtual bool isFontScaleExtraSmall() const = 0;
    [[nodiscard]] virtual bool isFontScaleSmall() const = 0;
    [[nodiscard]] virtual bool isFontScaleMedium() const = 0;
    [[nodiscard]] virtual bool isFontScaleLarge() const = 0;
    [[nodiscard]] virtual bool isFontScaleExtraLarge() const = 0;

    virtual Command* toggleEditModeCommand() = 0;
    /// The parameter is the `LayoutFontScale` step.
    virtual Command* setFontScaleCommand() = 0;
    virtual Command* addRowCommand() = 0;
    virtual Command* removeEmptyRowCommand() = 0;
    virtual Command* addColumnCommand() = 0;
    virtual Command* removeEmptyColumnCommand() = 0;
    virtual Command* saveLayoutCommand() = 0;
    virtual Command* discardLayoutCommand() = 0;
    virtual Command* resetLayoutCommand() = 0;
};

} // namespace nv::ui
