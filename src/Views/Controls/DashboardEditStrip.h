#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QPushButton;
class QRadioButton;

namespace nv::ui {

class Command;
class DashboardEditTarget;

/// The edit controls of a dashboard: the edit switch (start and done buttons) and, while editing, the
/// edit tools: the text-size choice "XS" to "XL", rows and columns added and removed, and the layout
/// saved, discarded or reset. Every control follows the target's edit members; replacing the target
/// rebinds them all at once. The radios show the target's text-size flags and never keep a choice of
/// their own.
///
/// The tools and the switch sit side by side; a toolbar that docks them apart takes `editTools()` and
/// `editSwitch()` into its own layout. The tools are made when editing first starts: until then
/// `editTools()` is their empty place and `fontScaleButtons()` is empty.
class DashboardEditStrip : public QWidget {
    Q_OBJECT
public:
    /// `Strip`: the dashboard strip's own sizes. `Toolbar`: the horoscope toolbars' edit face, with a
    /// divider between the row and column buttons and minimum widths on every button. `BareToolbar`: the
    /// same without tooltips on the row and column buttons.
    enum class Variant { Strip, Toolbar, BareToolbar };

    explicit DashboardEditStrip(Variant variant = Variant::Strip, QWidget* parent = nullptr);

    [[nodiscard]] DashboardEditTarget* target() const;
    /// None leaves only the start button, disabled.
    void setTarget(DashboardEditTarget* target);

    [[nodiscard]] QWidget* editTools() const { return m_tools; }
    [[nodiscard]] QWidget* editSwitch() const { return m_switch; }
    [[nodiscard]] QPushButton* startButton() const { return m_start; }
    [[nodiscard]] QPushButton* doneButton() const { return m_done; }
    /// "XS", "S", "M", "L", "XL" in that order, once editing has started.
    [[nodiscard]] const QList<QRadioButton*>& fontScaleButtons() const { return m_scaleButtons; }

private:
    struct CommandBinding {
        QAbstractButton* button;
        Command* (DashboardEditTarget::*command)();
        QVariant parameter;
    };

    QPushButton* toolButton(const QString& textKey, const QString& toolTipKey, int minimumWidth,
                            Command* (DashboardEditTarget::*command)(), QWidget* parent);
    void buildTools();
    void bindCommands(qsizetype from);
    void unbind();
    void showState();

    Variant m_variant;
    QWidget* m_tools = nullptr;
    QWidget* m_switch = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_done = nullptr;
    QList<QRadioButton*> m_scaleButtons;
    QList<CommandBinding> m_commandBindings;

    DashboardEditTarget* m_target = nullptr;
    QPointer<QObject> m_targetObject;
    /// Owns the property watches of the current target; replaced on every rebind.
    QObject* m_binding = nullptr;
    QList<QPointer<Command>> m_boundCommands;
};

} // namespace nv::ui
