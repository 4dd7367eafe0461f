#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace nv {

/// The English and Sinhala text tables, read once from the program's compiled-in resources
/// ":/localization/en.tsv" and ":/localization/si-LK.tsv".
///
/// The files hold one entry per line, "key<TAB>text", where the text may use \n (line feed), \t (tab)
/// and \\ (backslash). Lines starting with "#" and blank lines are ignored; a key assigned again
/// keeps the later text, in the position of its first assignment. Texts are never trimmed.
class LocalizationTables {
public:
    struct Table {
        QHash<QString, QString> texts;
        /// Keys in the table's own order (that of their first assignment).
        QStringList keys;
    };

    struct Entry {
        QString key;
        QString text;
        int line = 0;
    };

    struct Parsed {
        std::vector<Entry> entries;
        /// One text per line that is not an entry, a comment or blank ("line 12: no tab").
        QStringList errors;
    };

    /// Built on first use by whichever thread comes first; read-only and lock-free afterwards.
    static const Table& english();
    static const Table& sinhala();

    static Parsed parse(const QByteArray& utf8);
    static Table build(const Parsed& parsed);
    /// The resource path of a culture's table file.
    static QString resourcePath(const QString& cultureName);
};

} // namespace nv
