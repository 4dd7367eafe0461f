#pragma once

#include "Core/Time/DateTime.h"

#include <QCoro/QCoroTask>

#include <functional>

class QWidget;

namespace nv::ui {

class KpSectionDashboardViewModel;
class KpViewModel;

/// The dialogs of the KP tab and what their answers do to the KP view models, one flow for the toolbar
/// and the information widget: a section's moment, a section's place and the horary question. Each opens
/// over the owner's window without blocking the event loop; an owner outside a window opens nothing. A
/// failure is reported in the status bar, and nothing after it runs.
class KpDialogs {
public:
    using Clock = std::function<DateTime()>;

    /// The date-time editor on the section's moment; OK hands the new moment to the section's
    /// `timeCallback`. The birth section opens nothing.
    static QCoro::Task<void> editTimeAsync(QWidget* owner, KpSectionDashboardViewModel* section);
    /// The horary section asks the question again when a KP view model is found above the owner; otherwise
    /// the location dialog opens (its make-default box shown, unticked), and `locationCallback` runs after
    /// it closes, however it closes. The birth section opens nothing.
    static QCoro::Task<void> editLocationAsync(QWidget* owner, KpSectionDashboardViewModel* section);
    /// The horary question dialog; true when a question was cast. A first question starts at the clock's
    /// moment, a later one at the shown chart's.
    static QCoro::Task<bool> askHoraryQuestionAsync(QWidget* owner, KpViewModel* viewModel);
    /// The view model of the first widget from `start` upwards whose "viewModel" is a `KpViewModel`.
    [[nodiscard]] static KpViewModel* findKpViewModel(const QWidget* start);

    /// The present moment of a first question; none: the computer's clock.
    static void setClock(Clock clock);

private:
    [[nodiscard]] static QWidget* windowOf(QWidget* owner);
    static void reportFailure(const std::exception& error);
};

} // namespace nv::ui
