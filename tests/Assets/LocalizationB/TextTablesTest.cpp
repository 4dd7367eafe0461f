#include "NvTest.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

// Reads the two text tables straight from the source tree, so a malformed line is caught before it
// is compiled into the program and silently shows a key instead of its text.

namespace {

struct Entry {
    QString key;
    QString text;
    int line = 0;
};

struct Table {
    QList<Entry> entries;
    QStringList problems;

    QHash<QString, QString> map() const {
        QHash<QString, QString> result;
        for (const Entry& entry : entries)
            result.insert(entry.key, entry.text);
        return result;
    }
};

QString tablePath(const QString& fileName) {
    return qEnvironmentVariable("NV_SOURCE_DIR") + QStringLiteral("/assets/Localization/") + fileName;
}

// Only \n, \t and \\ are escapes; any other backslash is a typing slip worth reporting.
std::optional<QString> unescape(const QString& raw) {
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != u'\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size())
            return std::nullopt;
        switch (raw[i].unicode()) {
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

Table readTable(const QString& fileName) {
    Table table;
    QFile file(tablePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        table.problems << QStringLiteral("cannot open %1: %2").arg(file.fileName(), file.errorString());
        return table;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        table.problems << QStringLiteral("starts with a byte order mark");
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString content = decoder(bytes);
    if (decoder.hasError())
        table.problems << QStringLiteral("is not valid UTF-8");

    static const QRegularExpression keyForm(
        QStringLiteral(R"(^(NvString\.[A-Z][A-Za-z0-9]*|Horoscope)(\.[A-Z0-9][A-Za-z0-9]*)+$)"));
    const QStringList lines = content.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int number = i + 1;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto fail = [&](const QString& what) {
            table.problems << QStringLiteral("line %1: %2: %3").arg(number).arg(what, line.left(80));
        };
        if (line.contains(u'\r')) {
            fail(QStringLiteral("carriage return"));
            continue;
        }
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 2) {
            fail(QStringLiteral("not exactly one tab"));
            continue;
        }
        if (!keyForm.match(fields[0]).hasMatch())
            fail(QStringLiteral("key is not of the form NvString.<Area>.<Name>"));
        const std::optional<QString> text = unescape(fields[1]);
        if (!text)
            fail(QStringLiteral("unknown escape"));
        else if (text->isEmpty())
            fail(QStringLiteral("empty text"));
        table.entries.append({fields[0], text.value_or(QString()), number});
    }
    return table;
}

QString areaOf(const QString& key) {
    const QStringList parts = key.split(u'.');
    return parts.first() == u"NvString" ? parts.value(1) : parts.first();
}

// Numbered composite-format placeholders only; {Name}-style words are plain text.
QStringList placeholders(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(\{\d+(:[^{}]*)?\})"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    found.removeDuplicates();
    found.sort();
    return found;
}

} // namespace

class TextTablesTest : public QObject {
    Q_OBJECT
private slots:
    void linesAreWellFormed_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("English") << QStringLiteral("en.tsv");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK.tsv");
    }

    void linesAreWellFormed() {
        QFETCH(QString, fileName);
        const Table table = readTable(fileName);
        QVERIFY2(table.problems.isEmpty(), qPrintable(table.problems.join(u'\n')));
        QVERIFY(!table.entries.isEmpty());
    }

    void noKeyRepeats_data() { linesAreWellFormed_data(); }

    void noKeyRepeats() {
        QFETCH(QString, fileName);
        QHash<QString, int> firstLine;
        QStringList repeats;
        for (const Entry& entry : readTable(fileName).entries) {
            if (firstLine.contains(entry.key))
                repeats << QStringLiteral("%1 (lines %2 and %3)")
                               .arg(entry.key)
                               .arg(firstLine[entry.key])
                               .arg(entry.line);
            else
                firstLine.insert(entry.key, entry.line);
        }
        QVERIFY2(repeats.isEmpty(), qPrintable(repeats.join(u'\n')));
    }

    void sinhalaKeysExistInEnglish() {
        const QHash<QString, QString> english = readTable(QStringLiteral("en.tsv")).map();
        QStringList strays;
        for (const Entry& entry : readTable(QStringLiteral("si-LK.tsv")).entries)
            if (!english.contains(entry.key))
                strays << entry.key;
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join(u'\n')));
    }

    void placeholdersMatchAcrossLanguages() {
        // The Sinhala condition of this yoga names its houses outright where English formats them in.
        static const QSet<QString> exceptions{QStringLiteral("NvString.Yoga.AkritiKuta.Detail")};
        const QHash<QString, QString> english = readTable(QStringLiteral("en.tsv")).map();
        QStringList mismatches;
        for (const Entry& entry : readTable(QStringLiteral("si-LK.tsv")).entries) {
            if (exceptions.contains(entry.key) || !english.contains(entry.key))
                continue;
            const QStringList en = placeholders(english.value(entry.key));
            const QStringList si = placeholders(entry.text);
            if (en != si)
                mismatches << QStringLiteral("%1: English %2, Sinhala %3")
                                  .arg(entry.key, en.join(u' '), si.join(u' '));
        }
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(u'\n')));
    }

    void areaCounts_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("sinhala");
        QTest::newRow("Settings") << QStringLiteral("Settings") << 113 << 40;
        QTest::newRow("Option") << QStringLiteral("Option") << 133 << 124;
        QTest::newRow("Runtime") << QStringLiteral("Runtime") << 16 << 11;
        QTest::newRow("Marriage") << QStringLiteral("Marriage") << 261 << 220;
        QTest::newRow("Litha") << QStringLiteral("Litha") << 79 << 73;
        QTest::newRow("Vastu") << QStringLiteral("Vastu") << 86 << 86;
        QTest::newRow("SoundYoni") << QStringLiteral("SoundYoni") << 10 << 10;
    }

    void areaCounts() {
        QFETCH(QString, area);
        QFETCH(int, english);
        QFETCH(int, sinhala);
        const auto count = [&](const QString& fileName) {
            const QList<Entry> entries = readTable(fileName).entries;
            return std::count_if(entries.begin(), entries.end(),
                                 [&](const Entry& entry) { return areaOf(entry.key) == area; });
        };
        QCOMPARE(count(QStringLiteral("en.tsv")), english);
        QCOMPARE(count(QStringLiteral("si-LK.tsv")), sinhala);
    }

    void thathwaFamilyIsComplete_data() { linesAreWellFormed_data(); }

    void thathwaFamilyIsComplete() {
        // The almanac builds these keys from a number, so a gap shows a raw key in a result row.
        QFETCH(QString, fileName);
        const QHash<QString, QString> table = readTable(fileName).map();
        const QString prefix = QStringLiteral("NvString.Litha.Thathwa.");
        for (int n = 1; n <= 20; ++n)
            QVERIFY2(table.contains(prefix + QString::number(n)), qPrintable(prefix + QString::number(n)));
        QVERIFY(!table.contains(prefix + u'0'));
        QVERIFY(!table.contains(prefix + QStringLiteral("21")));
    }

    void sinhalaConjunctsKeepTheirJoiners() {
        // Without U+200D the renderer shows a bare virama instead of the rakaransaya or yansaya.
        const QHash<QString, QString> sinhala = readTable(QStringLiteral("si-LK.tsv")).map();
        QCOMPARE(sinhala.value(QStringLiteral("NvString.Litha.Day.Thursday")),
                 QStringLiteral("බ්\u200Dරහස්පතින්දා"));
        static const QRegularExpression bareConjunct(QStringLiteral("\u0DCA[\u0DBB\u0DBA]"));
        QStringList bare;
        for (auto it = sinhala.cbegin(); it != sinhala.cend(); ++it)
            if (it.value().contains(bareConjunct))
                bare << it.key();
        QVERIFY2(bare.isEmpty(), qPrintable(bare.join(u'\n')));
    }
};

NV_TEST_CLASS(TextTablesTest)
#include "TextTablesTest.moc"
