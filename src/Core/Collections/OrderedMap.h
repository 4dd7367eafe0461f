#pragma once

#include <QList>

#include <utility>

namespace nv {

/// A small dictionary that keeps its entries in insertion order, for maps that are written in their
/// own order (QMap sorts, QHash scrambles). Assigning to an existing key keeps its place. Look-ups are
/// linear: the maps of the records hold a few dozen entries at most.
template <class K, class V> class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries)
            insertOrAssign(e.first, e.second);
    }

    void insertOrAssign(const K& key, V value) {
        if (V* existing = find(key))
            *existing = std::move(value);
        else
            m_entries.append(Entry(key, std::move(value)));
    }

    V* find(const K& key) {
        for (auto& e : m_entries)
            if (e.first == key)
                return &e.second;
        return nullptr;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const K& key) const { return find(key) != nullptr; }
    V value(const K& key, const V& fallback = V()) const {
        const V* v = find(key);
        return v ? *v : fallback;
    }

    bool remove(const K& key) {
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == key) {
                m_entries.removeAt(i);
                return true;
            }
        }
        return false;
    }
    void clear() { m_entries.clear(); }
    void reserve(qsizetype n) { m_entries.reserve(n); }

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

    /// Equal when the same entries stand in the same order (so equal maps write equal text).
    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    QList<Entry> m_entries;
};

} // namespace nv
