#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <optional>

namespace nv {

/// The header fields of one HTTP message in their order; names compare without regard to case.
class HttpHeaders {
public:
    using Field = QPair<QByteArray, QByteArray>;

    /// Replaces every field of that name with one field holding `value`.
    void set(const QByteArray& name, const QByteArray& value);
    void add(const QByteArray& name, const QByteArray& value) { m_fields.append({name, value}); }
    void remove(const QByteArray& name);

    /// The value of the first field of that name.
    [[nodiscard]] std::optional<QByteArray> value(const QByteArray& name) const;
    [[nodiscard]] const QList<Field>& fields() const { return m_fields; }

private:
    QList<Field> m_fields;
};

} // namespace nv
