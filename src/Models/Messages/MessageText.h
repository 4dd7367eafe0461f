/*
 * Gives messages value equality and a one-line text: valueText turns a value into text, member
 * puts its name before it, and record joins the members in braces.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace nv::MessageText {

// Messages compare their shared records by value and print them in braces: "Type { Member = value }".

template <class T> bool sameValue(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    // The pointer test settles a shared object and two nulls at once; a null against a record is
    // unequal, and nothing null is dereferenced.
    return a == b || (a && b && *a == *b);
}

template <class T> QString valueText(const std::shared_ptr<const T>& value) {
    return value ? value->toString() : QStringLiteral("null");
}

inline QString valueText(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

// Text is not quoted, so the string "null" prints the same as an absent value.
inline QString valueText(const QString& value) {
    return value;
}

inline QString member(const char* name, const QString& value) {
    return QString::fromLatin1(name) + QStringLiteral(" = ") + value;
}

// Type T with the members "A = 1" and "B = 2" gives "T { A = 1, B = 2 }".
inline QString record(const char* type, const QStringList& members) {
    return QString::fromLatin1(type) + QStringLiteral(" { ") + members.join(QStringLiteral(", ")) +
           QStringLiteral(" }");
}

} // namespace nv::MessageText
