#pragma once

#include <QByteArray>
#include <QList>

#include <list>
#include <memory>
#include <mutex>
#include <utility>

namespace nv {

/// The last calculated charts, most recently used first, shared read-only with every caller that
/// asks for the same key. Safe to use from several threads; the lock covers one look-up or one
/// insertion and is never held while a chart is being calculated.
template <class T> class ChartCache {
public:
    static constexpr int Capacity = 16;

    /// The chart stored under exactly this key, moved to the front; null when there is none.
    [[nodiscard]] std::shared_ptr<const T> find(const QByteArray& key) {
        std::lock_guard lock(m_lock);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->first == key) {
                m_entries.splice(m_entries.begin(), m_entries, it);
                return m_entries.front().second;
            }
        }
        return nullptr;
    }

    /// Puts the chart in front, dropping the oldest beyond the capacity. An equal key already stored is
    /// left alone: two calls that both missed both add their chart, and the older one ages out.
    void insert(QByteArray key, std::shared_ptr<const T> chart) {
        std::lock_guard lock(m_lock);
        m_entries.emplace_front(std::move(key), std::move(chart));
        if (m_entries.size() > std::size_t(Capacity))
            m_entries.pop_back();
    }

    [[nodiscard]] int size() const {
        std::lock_guard lock(m_lock);
        return int(m_entries.size());
    }

    /// The keys from the most to the least recently used.
    [[nodiscard]] QList<QByteArray> keys() const {
        std::lock_guard lock(m_lock);
        QList<QByteArray> result;
        for (const auto& entry : m_entries)
            result.append(entry.first);
        return result;
    }

private:
    mutable std::mutex m_lock;
    std::list<std::pair<QByteArray, std::shared_ptr<const T>>> m_entries;
};

} // namespace nv
