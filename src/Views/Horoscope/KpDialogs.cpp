/*
 * Runs the KP dialogs as coroutines: each flow checks its owner, opens a dialog, suspends until it
 * closes, then passes the answer to a view model. showAndWait() and DialogResult carry the waiting
 * for all three flows. Since the event loop runs meanwhile, view models may be gone on return, so
 * the flows hold them in QPointers and test these before use. The replaceable clock supplies the
 * present moment wherever one is needed.
 */
#include "Views/Horoscope/KpDialogs.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/Kp/HoraryQuestionViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <coroutine>
#include <exception>

namespace nv::ui {

namespace {

// Created at the first call and shared by setClock() and presentMoment(); it starts as an empty
// function, which means the computer's clock.
KpDialogs::Clock& clock() {
    static KpDialogs::Clock instance;
    return instance;
}

DateTime presentMoment() {
    return clock() ? clock()() : DateTime::now();
}

/// Waits for a dialog's result; a dialog destroyed first counts as cancelled. The waiting coroutine goes on
/// from the event loop, never from inside the dialog's own signal, and holds no object the dialog's
/// closing could delete under it.
class DialogResult {
public:
    // Lives in the waiting coroutine's frame, so the `this` held by the signal handlers stays
    // valid until the coroutine is resumed.
    explicit DialogResult(QDialog* dialog)
        : m_dialog(dialog) {}

    // A dialog already gone skips the suspension, and the result keeps its initial value,
    // Rejected.
    bool await_ready() const noexcept { return !m_dialog; }
    void await_suspend(std::coroutine_handle<> waiting) {
        // Both connections get their own copy of this handler, but the copies share `m_done`
        // through `this`. A dialog that finishes and is then destroyed therefore resumes the
        // coroutine once; resuming it twice would be undefined behaviour.
        const auto finish = [this, waiting](int result) {
            if (m_done)
                return;
            m_done = true;
            m_result = result;
            QObject::disconnect(m_finished);
            QObject::disconnect(m_destroyed);
            QMetaObject::invokeMethod(
                qApp, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        };
        // The handlers hang on qApp, not on the dialog or its owner, so the end is still noticed
        // when either of them is being destroyed.
        m_finished = QObject::connect(m_dialog, &QDialog::finished, qApp, finish);
        m_destroyed =
            QObject::connect(m_dialog, &QObject::destroyed, qApp, [finish] { finish(QDialog::Rejected); });
    }
    int await_resume() const noexcept { return m_result; }

private:
    QPointer<QDialog> m_dialog;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_destroyed;
    int m_result = QDialog::Rejected;
    bool m_done = false;
};

/// Opens `dialog` window-modal and waits for it without a nested event loop; the dialog is deleted later.
QCoro::Task<int> showAndWait(QDialog* dialog) {
    QPointer<QDialog> guard = dialog;
    dialog->open();
    const int result = co_await DialogResult(dialog);
    // The dialog may have been destroyed together with its parent window while the coroutine
    // waited. If it is still there its deletion is only scheduled, so the caller can still read
    // the view model that is the dialog's child.
    if (guard)
        guard->deleteLater();
    co_return result;
}

} // namespace

// The parameter hides the function of the same name, hence the full qualification. An empty
// function brings the computer's clock back.
void KpDialogs::setClock(Clock clock) {
    ::nv::ui::clock() = std::move(clock);
}

QWidget* KpDialogs::windowOf(QWidget* owner) {
    // A widget without a parent is a window of its own, not a widget inside one.
    QWidget* window = owner ? owner->window() : nullptr;
    return window && window != owner ? window : nullptr;
}

// The text of an exception is read as UTF-8 and put into the localized error line.
void KpDialogs::reportFailure(const std::exception& error) {
    Messenger::instance().send(UpdateStatusBarMessage{LocalizationService::format(
        QStringLiteral("NvString.Status.Error"), QString::fromUtf8(error.what()))});
}

// A widget without the property, or with a model of another type, yields null from the cast, and
// the search goes on with its parent. A null start gives null.
KpViewModel* KpDialogs::findKpViewModel(const QWidget* start) {
    for (const QWidget* widget = start; widget; widget = widget->parentWidget())
        if (auto* vm = qobject_cast<KpViewModel*>(widget->property("viewModel").value<QObject*>()))
            return vm;
    return nullptr;
}

QCoro::Task<void> KpDialogs::editTimeAsync(QWidget* owner, KpSectionDashboardViewModel* section) {
    if (!section || !section->canEditTime())
        co_return;
    QWidget* window = windowOf(owner);
    if (!window)
        co_return;
    // The section can be deleted while the dialog is open, so from here on it is reached through
    // this pointer.
    QPointer<KpSectionDashboardViewModel> target = section;
    try {
        auto* dialog = new DateTimeEditorWindow(window);
        auto* vm = new DateTimeEditorViewModel(section->sectionDateTime(), dialog);
        dialog->setViewModel(vm);
        QPointer<DateTimeEditorViewModel> value = vm;
        const int result = co_await showAndWait(dialog);
        // Four things must hold: OK was pressed, the section still exists, the editor's model
        // outlived the wait, and a callback is set. Otherwise the moment stays as it was.
        if (result == QDialog::Accepted && target && value && target->timeCallback)
            target->timeCallback(value->value());
    } catch (const std::exception& error) {
        reportFailure(error);
    }
}

QCoro::Task<void> KpDialogs::editLocationAsync(QWidget* owner, KpSectionDashboardViewModel* section) {
    if (!section || !section->canEditTime())
        co_return;
    QWidget* window = windowOf(owner);
    if (!window)
        co_return;
    // Section 1 is the horary one, whose place belongs to a question; without a KP view model
    // above the owner it falls through to the plain location dialog.
    if (section->section() == 1) {
        if (KpViewModel* vm = findKpViewModel(owner)) {
            co_await askHoraryQuestionAsync(owner, vm);
            co_return;
        }
    }
    QPointer<KpSectionDashboardViewModel> target = section;
    try {
        auto* dialog = new TathKalaSettingsWindow(std::nullopt, true, window);
        co_await showAndWait(dialog);
        if (target && target->locationCallback)
            target->locationCallback();
    } catch (const std::exception& error) {
        reportFailure(error);
    }
}

QCoro::Task<bool> KpDialogs::askHoraryQuestionAsync(QWidget* owner, KpViewModel* viewModel) {
    QWidget* window = windowOf(owner);
    if (!window || !viewModel)
        co_return false;
    QPointer<KpViewModel> kp = viewModel;
    try {
        KpSectionDashboardViewModel* horary = viewModel->horaryDashboard();
        const DateTime moment = horary->hasData() ? viewModel->horaryDateTime() : presentMoment();
        auto* dialog = new HoraryQuestionWindow(window);
        // The model is the dialog's child and goes with it, so it is watched through `asked`.
        auto* question = new HoraryQuestionViewModel(horary->horaryNumber(), moment,
                                                     viewModel->horaryLocation(), {}, dialog);
        dialog->setViewModel(question);
        QPointer<HoraryQuestionViewModel> asked = question;
        const int result = co_await showAndWait(dialog);
        if (result != QDialog::Accepted || !asked || !kp)
            co_return false;

        // The answers are taken into locals at once, while the dialog scheduled for deletion still
        // owns the model they come from.
        const LocationTimeSettings place = asked->toLocation();
        const int number = asked->horaryNumber();
        const DateTime questionTime = asked->questionTime();
        // A place meant for this question alone goes straight into the cast; the stored settings
        // and the transits are left alone.
        if (!asked->useAsCurrentLocation()) {
            kp->castHoraryQuestion(number, questionTime, place);
            co_return true;
        }
        const HoroscopeSettings settings = HoroscopeSettingsStore().load();
        // Everything but the sunrise definition comes from the dialog; that one is kept from the
        // stored settings, so that answering a question does not change it.
        LocationTimeSettings current = place;
        current.sunriseDefinitionIndex = settings.locationTime.sunriseDefinitionIndex;
        // A settings file that cannot be written does not stop the question: the place is announced all the
        // same, the question is cast where it was asked, and the status bar says why the place will not last.
        const auto error = TathKalaSettingsWindow::makeCurrentLocation(settings, current, presentMoment());
        if (error)
            Messenger::instance().send(UpdateStatusBarMessage{
                LocalizationService::format(QStringLiteral("NvString.Status.Error"), *error)});
        // The place is handed over explicitly when saving failed, because the settings file then
        // does not hold it; after a successful save none is passed.
        kp->castHoraryQuestion(number, questionTime, error ? std::optional(current) : std::nullopt);
        kp->updateLocationText();
        // The question has just been cast at the new place: only the transits follow it.
        kp->recastGochara();
        co_return true;
    } catch (const std::exception& error) {
        reportFailure(error);
    }
    co_return false;
}

} // namespace nv::ui
