#include "ViewModels/Kit/AsyncCommand.h"

#include <QPointer>

#include <exception>

namespace nv::ui {

AsyncCommand::AsyncCommand(TaskFn task, CanExecuteFn canExecute, QObject* parent)
    : Command(std::move(canExecute), parent), m_task(std::move(task))
{
}

bool AsyncCommand::canExecute(const QVariant& parameter) const
{
    return !m_running && Command::canExecute(parameter);
}

void AsyncCommand::execute(const QVariant& parameter)
{
    // Not awaited: the task runs on by itself and finishes through the event loop.
    executeAsync(parameter);
}

QCoro::Task<void> AsyncCommand::executeAsync(QVariant parameter)
{
    if (!canExecute(parameter) || !m_task)
        co_return;
    QPointer<AsyncCommand> self(this);
    setRunning(true);
    QString failure;
    try {
        co_await m_task(parameter);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
        if (failure.isEmpty())
            failure = QStringLiteral("Unknown error");
    } catch (...) {
        failure = QStringLiteral("Unknown error");
    }
    // The command (and its owner) may have gone while the task was suspended.
    if (self)
        self->setRunning(false);
    if (!failure.isEmpty())
        Command::reportError(failure);
}

void AsyncCommand::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit isRunningChanged();
    notifyCanExecuteChanged();
}

} // namespace nv::ui
