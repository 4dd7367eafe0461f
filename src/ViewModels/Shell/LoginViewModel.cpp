/*
 * Drives a sign-in through two coroutines that share one client and one cancellation source.
 * resumeAsync hides the form, tries to finish without credentials, and ends in one of three
 * states: done, an error with Retry, or the form. signInAsync sends the typed e-mail and password
 * and ends in done or in an error above the form. Both hold a guarded pointer to the view model
 * and look at it after their awaits, before touching members again.
 */
#include "ViewModels/Shell/LoginViewModel.h"

#include "Core/Async/FailureText.h"

#include "Services/Calculation/Account/AccountClient.h"
#include "Services/Calculation/Http/HttpRequestError.h"
#include "Core/Serialization/JsonError.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/AccountSession.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/Command.h"

#include <QPointer>

namespace nv::ui {

LoginViewModel::LoginViewModel(std::shared_ptr<AccountClient> client, bool startup, QObject* parent)
    : ViewModelBase(parent)
    , m_client(std::move(client))
    , m_startup(startup) {
    m_resume = new AsyncCommand([this](const QVariant&) { return resumeAsync(); }, {}, this);
    m_signIn = new AsyncCommand([this](const QVariant&) { return signInAsync(); }, {}, this);
    m_cancel = new Command([this](const QVariant&) { emit closeRequested(); }, {}, this);
    // The status text is looked up at each read, so a language switch only has to announce a
    // change.
    connect(&LocalizationService::events(), &LocalizationEvents::languageChanged, this,
            &LoginViewModel::statusChanged);
}

LoginViewModel::~LoginViewModel() {
    // A request still in flight ends now; its coroutine sees the view model gone and touches nothing.
    m_cancellation.cancel();
}

QString LoginViewModel::statusText() const {
    return LocalizationService::getString(QStringLiteral("NvString.Account.Connecting"));
}

void LoginViewModel::setEmail(const QString& email) {
    setField(m_email, email, "email", &LoginViewModel::emailChanged);
}

void LoginViewModel::setPassword(const QString& password) {
    setField(m_password, password, "password", &LoginViewModel::passwordChanged);
}

void LoginViewModel::setStatusVisible(bool visible) {
    setField(m_statusVisible, visible, "isStatusVisible", &LoginViewModel::statusChanged);
}

void LoginViewModel::setFormVisible(bool visible) {
    setField(m_formVisible, visible, "isFormVisible", &LoginViewModel::formVisibleChanged);
}

void LoginViewModel::setRetryVisible(bool visible) {
    setField(m_retryVisible, visible, "isRetryVisible", &LoginViewModel::retryVisibleChanged);
}

void LoginViewModel::showError(const QString& text) {
    // Only text shown before the first resume is kept as the reason; later errors, such as an
    // unreachable server, do not replace it.
    if (!m_resumedOnce)
        m_reason = text;
    m_errorText = text;
    m_errorVisible = true;
    notifyChanged("errorText");
    // This signal serves both the error text and its visibility, so one emission refreshes the
    // two. It is sent even when the same text is shown again.
    emit errorChanged();
}

void LoginViewModel::hideError() {
    setField(m_errorVisible, false, "isErrorVisible", &LoginViewModel::errorChanged);
}

QCoro::Task<void> LoginViewModel::resumeAsync() {
    if (!m_client)
        co_return;
    // Set before anything can fail, so that an error of this run is not taken for the re-sign-in
    // reason.
    m_resumedOnce = true;
    setFormVisible(false);
    setRetryVisible(false);
    hideError();
    setStatusVisible(true);

    const QPointer<LoginViewModel> self(this);
    // The coroutine keeps its own share of the client and its own token, so the calls below need
    // no member while they wait.
    const std::shared_ptr<AccountClient> client = m_client;
    const CancellationToken token = m_cancellation.token();
    std::optional<QString> unreachable;
    bool finished = false;
    try {
        const bool accounts = co_await client->serverHasAccountsAsync(token);
        // An open server without accounts needs no sign-in at all. In the other cases, including a
        // server without accounts that is not open, a stored sign-in is tried.
        finished = !accounts && client->isOpenServer();
        if (!finished)
            finished = co_await client->tryResumeAsync(token);
    } catch (const HttpRequestError& e) {
        unreachable = e.message();
    } catch (const OperationCanceledError& e) {
        // A cancellation that the view model outlives is handled like an unreachable server, so
        // Retry appears.
        unreachable = QString::fromUtf8(e.what());
    } catch (const JsonError& e) {
        unreachable = e.message();
    } catch (const std::exception& e) {
        // Anything else (a token that cannot be kept, an answer out of range) must not leave the window
        // on "Connecting…" with neither form nor Retry.
        unreachable = QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    if (unreachable) {
        setStatusVisible(false);
        // The prefix ends with an opening parenthesis, which is closed here after the message.
        showError(unreachablePrefix + *unreachable + QStringLiteral(")."));
        setRetryVisible(true);
        co_return;
    }
    if (finished) {
        done();
        co_return;
    }
    setStatusVisible(false);
    setFormVisible(true);
    // A re-sign-in keeps telling why it is needed while the form is shown.
    if (m_reason)
        showError(*m_reason);
    // Raised after the form is visible, so the e-mail box can take the focus.
    emit focusEmailRequested();
}

QCoro::Task<void> LoginViewModel::signInAsync() {
    if (!m_client)
        co_return;
    hideError();
    const QPointer<LoginViewModel> self(this);
    const std::shared_ptr<AccountClient> client = m_client;
    std::optional<QString> problem;
    std::exception_ptr failure;
    try {
        problem = co_await client->loginAsync(m_email, m_password, m_cancellation.token());
    } catch (...) {
        // The exception is only stored here, because the view model must be checked before any of
        // its members may show the text.
        failure = std::current_exception();
    }
    // A window closed while signing in cancels the request: nothing is left to tell.
    if (!self)
        co_return;
    // The password is dropped on success, refusal and failure alike; the e-mail stays for another
    // try.
    setPassword(QString());
    if (failure) {
        // A time-out, an unreadable answer or a token that cannot be kept: the form stays, with the reason.
        showError(QStringLiteral("Cannot reach the Nerivale server (%1).").arg(FailureText::of(failure)));
        co_return;
    }
    // A text is the server's refusal; no text means the sign-in succeeded.
    if (problem) {
        showError(*problem);
        co_return;
    }
    done();
}

void LoginViewModel::done() {
    // The user is refreshed before the change is announced, so listeners run against the new
    // state. The signal that ends the window comes last.
    AccountSession::refreshUser();
    emit AccountSession::events().changed();
    if (m_startup)
        emit signedIn();
    else
        emit closeRequested();
}

} // namespace nv::ui
