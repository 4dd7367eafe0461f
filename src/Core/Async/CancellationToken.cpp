#include "Core/Async/CancellationToken.h"

#include <vector>

namespace nv {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other) {
        unregister();
        m_state = std::move(other.m_state);
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

void CancellationRegistration::unregister()
{
    if (auto state = m_state.lock()) {
        std::lock_guard lock(state->mutex);
        state->callbacks.erase(m_id);
    }
    m_state.reset();
    m_id = 0;
}

bool CancellationToken::isCancellationRequested() const
{
    if (!m_state)
        return false;
    std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

void CancellationToken::throwIfCancellationRequested() const
{
    if (isCancellationRequested())
        throw OperationCanceledError();
}

CancellationRegistration CancellationToken::onCancel(std::function<void()> callback) const
{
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

void CancellationSource::cancel()
{
    std::vector<std::function<void()>> toRun;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
        for (auto& [id, callback] : m_state->callbacks)
            toRun.push_back(std::move(callback));
        m_state->callbacks.clear();
    }
    // Outside the lock: a callback may register or unregister on this same state.
    for (auto& callback : toRun)
        callback();
}

bool CancellationSource::isCancellationRequested() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

} // namespace nv
