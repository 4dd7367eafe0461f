/*
 * Keeps the times of failed sign-ins per account, oldest first, and works out from them how long
 * an account stays refused. Failures leave the count as they age out of the window, and a success
 * clears them at once; one mutex guards the map.
 */
#include "LoginThrottle.h"

namespace nv::devserver {

LoginThrottle::LoginThrottle(int maxFailures, std::chrono::seconds window,
                             std::function<Clock::time_point()> now)
    : m_maxFailures(maxFailures)
    , m_window(window)
    , m_now(std::move(now)) {}

// The caller must hold m_lock. Stopping at the first recent entry relies on failures being
// appended in time order.
void LoginThrottle::dropOldLocked(std::deque<Clock::time_point>& failures, Clock::time_point now) const {
    while (!failures.empty() && failures.front() + m_window <= now)
        failures.pop_front();
}

std::optional<std::chrono::seconds> LoginThrottle::blockedFor(const std::string& account) {
    std::lock_guard guard(m_lock);
    const auto it = m_failures.find(account);
    if (it == m_failures.end())
        return std::nullopt;
    const auto now = m_now();
    dropOldLocked(it->second, now);
    if (static_cast<int>(it->second.size()) < m_maxFailures)
        return std::nullopt;
    // Allowed again once the oldest failure that keeps the count at the limit has left the window.
    const auto until = it->second[it->second.size() - static_cast<std::size_t>(m_maxFailures)] + m_window;
    // Rounds up, so that waiting the reported time does not end a moment too early.
    const auto left = std::chrono::ceil<std::chrono::seconds>(until - now);
    return std::max(left, std::chrono::seconds(1));
}

void LoginThrottle::recordFailure(const std::string& account) {
    std::lock_guard guard(m_lock);
    auto& failures = m_failures[account];
    const auto now = m_now();
    dropOldLocked(failures, now);
    failures.push_back(now);
}

void LoginThrottle::recordSuccess(const std::string& account) {
    std::lock_guard guard(m_lock);
    m_failures.erase(account);
}

} // namespace nv::devserver
