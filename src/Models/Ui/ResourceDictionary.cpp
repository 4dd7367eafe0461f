/*
 * Keeps keys and values in parallel lists, with m_index mapping each key to its position in both;
 * nothing removes entries, so positions stay valid.
 */
#include "Models/Ui/ResourceDictionary.h"

namespace nv {

void ResourceDictionary::set(const QString& key, const QVariant& value) {
    if (auto it = m_index.constFind(key); it != m_index.constEnd()) {
        m_values[*it] = value;
        return;
    }
    // Must run before the appends, while the size still equals the new entry's position.
    m_index.insert(key, m_keys.size());
    m_keys.append(key);
    m_values.append(value);
}

QVariant ResourceDictionary::value(const QString& key) const {
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? QVariant() : m_values.at(*it);
}

} // namespace nv
