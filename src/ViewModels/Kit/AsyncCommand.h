#pragma once

#include "ViewModels/Kit/Command.h"

#include <QCoro/QCoroTask>

namespace nv::ui {

/// A command whose work is a coroutine. It cannot run again while a run is in progress, and an
/// exception escaping the coroutine is reported through the command error handler.
class AsyncCommand : public Command
{
    Q_OBJECT
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
public:
    using TaskFn = std::function<QCoro::Task<void>(const QVariant&)>;

    explicit AsyncCommand(TaskFn task, CanExecuteFn canExecute = {}, QObject* parent = nullptr);

    [[nodiscard]] bool canExecute(const QVariant& parameter = {}) const override;
    /// Starts a run and returns at its first suspension.
    void execute(const QVariant& parameter = {}) override;
    /// Runs and completes when the work is done (or has failed and been reported).
    QCoro::Task<void> executeAsync(QVariant parameter = {});

    [[nodiscard]] bool isRunning() const { return m_running; }

signals:
    void isRunningChanged();

private:
    void setRunning(bool running);

    TaskFn m_task;
    bool m_running = false;
};

} // namespace nv::ui
