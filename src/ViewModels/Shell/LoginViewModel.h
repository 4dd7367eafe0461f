#pragma once

#include "Core/Async/CancellationToken.h"
#include "ViewModels/ViewModelBase.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace nv {
class AccountClient;
}

namespace nv::ui {

class AsyncCommand;
class Command;

/// The sign-in to the cloud account: first tries to finish without the form (an open server, or a
/// stored sign-in that can be resumed), then takes e-mail and password. In start-up mode a finished
/// sign-in raises `signedIn`; in re-sign-in mode it asks its window to close.
class LoginViewModel : public ViewModelBase {
    Q_OBJECT
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(bool isStatusVisible READ isStatusVisible NOTIFY statusChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool isErrorVisible READ isErrorVisible NOTIFY errorChanged)
    Q_PROPERTY(bool isFormVisible READ isFormVisible NOTIFY formVisibleChanged)
    Q_PROPERTY(bool isRetryVisible READ isRetryVisible NOTIFY retryVisibleChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    /// The text around an unreachable server's message.
    static inline const QString unreachablePrefix =
        QStringLiteral("Cannot reach the Nerivale Cloud server (");

    LoginViewModel(std::shared_ptr<AccountClient> client, bool startup, QObject* parent = nullptr);
    ~LoginViewModel() override;

    [[nodiscard]] bool isStartup() const { return m_startup; }
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] bool isStatusVisible() const { return m_statusVisible; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] bool isErrorVisible() const { return m_errorVisible; }
    [[nodiscard]] bool isFormVisible() const { return m_formVisible; }
    [[nodiscard]] bool isRetryVisible() const { return m_retryVisible; }
    [[nodiscard]] QString email() const { return m_email; }
    void setEmail(const QString& email);
    [[nodiscard]] QString password() const { return m_password; }
    void setPassword(const QString& password);

    /// Runs the resume; the view starts it when it opens, Retry runs it again.
    AsyncCommand* resumeCommand() const { return m_resume; }
    /// Disabled while a sign-in is in flight.
    AsyncCommand* signInCommand() const { return m_signIn; }
    Command* cancelCommand() const { return m_cancel; }

    /// Shows `text` in the error line. Before the first resume it is the reason for a re-sign-in, and
    /// it comes back when the resume ends at the form.
    void showError(const QString& text);

    QCoro::Task<void> resumeAsync();
    QCoro::Task<void> signInAsync();

signals:
    void statusChanged();
    void errorChanged();
    void formVisibleChanged();
    void retryVisibleChanged();
    void emailChanged();
    void passwordChanged();
    /// Start-up mode: the sign-in is complete; the application replaces this window.
    void signedIn();
    /// The window should close (cancelled, or a re-sign-in finished).
    void closeRequested();
    /// The form has just appeared: the e-mail box takes the keyboard focus.
    void focusEmailRequested();

private:
    void done();
    void hideError();
    void setStatusVisible(bool visible);
    void setFormVisible(bool visible);
    void setRetryVisible(bool visible);

    std::shared_ptr<AccountClient> m_client;
    bool m_startup;
    CancellationSource m_cancellation;
    AsyncCommand* m_resume = nullptr;
    AsyncCommand* m_signIn = nullptr;
    Command* m_cancel = nullptr;

    bool m_statusVisible = false;
    QString m_errorText;
    bool m_errorVisible = false;
    std::optional<QString> m_reason;
    bool m_resumedOnce = false;
    bool m_formVisible = true;
    bool m_retryVisible = false;
    QString m_email;
    QString m_password;
};

} // namespace nv::ui
