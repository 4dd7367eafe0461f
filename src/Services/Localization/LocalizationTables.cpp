/*
 * Loads the text tables from compiled-in resources in three steps: read the bytes, parse them into
 * entries and errors, and build a hash with an ordered key list. Parsing and building touch no
 * file and log nothing, so they can be used on any bytes; only the loading step reports problems.
 * A bad line costs its own entry and not the rest of the table.
 */
#include "Services/Localization/LocalizationTables.h"

#include <QFile>
#include <QtDebug>

namespace nv {

namespace {

LocalizationTables::Table load(const QString& cultureName) {
    QFile file(LocalizationTables::resourcePath(cultureName));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Localization table %s is missing from the program", qPrintable(file.fileName()));
        // An empty table keeps the program running: lookups then fall back to English, or to the
        // key when English is the table that failed.
        return {};
    }
    const auto parsed = LocalizationTables::parse(file.readAll());
    for (const QString& error : parsed.errors)
        qWarning("%s: %s", qPrintable(file.fileName()), qPrintable(error));
    return LocalizationTables::build(parsed);
}

// Undoes the three escapes of the file form; false for a backslash that starts none of them.
bool unescape(QStringView text, QString& out) {
    out.clear();
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\')) {
            out += text[i];
            continue;
        }
        // Steps onto the character after the backslash; a backslash at the very end has none, so
        // the text is rejected.
        if (++i >= text.size())
            return false;
        switch (text[i].unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

const LocalizationTables::Table& LocalizationTables::english() {
    // Loaded once, even if several threads ask together, so a failed load is not tried again.
    static const Table table = load(QStringLiteral("en"));
    return table;
}

// Read when first asked for: a start in English shows no Sinhala text.
const LocalizationTables::Table& LocalizationTables::sinhala() {
    static const Table table = load(QStringLiteral("si-LK"));
    return table;
}

QString LocalizationTables::resourcePath(const QString& cultureName) {
    return QStringLiteral(":/localization/%1.tsv").arg(cultureName);
}

LocalizationTables::Parsed LocalizationTables::parse(const QByteArray& utf8) {
    Parsed parsed;
    const QString all = QString::fromUtf8(utf8);
    const auto lines = QStringView(all).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringView line = lines[n];
        if (line.endsWith(QLatin1Char('\r'))) // a checkout with Windows line ends
            line.chop(1);
        // Tested after the carriage return is cut, so a blank line with a Windows line end also
        // counts as blank.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Counts from 1 and includes skipped lines, so it matches what an editor shows.
        const int lineNumber = int(n) + 1;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // Covers both a line without a tab (-1) and one that starts with a tab (0), which would
        // have an empty key.
        if (tab <= 0) {
            parsed.errors << QStringLiteral("line %1: not \"key<TAB>text\"").arg(lineNumber);
            continue;
        }
        // Only the first tab separates; later ones stay in the text. The key is taken literally,
        // without unescaping.
        Entry entry{line.left(tab).toString(), {}, lineNumber};
        if (!unescape(line.mid(tab + 1), entry.text)) {
            parsed.errors
                << QStringLiteral("line %1: unknown escape in the text of %2").arg(lineNumber).arg(entry.key);
            continue;
        }
        parsed.entries.push_back(std::move(entry));
    }
    return parsed;
}

LocalizationTables::Table LocalizationTables::build(const Parsed& parsed) {
    Table table;
    table.texts.reserve(qsizetype(parsed.entries.size()));
    for (const Entry& entry : parsed.entries) {
        // For a repeated key only the text is replaced. Appending the key again would make apply
        // hand it to the setter twice.
        auto it = table.texts.find(entry.key);
        if (it == table.texts.end()) {
            table.texts.insert(entry.key, entry.text);
            table.keys << entry.key;
        } else {
            *it = entry.text;
        }
    }
    return table;
}

} // namespace nv
