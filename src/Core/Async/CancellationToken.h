#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace nv {

/// Thrown by an operation that stopped because its token was cancelled. Callers that cancelled
/// on purpose drop it silently; it is never shown to the user.
class OperationCanceledError : public std::runtime_error {
public:
    OperationCanceledError()
        : std::runtime_error("The operation was canceled.") {}
};

namespace detail {
struct CancellationState {
    std::mutex mutex;
    bool cancelled = false;
    int nextId = 1;
    std::map<int, std::function<void()>> callbacks;
    // The callback a cancel is running (0: none) and on which thread, so that unregistering it from
    // another thread can wait until it has returned.
    int runningId = 0;
    std::thread::id runner;
    std::condition_variable finished;
};
} // namespace detail

/// Removes its callback from the token when destroyed, so an operation that finished normally is
/// never called back by a later cancel.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, int id)
        : m_state(std::move(state))
        , m_id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { unregister(); }

    void unregister();

private:
    std::weak_ptr<detail::CancellationState> m_state;
    int m_id = 0;
};

/// The observing side of a cancellation: asks whether cancellation was requested and registers
/// callbacks (aborting a network reply, for one). A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    [[nodiscard]] bool isCancellationRequested() const;
    [[nodiscard]] bool canBeCanceled() const { return m_state != nullptr; }
    void throwIfCancellationRequested() const;

    /// Runs `callback` once when cancellation is requested; at once when it already was.
    [[nodiscard]] CancellationRegistration onCancel(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state)
        : m_state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> m_state;
};

/// The owning side: one per requester, cancelled before a superseding request starts.
class CancellationSource {
public:
    CancellationSource()
        : m_state(std::make_shared<detail::CancellationState>()) {}

    /// Requests cancellation; registered callbacks run once, on the calling thread.
    void cancel();
    [[nodiscard]] bool isCancellationRequested() const;
    [[nodiscard]] CancellationToken token() const { return CancellationToken(m_state); }

private:
    std::shared_ptr<detail::CancellationState> m_state;
};

} // namespace nv
