/*
 * Parses a localization table into entries plus a list of error strings, so one read can report
 * many faults. readTextTable opens the path built by textTablePath, checks each key's form and,
 * through textArea, its heading, then decodes the text with unescapeText. Trouble with the file or
 * its lines goes to TextTable::errors, and entries may still be filled when that list is not
 * empty.
 */
#pragma once

// Reads the text tables as they sit in the source tree (assets/Localization), so the tests that check
// them see a broken line before it is compiled into the program.

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

namespace nv::test {

struct TextEntry {
    QString key;
    QString text;
    int line = 0;
};

struct TextTable {
    // Keeps file order and repeated keys; the hash beside it holds one text for each key, the last
    // one read.
    QList<TextEntry> entries;
    QHash<QString, QString> texts;
    QStringList errors;
};

// With NV_SOURCE_DIR unset the path starts at /assets, so opening it normally fails and ends up in
// the errors.
inline QString textTablePath(const QString& fileName) {
    return qEnvironmentVariable("NV_SOURCE_DIR") + QStringLiteral("/assets/Localization/") + fileName;
}

// Only \n, \t and \\ are escapes; anything else after a backslash is a typing slip.
inline bool unescapeText(const QString& raw, QString& text) {
    text.clear();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            text += raw[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none. On
        // failure text keeps what was decoded so far: a\qb leaves "a".
        if (++i == raw.size())
            return false;
        switch (raw[i].unicode()) {
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        case u'\\':
            text += u'\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

// NvString.Planet.Sun gives Planet and Horoscope.Title gives Horoscope. value(1) yields an empty
// string where NvString stands alone.
inline QString textArea(const QString& key) {
    const QStringList parts = key.split(u'.');
    return parts.first() == QLatin1String("NvString") ? parts.value(1) : parts.first();
}

inline TextTable readTextTable(const QString& fileName) {
    TextTable table;
    QFile file(textTablePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        table.errors << QStringLiteral("%1: cannot open (%2)").arg(file.fileName(), file.errorString());
        return table;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        table.errors << fileName + QStringLiteral(": starts with a byte order mark");
    // Stateless makes a sequence cut off at the end of the file an error instead of holding it for
    // a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The QString type forces the lazy decoding here; hasError() below would otherwise look before
    // any byte was read.
    const QString content = decoder(bytes);
    if (decoder.hasError())
        table.errors << fileName + QStringLiteral(": not valid UTF-8");

    static const QRegularExpression keyForm(
        QStringLiteral("^(NvString\\.[A-Z][A-Za-z0-9]*|Horoscope)(\\.[A-Z0-9][A-Za-z0-9]*)+$"));
    // The last "# " heading seen. Keys above the first heading fail the area check; a "#" without
    // the space leaves the area as it was.
    QString area;
    const QStringList lines = content.split(u'\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QString& line = lines[number - 1];
        const QString where = QStringLiteral("%1:%2: ").arg(fileName).arg(number);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'#')) {
            if (line.startsWith(QLatin1String("# ")))
                area = line.mid(2);
            continue;
        }
        if (line.contains(u'\r')) {
            table.errors << where + QStringLiteral("carriage return");
            continue;
        }
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2) {
            table.errors << where + QStringLiteral("expected key<TAB>text");
            continue;
        }
        TextEntry entry{fields[0], {}, number};
        if (!keyForm.match(entry.key).hasMatch())
            table.errors << where + QStringLiteral("malformed key \"%1\"").arg(entry.key);
        else if (textArea(entry.key) != area)
            table.errors << where + QStringLiteral("%1 listed under area \"%2\"").arg(entry.key, area);
        // A faulty line is still recorded, so it can add several errors: a text of just \q is both
        // an unknown escape and empty.
        if (!unescapeText(fields[1], entry.text))
            table.errors << where + QStringLiteral("unknown escape in %1").arg(entry.key);
        if (entry.text.isEmpty())
            table.errors << where + QStringLiteral("empty text for %1").arg(entry.key);
        if (table.texts.contains(entry.key))
            table.errors << where + QStringLiteral("%1 appears twice").arg(entry.key);
        table.texts.insert(entry.key, entry.text);
        table.entries << entry;
    }
    return table;
}

} // namespace nv::test
