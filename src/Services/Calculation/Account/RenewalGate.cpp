#include "Services/Calculation/Account/RenewalGate.h"

#include <QCoro/QCoroFuture>
#include <QFuture>

#include <algorithm>

namespace nv {

QCoro::Task<RenewalGate::Slot> RenewalGate::acquireAsync(CancellationToken token) {
    token.throwIfCancellationRequested();
    if (!m_held) {
        m_held = true;
        co_return Slot(this);
    }
    // A promise, not a timer's private timeout signal, which the signal awaiter would bind to a null
    // reference. Finishing it is thread-safe and the wake-up still arrives on this thread.
    QPromise<void> wake;
    wake.start();
    Waiter waiter{&wake};
    m_waiters.push_back(&waiter);
    {
        const CancellationRegistration onCancel = token.onCancel([&wake] { wake.finish(); });
        co_await wake.future();
    }
    if (waiter.granted) {
        Slot slot(this);
        token.throwIfCancellationRequested(); // the slot goes on to the next waiter
        co_return slot;
    }
    m_waiters.erase(std::find(m_waiters.begin(), m_waiters.end(), &waiter));
    throw OperationCanceledError();
}

void RenewalGate::release() {
    if (m_waiters.empty()) {
        m_held = false;
        return;
    }
    Waiter* next = m_waiters.front();
    m_waiters.pop_front();
    next->granted = true;
    next->wake->finish();
}

} // namespace nv
