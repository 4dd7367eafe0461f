#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace nv::devserver {

/// Refuses further sign-ins to an account after too many failed ones within a time window.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    LoginThrottle(
        int maxFailures, std::chrono::seconds window,
        std::function<Clock::time_point()> now = [] { return Clock::now(); });

    /// How long sign-ins to this account stay refused (whole seconds, at least 1); none when allowed.
    [[nodiscard]] std::optional<std::chrono::seconds> blockedFor(const std::string& account);
    void recordFailure(const std::string& account);
    void recordSuccess(const std::string& account);

private:
    void dropOldLocked(std::deque<Clock::time_point>& failures, Clock::time_point now) const;

    std::mutex m_lock;
    int m_maxFailures;
    std::chrono::seconds m_window;
    std::function<Clock::time_point()> m_now;
    std::map<std::string, std::deque<Clock::time_point>> m_failures;
};

} // namespace nv::devserver
