/*
 * Issues pairs of random tokens and remembers in memory which account and session they belong to.
 * Sign-in opens a session, renewal swaps its pair for a new one under the same session number, and
 * sign-out drops it. The public methods take the lock and the Locked helpers expect it to be held,
 * since a thread cannot take a std::mutex twice.
 */
#include "TokenBook.h"

#include "PasswordHash.h"

namespace nv::devserver {

TokenBook::TokenBook(std::chrono::seconds accessLife, std::chrono::seconds refreshLife,
                     std::function<Clock::time_point()> now)
    : m_accessLife(accessLife)
    , m_refreshLife(refreshLife)
    , m_now(std::move(now)) {}

TokenBook::Tokens TokenBook::issueLocked(const std::string& email, long long session) {
    const auto now = m_now();
    Tokens t;
    t.accessToken = PasswordHash::randomToken();
    t.refreshToken = PasswordHash::randomToken();
    t.expiresIn = m_accessLife.count();
    m_access[t.accessToken] = {email, session, now + m_accessLife};
    m_refresh[t.refreshToken] = {email, session, now + m_refreshLife};
    return t;
}

void TokenBook::forgetSessionLocked(long long session) {
    for (auto it = m_access.begin(); it != m_access.end();)
        it = it->second.session == session ? m_access.erase(it) : std::next(it);
    for (auto it = m_refresh.begin(); it != m_refresh.end();) {
        if (it->second.session == session) {
            // Copy the token first: erasing the entry destroys the key.
            m_spent.insert(it->first);
            it = m_refresh.erase(it);
        } else {
            ++it;
        }
    }
}

TokenBook::Tokens TokenBook::issue(const std::string& email) {
    std::lock_guard guard(m_lock);
    return issueLocked(email, m_nextSession++);
}

TokenBook::RefreshResult TokenBook::refresh(const std::string& refreshToken) {
    std::lock_guard guard(m_lock);
    if (m_spent.count(refreshToken))
        return {RefreshStatus::Spent, {}};
    const auto it = m_refresh.find(refreshToken);
    if (it == m_refresh.end())
        return {RefreshStatus::Unknown, {}};
    // A copy, because the entry is erased next while its account and session are still needed.
    const Grant grant = it->second;
    m_refresh.erase(it);
    m_spent.insert(refreshToken);
    if (grant.expires <= m_now())
        return {RefreshStatus::Spent, {}};
    // The renewed session keeps only the new pair: older access tokens of it stop working.
    forgetSessionLocked(grant.session);
    // Must come after the clearing: the new pair has the same session number and would be removed
    // with the old one.
    return {RefreshStatus::Renewed, issueLocked(grant.email, grant.session)};
}

std::optional<std::string> TokenBook::accountOf(const std::string& accessToken) {
    std::lock_guard guard(m_lock);
    const auto it = m_access.find(accessToken);
    if (it == m_access.end())
        return std::nullopt;
    if (it->second.expires <= m_now()) {
        m_access.erase(it);
        return std::nullopt;
    }
    return it->second.email;
}

void TokenBook::signOut(const std::string& accessToken) {
    std::lock_guard guard(m_lock);
    const auto it = m_access.find(accessToken);
    // An expired token still held here also signs its session out.
    if (it != m_access.end())
        forgetSessionLocked(it->second.session);
}

} // namespace nv::devserver
