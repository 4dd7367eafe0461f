#pragma once

#include <QList>

#include <initializer_list>

namespace nv {

/// A small set of 32-bit integers that remembers the order in which members were first added, so
/// that it is always written the same way. Equality ignores that order.
class IntSet {
public:
    IntSet() = default;
    IntSet(std::initializer_list<int> values) {
        for (int v : values)
            insert(v);
    }

    /// False when the value was already a member.
    bool insert(int value) {
        if (contains(value))
            return false;
        m_values.append(value);
        return true;
    }
    bool contains(int value) const { return m_values.contains(value); }
    qsizetype size() const { return m_values.size(); }
    bool isEmpty() const { return m_values.isEmpty(); }
    auto begin() const { return m_values.cbegin(); }
    auto end() const { return m_values.cend(); }

    bool operator==(const IntSet& other) const {
        if (size() != other.size())
            return false;
        for (int v : m_values)
            if (!other.contains(v))
                return false;
        return true;
    }

private:
    QList<int> m_values;
};

} // namespace nv
