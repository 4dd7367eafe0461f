#pragma once

#include "Core/Async/CancellationToken.h"

#include <QCoro/QCoroTask>
#include <QPromise>

#include <deque>

namespace nv {

/// A one-slot gate that coroutines await: one holder at a time, the others queue in order. Lives on
/// the thread that awaits it; only cancellation may come from another thread.
class RenewalGate {
public:
    /// Holding the slot; leaving the scope passes it to the next in the queue.
    class Slot {
    public:
        explicit Slot(RenewalGate* gate)
            : m_gate(gate) {}
        Slot(Slot&& other) noexcept
            : m_gate(std::exchange(other.m_gate, nullptr)) {}
        Slot& operator=(Slot&&) = delete;
        Slot(const Slot&) = delete;
        ~Slot() {
            if (m_gate)
                m_gate->release();
        }

    private:
        RenewalGate* m_gate;
    };

    RenewalGate() = default;
    RenewalGate(const RenewalGate&) = delete;
    RenewalGate& operator=(const RenewalGate&) = delete;

    /// Throws OperationCanceledError when `token` is cancelled before the slot is had.
    QCoro::Task<Slot> acquireAsync(CancellationToken token);

    [[nodiscard]] bool isHeld() const { return m_held; }

private:
    struct Waiter {
        QPromise<void>* wake;
        bool granted = false;
    };
    void release();

    bool m_held = false;
    std::deque<Waiter*> m_waiters;
};

} // namespace nv
