#pragma once

#include "Core/Collections/OrderedMap.h"
#include "Models/Dashboard/DashboardLayoutSettings.h"
#include "Models/Dashboard/LayoutFontScale.h"
#include "ViewModels/Dashboard/DashboardWidgetRequest.h"
#include "ViewModels/ViewModelBase.h"

#include <QList>
#include <QString>

#include <memory>

namespace nv::ui {

class Command;

/// The widget options of a layout, by widget id.
using WidgetSettingsMap = OrderedMap<QString, std::shared_ptr<WidgetSettings>>;

/// All a dashboard surface knows of the view model that owns its widgets. The surface follows
/// `propertyChanged` for "IsEditMode" and the request signals, which it answers by saving, reloading
/// or rearranging the layout it shows.
class IDashboardViewModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;

    [[nodiscard]] virtual bool isEditMode() const = 0;
    /// Read when saving: the layout stores its scale value.
    [[nodiscard]] virtual LayoutFontScale fontScale() const = 0;
    /// Used when no saved layout is usable and on reset; the surface works on a clone of it.
    [[nodiscard]] virtual DashboardLayoutSettings defaultLayout() const = 0;
    /// The surface's scale after it attaches, after a discard and after a reset.
    virtual void syncFontScale(double value) = 0;

    /// Called for every placement at every rebuild; `settings` is the layout's map.
    [[nodiscard]] virtual DashboardWidgetRequest createWidgetControl(const WidgetPlacement& placement,
                                                                     const WidgetSettingsMap& settings) = 0;
    /// Writes the current options of the placed widgets into `target` by widget id, replacing entries.
    virtual void captureWidgetSettings(const QList<WidgetPlacement>& placements,
                                       WidgetSettingsMap& target) = 0;
    /// The kinds this dashboard shows, in the order the add-widget menus offer them.
    [[nodiscard]] virtual QList<DashboardWidgetType> supportedWidgetTypes() const = 0;

    /// Whether the layout on the surface has room for one more row, or column (DashboardLayoutBounds);
    /// the surface says so after every rebuild, and the add commands can run only then.
    [[nodiscard]] bool canAddRow() const { return m_canAddRow; }
    [[nodiscard]] bool canAddColumn() const { return m_canAddColumn; }
    void setLayoutRoom(bool row, bool column);

signals:
    void saveLayoutRequested();
    void discardLayoutRequested();
    void resetLayoutRequested();
    void addRowRequested();
    void addColumnRequested();
    void removeEmptyRowRequested();
    void removeEmptyColumnRequested();
    /// Only view models that offer `ILayoutPresetSource` raise it: the surface shows a copy unsaved.
    void presetLayoutRequested(const nv::DashboardLayoutSettings& layout);
    void layoutRoomChanged();

protected:
    /// The add-row (`addsRow`) or add-column command, kept in `slot`: it asks the surface and can run
    /// while the layout has room.
    Command* addTrackCommand(Command*& slot, bool addsRow);

private:
    bool m_canAddRow = true;
    bool m_canAddColumn = true;
};

} // namespace nv::ui
