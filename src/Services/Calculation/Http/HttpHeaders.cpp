/*
 * Keeps header fields in a plain list searched from the front, so a name may occur more than once.
 */
#include "Services/Calculation/Http/HttpHeaders.h"

namespace nv {

namespace {
bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    // A replaced field moves to the end: setting A in the list A, B gives B, A.
    remove(name);
    add(name, value);
}

void HttpHeaders::remove(const QByteArray& name) {
    m_fields.removeIf([&](const Field& f) { return sameName(f.first, name); });
}

std::optional<QByteArray> HttpHeaders::value(const QByteArray& name) const {
    for (const Field& f : m_fields) {
        if (sameName(f.first, name))
            return f.second;
    }
    return std::nullopt;
}

} // namespace nv
