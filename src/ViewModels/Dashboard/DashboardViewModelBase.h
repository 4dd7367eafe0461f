#pragma once

#include "Models/Messages/FontScaleChangedMessage.h"
#include "ViewModels/Dashboard/DashboardEditTarget.h"
#include "ViewModels/Dashboard/IDashboardViewModel.h"
#include "ViewModels/Dashboard/ILayoutPresetSource.h"

#include <QString>
#include <QVariant>

#include <functional>

class QApplication;

namespace nv::ui {

class Command;

/// The edit mode, text size and layout commands every dashboard view model shares; a derived class
/// names its layout file and supplies its default layout and its widgets.
///
/// The text size is program-wide: a step chosen here is applied to the whole program through the
/// theme manager and announced with `FontScaleChangedMessage`; a dashboard that hears another's
/// announcement takes the step without applying or announcing it again.
class DashboardViewModelBase : public IDashboardViewModel,
                               public ILayoutPresetSource,
                               public DashboardEditTarget {
    Q_OBJECT
    Q_PROPERTY(bool isEditMode READ isEditMode WRITE setEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool isNotEditMode READ isNotEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool isPresetLayoutShown READ isPresetLayoutShown WRITE setPresetLayoutShown NOTIFY
                   presetLayoutShownChanged)
    Q_PROPERTY(bool isFontScaleExtraSmall READ isFontScaleExtraSmall NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleSmall READ isFontScaleSmall NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleMedium READ isFontScaleMedium NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleLarge READ isFontScaleLarge NOTIFY fontScaleChanged)
    Q_PROPERTY(bool isFontScaleExtraLarge READ isFontScaleExtraLarge NOTIFY fontScaleChanged)

public:
    explicit DashboardViewModelBase(QObject* parent = nullptr);
    /// `restingStep` is the text size after construction and after a reset.
    DashboardViewModelBase(LayoutFontScale restingStep, QObject* parent);

    [[nodiscard]] QObject* editTargetObject() final { return this; }

    [[nodiscard]] bool isEditMode() const final { return m_isEditMode; }
    void setEditMode(bool value);
    [[nodiscard]] bool isNotEditMode() const { return !m_isEditMode; }

    [[nodiscard]] bool isPresetLayoutShown() const final { return m_isPresetLayoutShown; }
    void setPresetLayoutShown(bool shown) final;

    [[nodiscard]] LayoutFontScale fontScale() const final { return m_fontScale; }
    /// A new step is applied to the whole program and announced; the current one changes nothing.
    void setFontScale(LayoutFontScale step);
    /// Takes the step of `value` and applies it even when it is the current one.
    void syncFontScale(double value) final;
    /// Follows another dashboard's step; a scale within 0.01 of this one's is its own echo.
    void receive(const FontScaleChangedMessage& message);

    [[nodiscard]] bool isFontScaleExtraSmall() const final { return m_fontScale == LayoutFontScale::ExtraSmall; }
    [[nodiscard]] bool isFontScaleSmall() const final { return m_fontScale == LayoutFontScale::Small; }
    [[nodiscard]] bool isFontScaleMedium() const final { return m_fontScale == LayoutFontScale::Medium; }
    [[nodiscard]] bool isFontScaleLarge() const final { return m_fontScale == LayoutFontScale::Large; }
    [[nodiscard]] bool isFontScaleExtraLarge() const final { return m_fontScale == LayoutFontScale::ExtraLarge; }

    /// One of the names of `DashboardLayoutFiles`.
    [[nodiscard]] virtual QString layoutFileName() const = 0;

    Command* toggleEditModeCommand() final;
    /// Asks the surface to save, then ends edit mode.
    Command* saveLayoutCommand() final;
    /// Takes the saved layout's text size, asks the surface to reload, then ends edit mode.
    Command* discardLayoutCommand() final;
    /// Goes back to the resting step (Small unless the derived class names another), asks the surface for the default layout, then ends edit mode.
    Command* resetLayoutCommand() final;
    Command* addRowCommand() final;
    Command* addColumnCommand() final;
    Command* removeEmptyRowCommand() final;
    Command* removeEmptyColumnCommand() final;
    /// The parameter is the `LayoutFontScale` (or its number).
    Command* setFontScaleCommand() final;

signals:
    void editModeChanged();
    void presetLayoutShownChanged();
    void fontScaleChanged();

protected:
    /// The application whose theme a step is applied to; none in programs without one.
    [[nodiscard]] virtual QApplication* runningApplication() const;
    /// Re-applies the current theme at `scale`.
    virtual void applyThemeScale(QApplication* application, double scale);

private:
    /// Stores the step and announces it and the five flags; no "changing" notice.
    void takeFontScale(LayoutFontScale step);
    void notifyFontScaleFlags();
    void applyFontScale(LayoutFontScale step);
    void discardLayout();
    void resetLayout();
    Command* command(Command*& slot, std::function<void(const QVariant&)> execute);

    LayoutFontScale m_restingStep = LayoutFontScale::Small;
    LayoutFontScale m_fontScale = LayoutFontScale::Small;
    bool m_isEditMode = false;
    bool m_isPresetLayoutShown = false;

    Command* m_toggleEditModeCommand = nullptr;
    Command* m_saveLayoutCommand = nullptr;
    Command* m_discardLayoutCommand = nullptr;
    Command* m_resetLayoutCommand = nullptr;
    Command* m_addRowCommand = nullptr;
    Command* m_addColumnCommand = nullptr;
    Command* m_removeEmptyRowCommand = nullptr;
    Command* m_removeEmptyColumnCommand = nullptr;
    Command* m_setFontScaleCommand = nullptr;
};

} // namespace nv::ui
