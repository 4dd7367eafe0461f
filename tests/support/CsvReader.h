#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace nv::test {

/// Reads CSV text as RFC 4180 does: fields parted by commas, records by line breaks; a quoted field
/// may hold commas, line breaks and doubled quotes. A reader independent of the writer under test.
inline QList<QStringList> readCsv(const QString& text) {
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << std::exchange(field, QString());
        } else if (c == u'\n') {
            fields << std::exchange(field, QString());
            records << std::exchange(fields, QStringList());
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !fields.isEmpty())
        records << (fields << field);
    return records;
}

} // namespace nv::test
