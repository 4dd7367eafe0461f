#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace nv::devserver {

/// Access and refresh tokens of the signed-in sessions. Access tokens expire; a refresh token is
/// good for one renewal only (rotation), after which it counts as spent.
class TokenBook {
public:
    using Clock = std::chrono::steady_clock;

    struct Tokens {
        std::string accessToken;
        std::string refreshToken;
        long long expiresIn = 0; // seconds
    };

    enum class RefreshStatus {
        Renewed,
        Unknown, // never issued by this server
        Spent,   // already renewed once, signed out or expired
    };
    struct RefreshResult {
        RefreshStatus status = RefreshStatus::Unknown;
        Tokens tokens;
    };

    TokenBook(
        std::chrono::seconds accessLife, std::chrono::seconds refreshLife,
        std::function<Clock::time_point()> now = [] { return Clock::now(); });

    Tokens issue(const std::string& email);
    RefreshResult refresh(const std::string& refreshToken);
    /// The account of a valid, unexpired access token.
    [[nodiscard]] std::optional<std::string> accountOf(const std::string& accessToken);
    /// Signs the session of this access token out: its access and refresh tokens stop working.
    void signOut(const std::string& accessToken);

private:
    struct Grant {
        std::string email;
        long long session = 0;
        Clock::time_point expires;
    };

    Tokens issueLocked(const std::string& email, long long session);
    void forgetSessionLocked(long long session);

    std::mutex m_lock;
    std::chrono::seconds m_accessLife;
    std::chrono::seconds m_refreshLife;
    std::function<Clock::time_point()> m_now;
    long long m_nextSession = 1;
    std::map<std::string, Grant> m_access;
    std::map<std::string, Grant> m_refresh;
    std::set<std::string> m_spent;
};

} // namespace nv::devserver
