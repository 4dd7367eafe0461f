/*
 * Signs the user in and out, renews the access token and puts it on outgoing requests. Login and
 * resume both take tokens through acceptAsync, which keeps the access token in memory and the
 * refresh token in the store, and then load the account details. AuthHandler::send asks
 * accessTokenAsync for a token before each request it authorizes, and renewals asked for there
 * queue at one gate. The grant, the account and the sign-out counter share m_lock, which is
 * released before a coroutine suspends.
 */
#include "Services/Calculation/Account/AccountClient.h"

#include "Services/Calculation/Http/HttpTimeoutError.h"
#include "Models/Account/LoginRequest.h"
#include "Models/Account/RefreshRequest.h"
#include "Models/Account/TokenResponse.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSysInfo>

#include <stdexcept>

namespace nv {

namespace {

const QByteArray jsonType = "application/json; charset=utf-8";

QByteArray bearer(const QString& token) {
    return "Bearer " + token.toUtf8();
}

QString hostName() {
    // "studio.lan" gives "studio"; without a dot indexOf returns -1, and left(-1) returns the
    // whole name.
    const QString host = QSysInfo::machineHostName();
    return host.left(host.indexOf(QLatin1Char('.')));
}

} // namespace

AccountClient::AccountClient(std::shared_ptr<HttpClient> http, std::shared_ptr<AccountTokenStore> store,
                             QObject* parent)
    : QObject(parent)
    , m_http(std::move(http))
    , m_store(std::move(store))
    , m_handler(std::make_shared<AuthHandler>(this))
    , m_clock([] { return QDateTime::currentDateTimeUtc(); }) {
    // Tests the members, because the parameters have already been moved from.
    if (!m_http || !m_store)
        throw std::invalid_argument("AccountClient needs an HTTP client and a token store.");
}

std::optional<AccountInfo> AccountClient::currentAccount() const {
    const std::lock_guard lock(m_lock);
    return m_me;
}

AccountClient::Grant AccountClient::grant() const {
    const std::lock_guard lock(m_lock);
    return m_grant;
}

void AccountClient::setGrant(Grant grant) {
    const std::lock_guard lock(m_lock);
    m_grant = std::move(grant);
}

bool AccountClient::isFresh(const Grant& grant) const {
    // A token turns stale RenewalMargin before its expiry, so that it doesn't run out on the way
    // to the server. Without a token the expiry is not looked at.
    return grant.accessToken && m_clock() < grant.expiresAt.addSecs(-RenewalMargin.count());
}

HttpRequest AccountClient::jsonPost(const char* path, QByteArray body) {
    HttpRequest request{"POST", QUrl(QString::fromLatin1(path)), {}, std::move(body)};
    request.headers.set("Content-Type", jsonType);
    return request;
}

QCoro::Task<bool> AccountClient::serverHasAccountsAsync(CancellationToken token) {
    // Requests are named locals: g++ 12 mishandles braced temporaries inside co_await.
    HttpRequest request{"GET", QUrl(QStringLiteral("/api/v1/info")), {}, {}};
    const HttpResponse answer = co_await m_http->send(std::move(request), token);
    if (!answer.isSuccess())
        throw HttpRequestError(QStringLiteral("/api/v1/info: The server answered %1 %2.")
                                   .arg(answer.statusCode)
                                   .arg(answer.reasonPhrase),
                               answer.statusCode);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(answer.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw JsonError(QStringLiteral("The server information is not a JSON object."), QStringLiteral("$"));
    const QJsonObject info = document.object();
    // Missing members fall to the cautious side: "accounts" must be exactly true to count, while
    // "authRequired" counts unless it is exactly false. So {} is not an open server, but
    // {"accounts": false, "authRequired": false} is.
    const bool accounts = info.value(QLatin1String("accounts")) == QJsonValue(true);
    const bool authRequired = info.value(QLatin1String("authRequired")) != QJsonValue(false);
    m_openServer = !accounts && !authRequired;
    co_return accounts;
}

QCoro::Task<bool> AccountClient::tryResumeAsync(CancellationToken token) {
    const AccountTokenStore::State state = co_await m_store->loadAsync();
    if (!state.refreshToken)
        co_return false;
    try {
        // refreshAsync returns a problem text, so a value here means that the renewal failed.
        if (co_await refreshAsync(token))
            co_return false;
        co_return co_await loadMeAsync(token);
    } catch (const HttpTimeoutError&) {
        // This handler stands before the general one so that a time-out reaches the caller instead
        // of reading as "not signed in".
        throw;
    } catch (const HttpRequestError&) {
        co_return false;
    }
}

// Returns nothing on success and otherwise a text to show, both for an unreachable server and for
// a refused login.
QCoro::Task<std::optional<QString>> AccountClient::loginAsync(QString email, QString password,
                                                              CancellationToken token) {
    const AccountTokenStore::State state = co_await m_store->loadAsync();
    // The e-mail address loses surrounding blanks, but the password goes out exactly as typed,
    // since blanks may belong to it.
    const LoginRequest body{email.trimmed(), password, state.deviceId, hostName()};
    HttpResponse answer;
    try {
        HttpRequest request = jsonPost("/api/v1/auth/login", CalcWire::encode(body));
        answer = co_await m_http->send(std::move(request), token);
    } catch (const HttpTimeoutError&) {
        throw;
    } catch (const HttpRequestError& e) {
        co_return QStringLiteral("Cannot reach the Nerivale server (%1).").arg(e.message());
    }
    if (!answer.isSuccess())
        co_return problemText(answer);
    // Must come before loadMeAsync, which takes its access token from the grant stored here.
    co_await acceptAsync(answer);
    if (co_await loadMeAsync(token))
        co_return std::nullopt;
    // The tokens stay stored in this case; only the account details are lacking.
    co_return QStringLiteral("Signed in, but the account details could not be read.");
}

QCoro::Task<void> AccountClient::logoutAsync(CancellationToken token) {
    HttpRequest request{"POST", QUrl(QStringLiteral("/api/v1/auth/logout")), {}, {}};
    if (const auto held = grant().accessToken)
        request.headers.set("Authorization", bearer(*held));
    // A handler can't contain co_await, so the cancellation is kept here and rethrown once the
    // local sign-in has been cleared.
    std::exception_ptr cancelled;
    try {
        co_await m_http->send(std::move(request), token);
    } catch (const OperationCanceledError&) {
        cancelled = std::current_exception();
    } catch (const HttpRequestError&) {
        // The server's part is best effort (unreachable, failing or past the time limit).
    }
    // The local sign-in ends whatever the server did, so the screen and the disk agree.
    co_await forgetAsync();
    if (cancelled)
        std::rethrow_exception(cancelled);
}

// Returns a usable access token, renewing it if needed, or nothing when the user must sign in
// again. With force, a token that the clock still calls fresh is renewed too.
QCoro::Task<std::optional<QString>> AccountClient::accessTokenAsync(bool force, CancellationToken token) {
    const Grant current = grant();
    if (!force && isFresh(current))
        co_return current.accessToken;
    // Remembered before waiting at the gate, to tell afterwards whether another caller has renewed
    // meanwhile.
    const std::optional<QString> stale = current.accessToken;

    const RenewalGate::Slot slot = co_await m_gate.acquireAsync(token);
    const Grant now = grant();
    // If two requests are refused with token A, the first renews it to B; the second then finds B,
    // differing from its stale A, and uses it without another renewal. The comparison matters
    // under force, where A itself may still look fresh.
    if (now.accessToken && now.accessToken != stale && isFresh(now))
        co_return now.accessToken;
    if (const std::optional<QString> problem = co_await refreshAsync(token)) {
        emit signInRequired(*problem);
        co_return std::nullopt;
    }
    co_return grant().accessToken;
}

// Returns nothing on success and the problem text on failure; a transport error is thrown on to
// the caller.
QCoro::Task<std::optional<QString>> AccountClient::refreshAsync(CancellationToken token) {
    const AccountTokenStore::State state = co_await m_store->loadAsync();
    if (!state.refreshToken)
        co_return QStringLiteral("Please sign in.");
    const RefreshRequest body{state.refreshToken};
    HttpRequest request = jsonPost("/api/v1/auth/refresh", CalcWire::encode(body));
    // Read before sending: if the count is 3 here and a sign-out makes it 4 before the answer
    // arrives, the new tokens are dropped instead of reviving the session.
    const quint64 forgets = forgetCount();
    const HttpResponse answer = co_await m_http->send(std::move(request), token);
    // Signed out while the renewal was on its way: its tokens belong to a session that has ended.
    if (forgetCount() != forgets)
        co_return QStringLiteral("Please sign in.");
    if (answer.isSuccess()) {
        co_await acceptAsync(answer);
        co_return std::nullopt;
    }
    const QString problem = problemText(answer);
    // These two statuses mean that the server refuses the refresh token, so the local sign-in
    // ends. Others, such as 503, keep it for a later attempt.
    if (answer.statusCode == 401 || answer.statusCode == 403)
        co_await forgetAsync();
    co_return problem;
}

QCoro::Task<bool> AccountClient::loadMeAsync(CancellationToken token) {
    HttpRequest request{"GET", QUrl(QStringLiteral("/api/v1/auth/me")), {}, {}};
    request.headers.set("Authorization", bearer(grant().accessToken.value_or(QString())));
    const HttpResponse answer = co_await m_http->send(std::move(request), token);
    if (!answer.isSuccess())
        co_return false;
    std::optional<AccountInfo> me = CalcWire::decode<std::optional<AccountInfo>>(answer.body);
    // Taken after the last co_await, so the lock is not held across a suspension. A JSON null body
    // clears the account and gives false.
    const std::lock_guard lock(m_lock);
    m_me = std::move(me);
    co_return m_me.has_value();
}

QCoro::Task<void> AccountClient::acceptAsync(const HttpResponse& answer) {
    const auto tokens = CalcWire::decode<std::optional<TokenResponse>>(answer.body);
    if (!tokens)
        throw HttpRequestError(QStringLiteral("The server returned no tokens."));
    // Beyond a century the instant would be meaningless; such an answer is refused.
    constexpr qint64 longestLife = qint64(100) * 366 * 24 * 3600;
    // The limit is 100 * 366 * 86,400 = 3,162,240,000 seconds, more than a 32-bit int holds, hence
    // the 64-bit arithmetic. Checking before setGrant leaves the earlier grant untouched when the
    // answer is refused.
    if (tokens->expiresIn > longestLife)
        throw std::invalid_argument("The server gave an access token lifetime out of range.");
    setGrant(Grant{tokens->accessToken, m_clock().addSecs(tokens->expiresIn)});
    // Loaded, changed and saved back, so that the device id in the same record survives;
    // forgetAsync does likewise.
    AccountTokenStore::State state = co_await m_store->loadAsync();
    state.refreshToken = tokens->refreshToken;
    co_await m_store->saveAsync(state);
}

quint64 AccountClient::forgetCount() const {
    const std::lock_guard lock(m_lock);
    return m_forgets;
}

QCoro::Task<void> AccountClient::forgetAsync() {
    {
        // Clearing the grant and raising the counter under one lock lets a renewal in flight see
        // both or neither. The block ends before the first co_await to release the lock.
        const std::lock_guard lock(m_lock);
        m_grant.accessToken.reset();
        m_me.reset();
        ++m_forgets;
    }
    AccountTokenStore::State state = co_await m_store->loadAsync();
    state.refreshToken.reset();
    co_await m_store->saveAsync(state);
    m_store->discardKeptAside();
}

QString AccountClient::problemText(const HttpResponse& answer) {
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    // Only a problem object counts; any other JSON (an array, a string) falls back like a non-JSON body.
    if (document.isObject()) {
        const QJsonObject problem = document.object();
        // "detail" wins over "title". A body with neither as a string falls through to the status:
        // 429 gets its own text, and others give the code and reason.
        for (const char* member : {"detail", "title"}) {
            const QJsonValue value = problem.value(QLatin1String(member));
            if (value.isString())
                return value.toString();
        }
    }
    if (answer.statusCode == 429)
        return QStringLiteral("Too many attempts; please wait a minute.");
    return QStringLiteral("The server answered %1 %2.").arg(answer.statusCode).arg(answer.reasonPhrase);
}

// Built locally, so callers handle a missing sign-in just like a refusal by the server.
HttpResponse AccountClient::AuthHandler::unauthorized() {
    HttpResponse response;
    response.statusCode = 401;
    response.reasonPhrase = QStringLiteral("Unauthorized");
    response.headers.set("Content-Type", "text/plain; charset=utf-8");
    return response;
}

QCoro::Task<HttpResponse> AccountClient::AuthHandler::send(HttpRequest request, CancellationToken token) {
    if (!m_inner)
        throw std::logic_error("The authorization layer has no inner transport.");
    // The client may be deleted while this coroutine is suspended; the QPointer then turns null,
    // which is why it is tested again before the retry.
    const QPointer<AccountClient> client = m_client;
    if (!client)
        co_return unauthorized();
    if (client->isOpenServer())
        co_return co_await m_inner->send(std::move(request), token);

    std::optional<QString> access = co_await client->accessTokenAsync(false, token);
    if (!access)
        co_return unauthorized();
    request.headers.set("Authorization", bearer(*access));
    // Passes a copy, because the request may be needed once more; the last send can move it.
    HttpResponse answer = co_await m_inner->send(request, token);
    if (answer.statusCode != 401)
        co_return answer;

    answer = {};
    if (!client)
        co_return unauthorized();
    // Forced, since the server has just refused a token that may still look fresh by the clock.
    access = co_await client->accessTokenAsync(true, token);
    if (!access)
        co_return unauthorized();
    request.headers.set("Authorization", bearer(*access));
    // A second 401 goes back to the caller as it is, so a request is sent at most twice.
    co_return co_await m_inner->send(std::move(request), token);
}

} // namespace nv
