#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nv {

/// Named theme values (colours, brushes, sizes, the font family) in the order they were first written.
/// Writing a key again replaces its value in place, so re-applying a theme never duplicates a key.
class ResourceDictionary {
public:
    void set(const QString& key, const QVariant& value);
    [[nodiscard]] QVariant value(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const { return m_index.contains(key); }
    [[nodiscard]] qsizetype size() const { return m_keys.size(); }
    [[nodiscard]] const QStringList& keys() const { return m_keys; }

private:
    QStringList m_keys;
    QList<QVariant> m_values;
    QHash<QString, qsizetype> m_index;
};

} // namespace nv
