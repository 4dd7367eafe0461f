/*
 * Answers, under one mutex, which injected failure a request path gets and how often each path was
 * asked for.
 */
#include "FailureInjector.h"

namespace nv::devserver {

void FailureInjector::set(const std::string& path, const InjectedFailure& failure) {
    std::lock_guard guard(m_lock);
    m_failures[path] = failure;
}

void FailureInjector::clear(const std::string& path) {
    std::lock_guard guard(m_lock);
    m_failures.erase(path);
}

void FailureInjector::clearAll() {
    std::lock_guard guard(m_lock);
    m_failures.clear();
}

std::optional<InjectedFailure> FailureInjector::onRequest(const std::string& path) {
    std::lock_guard guard(m_lock);
    // Counted before the lookup, so paths without a failure show up too.
    ++m_hits[path];
    const auto it = m_failures.find(path);
    if (it == m_failures.end())
        return std::nullopt;
    // A copy, because the entry may be erased before the return.
    InjectedFailure failure = it->second;
    // With `times` 2 the second request takes it to 0 and drops the entry; -1 is not counted down.
    if (it->second.times > 0 && --it->second.times == 0)
        m_failures.erase(it);
    return failure;
}

long long FailureInjector::hits(const std::string& path) const {
    std::lock_guard guard(m_lock);
    const auto it = m_hits.find(path);
    return it == m_hits.end() ? 0 : it->second;
}

std::map<std::string, long long> FailureInjector::allHits() const {
    std::lock_guard guard(m_lock);
    return m_hits;
}

void FailureInjector::resetHits() {
    std::lock_guard guard(m_lock);
    m_hits.clear();
}

} // namespace nv::devserver
