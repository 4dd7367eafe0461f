#include "Core/Async/CancellationToken.h"

#include <QScopeGuard>

namespace nv {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        unregister();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void CancellationRegistration::unregister() {
    if (auto state = m_state.lock()) {
        std::unique_lock lock(state->mutex);
        state->callbacks.erase(m_id);
        // What the callback touches may go once this returns, so a cancel running it elsewhere is waited
        // for (not from inside the callback itself, which would wait forever).
        state->finished.wait(
            lock, [&] { return state->runningId != m_id || state->runner == std::this_thread::get_id(); });
    }
    m_state.reset();
    m_id = 0;
}

bool CancellationToken::isCancellationRequested() const {
    if (!m_state)
        return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

void CancellationToken::throwIfCancellationRequested() const {
    if (isCancellationRequested())
        throw OperationCanceledError();
}

CancellationRegistration CancellationToken::onCancel(std::function<void()> callback) const {
    if (!m_state || !callback)
        return {};
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->cancelled) {
            const int id = m_state->nextId++;
            m_state->callbacks.emplace(id, std::move(callback));
            return CancellationRegistration(m_state, id);
        }
    }
    callback();
    return {};
}

void CancellationSource::cancel() {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
    }
    // One at a time, each taken out under the lock: a registration removed before its turn never runs,
    // and a callback may register or unregister on this same state.
    for (;;) {
        std::function<void()> callback;
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->callbacks.empty())
                break;
            auto first = m_state->callbacks.begin();
            m_state->runningId = first->first;
            m_state->runner = std::this_thread::get_id();
            callback = std::move(first->second);
            m_state->callbacks.erase(first);
        }
        const auto done = qScopeGuard([this] {
            {
                std::lock_guard lock(m_state->mutex);
                m_state->runningId = 0;
            }
            m_state->finished.notify_all();
        });
        callback();
    }
}

bool CancellationSource::isCancellationRequested() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

} // namespace nv
