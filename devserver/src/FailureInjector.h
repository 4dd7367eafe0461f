#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace nv::devserver {

/// A made-up answer for one path, for tests of the client's error handling.
struct InjectedFailure {
    /// Endless: a JSON array that never closes, sent until the client hangs up.
    enum class Body { Problem, Empty, JsonNull, Html, Endless };

    int status = 500; // 0: no made-up answer, only the delay, then the normal one
    Body body = Body::Problem;
    std::string title = "Injected failure";
    std::string detail = "This failure was injected for a test.";
    std::optional<std::string> retryAfter; // header value, sent as given
    int delayMs = 0;
    int times = -1; // how many requests it answers; -1 for all until cleared

    bool operator==(const InjectedFailure&) const = default;
};

/// Holds the injected failures and counts the requests of every path. Thread-safe.
class FailureInjector {
public:
    void set(const std::string& path, const InjectedFailure& failure);
    void clear(const std::string& path);
    void clearAll();
    /// Counts a hit of the path and returns the failure to apply to this request, if any.
    std::optional<InjectedFailure> onRequest(const std::string& path);

    [[nodiscard]] long long hits(const std::string& path) const;
    [[nodiscard]] std::map<std::string, long long> allHits() const;
    void resetHits();

private:
    mutable std::mutex m_lock;
    std::map<std::string, InjectedFailure> m_failures;
    std::map<std::string, long long> m_hits;
};

} // namespace nv::devserver
