/*
 * Holds the edit mode, text size and layout commands shared by dashboards. Commands are created on
 * first request and either change state here or emit a request signal for the dashboard's surface
 * to carry out. A text-size change made here is stored first, then applied to the theme and sent
 * through the messenger to which each instance subscribes in its constructor. Storing first
 * matters, because the instance also hears its own message and recognises it by the step it
 * already holds.
 */
#include "ViewModels/Dashboard/DashboardViewModelBase.h"

#include "Services/Dashboard/DashboardLayoutStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"

#include <QApplication>

#include <cmath>

namespace nv::ui {

DashboardViewModelBase::DashboardViewModelBase(QObject* parent)
    : DashboardViewModelBase(LayoutFontScale::Small, parent) {}

DashboardViewModelBase::DashboardViewModelBase(LayoutFontScale restingStep, QObject* parent)
    : IDashboardViewModel(parent)
    , m_restingStep(restingStep)
    , m_fontScale(restingStep) {
    Messenger::instance().subscribe<FontScaleChangedMessage>(
        this, [this](const FontScaleChangedMessage& message) { receive(message); });
}

void DashboardViewModelBase::setEditMode(bool value) {
    if (m_isEditMode == value)
        return;
    // Both properties derive from one field, so both are announced before and after it changes.
    // The signal comes last, when readers already see the new value.
    emit propertyChanging(QStringLiteral("IsEditMode"));
    emit propertyChanging(QStringLiteral("IsNotEditMode"));
    m_isEditMode = value;
    notifyChanged("IsEditMode");
    notifyChanged("IsNotEditMode");
    emit editModeChanged();
}

void DashboardViewModelBase::setPresetLayoutShown(bool shown) {
    setField(m_isPresetLayoutShown, shown, "IsPresetLayoutShown",
             &DashboardViewModelBase::presetLayoutShownChanged);
}

void DashboardViewModelBase::setFontScale(LayoutFontScale step) {
    // Choosing the current step stops here, so the theme is not applied and nothing is sent.
    if (!setField(m_fontScale, step, "FontScale"))
        return;
    notifyFontScaleFlags();
    applyFontScale(step);
}

// Unlike setFontScale, this has no early return: the program's theme may be at another scale even
// when this dashboard already holds the step. The value is first turned into a step, and it is
// that step's own scale that gets applied.
void DashboardViewModelBase::syncFontScale(double value) {
    takeFontScale(fontScaleFromValue(value));
    applyFontScale(m_fontScale);
}

void DashboardViewModelBase::receive(const FontScaleChangedMessage& message) {
    // The message sent by applyFontScale carries exactly the scale of the stored step, so the
    // sender sees a difference of 0 and stops. Another dashboard on a different step goes on to
    // take it, but does not call applyFontScale, which would send a further message.
    if (std::abs(fontScaleValue(m_fontScale) - message.scale) <= 0.01)
        return;
    takeFontScale(fontScaleFromValue(message.scale));
}

void DashboardViewModelBase::takeFontScale(LayoutFontScale step) {
    m_fontScale = step;
    notifyChanged("FontScale");
    notifyFontScaleFlags();
}

void DashboardViewModelBase::notifyFontScaleFlags() {
    notifyChanged("IsFontScaleExtraSmall");
    notifyChanged("IsFontScaleSmall");
    notifyChanged("IsFontScaleMedium");
    notifyChanged("IsFontScaleLarge");
    notifyChanged("IsFontScaleExtraLarge");
    emit fontScaleChanged();
}

void DashboardViewModelBase::applyFontScale(LayoutFontScale step) {
    QApplication* application = runningApplication();
    // Without a QApplication there is no theme to scale, and the step is not announced to other
    // dashboards either.
    if (!application)
        return;
    const double scale = fontScaleValue(step);
    applyThemeScale(application, scale);
    Messenger::instance().send(FontScaleChangedMessage{scale});
}

QApplication* DashboardViewModelBase::runningApplication() const {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

void DashboardViewModelBase::applyThemeScale(QApplication* application, double scale) {
    // Every dashboard syncs its step as it is attached: the theme already applied at that scale would
    // only make every open window's controls restyle and redraw for nothing.
    if (!UiThemeManager::styleSheet().isEmpty() && std::abs(UiThemeManager::fontScale() - scale) < 1e-6)
        return;
    UiThemeManager::apply(application, UiThemeManager::current().id, scale);
}

void DashboardViewModelBase::discardLayout() {
    // The text size is read from the saved file here, while the surface is asked to reload the
    // rest. The step is in place before that request goes out, and edit mode ends last.
    const DashboardLayoutSettings saved = DashboardLayoutStore(layoutFileName()).load();
    takeFontScale(fontScaleFromValue(saved.fontScale));
    applyFontScale(m_fontScale);
    emit discardLayoutRequested();
    setEditMode(false);
}

void DashboardViewModelBase::resetLayout() {
    // Nothing is read from or written to the layout file here; the step comes from the
    // constructor's argument.
    takeFontScale(m_restingStep);
    applyFontScale(m_fontScale);
    emit resetLayoutRequested();
    setEditMode(false);
}

// The slot is a reference to the member pointer, so the command made on the first call is kept and
// returned by later calls, whose execute argument is then dropped. Being a child of this object,
// the command is deleted with it, which keeps the captured this valid for the command's lifetime.
Command* DashboardViewModelBase::command(Command*& slot, std::function<void(const QVariant&)> execute) {
    if (!slot)
        slot = new Command(std::move(execute), {}, this);
    return slot;
}

Command* DashboardViewModelBase::toggleEditModeCommand() {
    return command(m_toggleEditModeCommand, [this](const QVariant&) { setEditMode(!m_isEditMode); });
}

Command* DashboardViewModelBase::saveLayoutCommand() {
    return command(m_saveLayoutCommand, [this](const QVariant&) {
        emit saveLayoutRequested();
        setEditMode(false);
    });
}

Command* DashboardViewModelBase::discardLayoutCommand() {
    return command(m_discardLayoutCommand, [this](const QVariant&) { discardLayout(); });
}

Command* DashboardViewModelBase::resetLayoutCommand() {
    return command(m_resetLayoutCommand, [this](const QVariant&) { resetLayout(); });
}

Command* DashboardViewModelBase::addRowCommand() {
    return addTrackCommand(m_addRowCommand, true);
}

Command* DashboardViewModelBase::addColumnCommand() {
    return addTrackCommand(m_addColumnCommand, false);
}

Command* DashboardViewModelBase::removeEmptyRowCommand() {
    return command(m_removeEmptyRowCommand, [this](const QVariant&) { emit removeEmptyRowRequested(); });
}

Command* DashboardViewModelBase::removeEmptyColumnCommand() {
    return command(m_removeEmptyColumnCommand,
                   [this](const QVariant&) { emit removeEmptyColumnRequested(); });
}

Command* DashboardViewModelBase::setFontScaleCommand() {
    return command(m_setFontScaleCommand, [this](const QVariant& parameter) {
        // A variant holding the enum itself is unpacked as that type; otherwise the parameter is
        // read as the step's number, so a caller can pass a plain integer.
        setFontScale(parameter.metaType() == QMetaType::fromType<LayoutFontScale>()
                         ? parameter.value<LayoutFontScale>()
                         : static_cast<LayoutFontScale>(parameter.toInt()));
    });
}

} // namespace nv::ui
