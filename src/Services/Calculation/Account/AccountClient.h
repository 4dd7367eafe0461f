#pragma once

#include "Services/Calculation/Account/RenewalGate.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Models/Account/AccountInfo.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace nv {

/// The cloud account: asks whether the server keeps accounts, signs in with e-mail and password,
/// resumes from the stored refresh token, keeps the short-lived access token in memory and renews it
/// one renewal at a time, signs out, and says when the user must sign in again.
///
/// Account operations give a problem text for the user, or none on success. Time-outs and
/// cancellations reach the caller as errors. The calls run on the thread that owns the HTTP client;
/// the access token may be read from any thread.
class AccountClient : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{30'000};
    /// A token with less life than this left is renewed before it is sent.
    static constexpr std::chrono::seconds RenewalMargin{60};

    /// The authorization layer in front of the calculation transport: adds "Bearer" and the access
    /// token, renews and resends once after a 401, and answers a local 401 when no token can be had.
    /// Requests to an open server pass unchanged.
    class AuthHandler final : public HttpTransport {
    public:
        explicit AuthHandler(AccountClient* client)
            : m_client(client) {}
        void setInner(std::shared_ptr<HttpTransport> inner) { m_inner = std::move(inner); }

        QCoro::Task<HttpResponse> send(HttpRequest request, CancellationToken token) override;
        /// The answer given without sending when no token can be had: 401 with an empty plain text.
        [[nodiscard]] static HttpResponse unauthorized();

    private:
        QPointer<AccountClient> m_client;
        std::shared_ptr<HttpTransport> m_inner;
    };

    AccountClient(std::shared_ptr<HttpClient> http, std::shared_ptr<AccountTokenStore> store,
                  QObject* parent = nullptr);

    /// GET "/api/v1/info": true when the server keeps accounts; sets `isOpenServer`. A failed answer
    /// throws HttpRequestError, a body that is not a JSON object JsonError.
    QCoro::Task<bool> serverHasAccountsAsync(CancellationToken token);
    /// Renews the stored sign-in and reads the account; false when there is none or it fails.
    QCoro::Task<bool> tryResumeAsync(CancellationToken token);
    QCoro::Task<std::optional<QString>> loginAsync(QString email, QString password, CancellationToken token);
    /// Tells the server (best effort), then forgets the sign-in here and on disk, whatever the server
    /// did. A cancellation reaches the caller after the forgetting.
    QCoro::Task<void> logoutAsync(CancellationToken token);
    /// The access token to send, renewed first when under a minute of its life is left (or always,
    /// when `force`); none when no token can be had, after `signInRequired` was raised.
    QCoro::Task<std::optional<QString>> accessTokenAsync(bool force, CancellationToken token);

    [[nodiscard]] std::optional<AccountInfo> currentAccount() const;
    [[nodiscard]] bool isOpenServer() const { return m_openServer.load(); }
    [[nodiscard]] const std::shared_ptr<AuthHandler>& handler() const { return m_handler; }

    /// For tests: the clock that ages the access token.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

signals:
    /// Why a new sign-in is needed (the server's problem text or "Please sign in.").
    void signInRequired(const QString& reason);

private:
    struct Grant {
        std::optional<QString> accessToken;
        QDateTime expiresAt;
    };

    QCoro::Task<std::optional<QString>> refreshAsync(CancellationToken token);
    QCoro::Task<bool> loadMeAsync(CancellationToken token);
    QCoro::Task<void> acceptAsync(const HttpResponse& answer);
    QCoro::Task<void> forgetAsync();
    [[nodiscard]] quint64 forgetCount() const;
    [[nodiscard]] static QString problemText(const HttpResponse& answer);
    [[nodiscard]] static HttpRequest jsonPost(const char* path, QByteArray body);

    [[nodiscard]] Grant grant() const;
    void setGrant(Grant grant);
    [[nodiscard]] bool isFresh(const Grant& grant) const;

    std::shared_ptr<HttpClient> m_http;
    std::shared_ptr<AccountTokenStore> m_store;
    std::shared_ptr<AuthHandler> m_handler;
    RenewalGate m_gate;
    std::function<QDateTime()> m_clock;

    mutable std::mutex m_lock; // the access token with its expiry, and the account
    Grant m_grant;
    std::optional<AccountInfo> m_me;
    // Counts sign-outs, so that a renewal sent before one cannot bring the session back when it answers.
    quint64 m_forgets = 0;
    std::atomic<bool> m_openServer{false};
};

} // namespace nv
