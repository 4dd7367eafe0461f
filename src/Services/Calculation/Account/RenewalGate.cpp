#include "Services/Calculation/Account/RenewalGate.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <algorithm>

namespace nv {

QCoro::Task<RenewalGate::Slot> RenewalGate::acquireAsync(CancellationToken token) {
    token.throwIfCancellationRequested();
    if (!m_held) {
        m_held = true;
        co_return Slot(this);
    }
    QTimer wake;
    wake.setSingleShot(true);
    Waiter waiter{&wake};
    m_waiters.push_back(&waiter);
    {
        // The cancel may come from another thread; the wake-up is posted to this one.
        const CancellationRegistration onCancel = token.onCancel([&wake] {
            QMetaObject::invokeMethod(
                &wake, [&wake] { wake.start(0); }, Qt::QueuedConnection);
        });
        co_await qCoro(&wake, &QTimer::timeout);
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
    next->wake->start(0);
}

} // namespace nv
