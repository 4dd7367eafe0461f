#pragma once

#include "Core/Text/TemplateValue.h"

#include <QStringList>

#include <utility>

namespace nv {

/// The names a template tag can see: a dictionary, or a row seen over the scope around it.
class TemplateScope {
public:
    virtual ~TemplateScope() = default;
    /// The value of `key`, or null when no dictionary of the chain has it.
    [[nodiscard]] virtual const TemplateValue* find(const QString& key) const = 0;
    /// Every visible key once, nearest first, each dictionary in its own order.
    [[nodiscard]] virtual QStringList keys() const = 0;

    [[nodiscard]] bool contains(const QString& key) const { return find(key) != nullptr; }
    /// Throws std::out_of_range naming the key when no dictionary of the chain has it.
    [[nodiscard]] const TemplateValue& operator[](const QString& key) const;
    [[nodiscard]] qsizetype count() const { return keys().size(); }
    /// (key, value) in the order of keys().
    [[nodiscard]] QList<std::pair<QString, TemplateValue>> entries() const;
};

/// The model itself as the outermost scope.
class DictionaryScope : public TemplateScope {
public:
    explicit DictionaryScope(const TemplateDict& dictionary)
        : m_dictionary(dictionary) {}
    const TemplateValue* find(const QString& key) const override { return m_dictionary.find(key); }
    QStringList keys() const override;

private:
    const TemplateDict& m_dictionary;
};

/// A row of a repeated block over its enclosing scope; the row's names hide the outer ones. Owns neither.
class ChainedScope : public TemplateScope {
public:
    ChainedScope(const TemplateDict& item, const TemplateScope& parent)
        : m_item(item)
        , m_parent(parent) {}
    const TemplateValue* find(const QString& key) const override;
    QStringList keys() const override;

private:
    const TemplateDict& m_item;
    const TemplateScope& m_parent;
};

} // namespace nv
