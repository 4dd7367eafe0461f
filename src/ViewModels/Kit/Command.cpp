/*
 * Runs a stored function behind an optional predicate and turns an exception escaping it into an
 * error report. The report goes to the one handler shared by all commands, or to the status bar
 * when none is set.
 */
#include "ViewModels/Kit/Command.h"

#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

#include <exception>

namespace nv::ui {

namespace {
Command::ErrorHandler& errorHandler()
{
    // A function-local static is built at first use, so it is ready even for a call made during
    // static initialization.
    static Command::ErrorHandler handler;
    return handler;
}
} // namespace

Command::Command(ExecuteFn execute, CanExecuteFn canExecute, QObject* parent)
    : QObject(parent), m_execute(std::move(execute)), m_canExecute(std::move(canExecute))
{
}

// Leaves m_execute empty, so the base execute does nothing; a subclass such as AsyncCommand
// overrides it.
Command::Command(CanExecuteFn canExecute, QObject* parent) : QObject(parent), m_canExecute(std::move(canExecute))
{
}

bool Command::canExecute(const QVariant& parameter) const
{
    return !m_canExecute || m_canExecute(parameter);
}

void Command::execute(const QVariant& parameter)
{
    // Checked again here, since a caller may not have asked canExecute first.
    if (!canExecute(parameter) || !m_execute)
        return;
    try {
        m_execute(parameter);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

void Command::setErrorHandler(ErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

void Command::reportError(const QString& text)
{
    if (const auto& handler = errorHandler()) {
        handler(text);
        return;
    }
    Messenger::instance().send(
        UpdateStatusBarMessage{LocalizationService::format(QStringLiteral("NvString.Status.Error"), text)});
}

} // namespace nv::ui
