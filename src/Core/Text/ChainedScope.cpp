/*
 * Resolves template names through nested scopes: a lookup tries the row first, then asks the
 * parent, which may itself be a chain. The base class builds its indexing and listing on the
 * virtual find and keys.
 */
#include "Core/Text/ChainedScope.h"

#include <stdexcept>

namespace nv {

const TemplateValue& TemplateScope::operator[](const QString& key) const {
    if (const TemplateValue* v = find(key))
        return *v;
    throw std::out_of_range("The key '" + key.toStdString() + "' was not present in the report scope.");
}

QList<std::pair<QString, TemplateValue>> TemplateScope::entries() const {
    QList<std::pair<QString, TemplateValue>> result;
    // Needs find to resolve each name that keys() returns; an override must keep the two in step.
    for (const QString& key : keys())
        result.append({key, *find(key)});
    return result;
}

QStringList DictionaryScope::keys() const {
    QStringList result;
    for (const auto& entry : m_dictionary)
        result.append(entry.first);
    return result;
}

const TemplateValue* ChainedScope::find(const QString& key) const {
    if (const TemplateValue* v = m_item.find(key))
        return v;
    return m_parent.find(key);
}

QStringList ChainedScope::keys() const {
    QStringList result;
    for (const auto& entry : m_item)
        result.append(entry.first);
    // Row {a, b} over parent {b, c} gives a, b, c.
    for (const QString& key : m_parent.keys())
        if (!m_item.contains(key))
            result.append(key);
    return result;
}

} // namespace nv
