#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace nv::ui {

/// A command a view binds to a button or menu action: it runs, and it says whether it can run now.
/// A failure inside it is reported through the error handler and never leaves the command.
class Command : public QObject
{
    Q_OBJECT
public:
    using ExecuteFn = std::function<void(const QVariant&)>;
    using CanExecuteFn = std::function<bool(const QVariant&)>;
    using ErrorHandler = std::function<void(const QString&)>;

    explicit Command(ExecuteFn execute, CanExecuteFn canExecute = {}, QObject* parent = nullptr);

    [[nodiscard]] virtual bool canExecute(const QVariant& parameter = {}) const;
    virtual void execute(const QVariant& parameter = {});

    /// Tells bound controls to ask `canExecute` again.
    void notifyCanExecuteChanged() { emit canExecuteChanged(); }

    /// Where failures of every command go; the default shows them in the status bar.
    static void setErrorHandler(ErrorHandler handler);
    static void reportError(const QString& text);

signals:
    void canExecuteChanged();

protected:
    Command(CanExecuteFn canExecute, QObject* parent);

private:
    ExecuteFn m_execute;
    CanExecuteFn m_canExecute;
};

} // namespace nv::ui
