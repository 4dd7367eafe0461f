/*
 * Checks the English (en) and Sinhala (si-LK) text tables of LocalizationTables, and the rules by
 * which their format is read. Some tests work on the raw resource through resourcePath() and
 * parse(), which gives entries with line numbers plus a list of errors; others use the finished
 * tables from english() and sinhala(), with their keys and texts. The free helpers sort a key into
 * its area and pull the placeholders out of a text. The tests share no changing state, so they can
 * run in any order. Adding or removing a key in a table also means changing the expected count of
 * its area here.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationTables.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

using namespace nv;

namespace {

// The members have no initialisers, yet counting can start at once: operator[] of std::map
// value-initialises a new element, so both numbers begin at 0.
struct Figures {
    int english;
    int sinhala;
};

// Keys per area in the English and in the Sinhala table.
const std::map<QString, Figures>& areaFigures() {
    // The names on the left must equal what areaOf() returns. A key in an area not listed here is
    // reported as unknown, and a listed area must match in both numbers. The pair may differ where
    // English has keys that Sinhala lacks: Settings has 122 against 117, so five more in English.
    static const std::map<QString, Figures> figures{// shell and shared texts
                                                    {"Language", {2, 2}},
                                                    {"Menu", {31, 31}},
                                                    {"Shell", {6, 6}},
                                                    {"Theme", {4, 4}},
                                                    {"Module", {9, 9}},
                                                    {"Tab", {15, 15}},
                                                    {"Toolbar", {6, 6}},
                                                    {"Action", {10, 10}},
                                                    {"Account", {7, 7}},
                                                    {"Status", {8, 8}},
                                                    {"Dialog", {17, 17}},
                                                    {"Section", {6, 6}},
                                                    {"Common", {14, 14}},
                                                    {"Field", {28, 28}},
                                                    {"Window", {12, 12}},
                                                    {"About", {1, 1}},
                                                    {"Notes", {1, 1}},
                                                    {"Table", {8, 8}},
                                                    {"Placeholder", {4, 4}},
                                                    {"Month", {12, 12}},
                                                    // horoscope workspace
                                                    {"Main", {206, 206}},
                                                    {"Horoscope", {8, 8}},
                                                    {"Predictions", {5, 5}},
                                                    {"Charts", {3, 3}},
                                                    {"ChartInfo", {3, 3}},
                                                    {"Dashboard", {35, 35}},
                                                    {"HouseChart", {10, 10}},
                                                    {"HouseCusps", {7, 7}},
                                                    {"Naarayana", {1, 1}},
                                                    {"Sripati", {5, 5}},
                                                    {"Astronomy", {7, 7}},
                                                    {"Graphs", {17, 17}},
                                                    {"MagicWheel", {13, 13}},
                                                    {"TathKala", {26, 26}},
                                                    // settings, KP, marriage, modules, print
                                                    {"Settings", {122, 117}},
                                                    {"Option", {133, 133}},
                                                    {"Runtime", {16, 16}},
                                                    {"Kp", {111, 111}},
                                                    {"Marriage", {269, 269}},
                                                    {"Litha", {88, 88}},
                                                    {"Vastu", {86, 86}},
                                                    {"SoundYoni", {11, 11}},
                                                    {"Print", {94, 94}},
                                                    {"Book", {9, 9}},
                                                    // astrological names
                                                    {"Sign", {12, 12}},
                                                    {"SignShort", {12, 12}},
                                                    {"Sarva", {17, 17}},
                                                    {"SignType", {3, 3}},
                                                    {"Nakshatra", {28, 28}},
                                                    {"Tithi", {16, 16}},
                                                    {"Yoga", {111, 111}},
                                                    {"Karana", {11, 11}},
                                                    {"NakathAttr", {12, 12}},
                                                    {"Planet", {7, 7}},
                                                    {"PlanetFull", {12, 12}},
                                                    {"PlanetAbbr", {14, 14}},
                                                    {"PlanetStatus", {15, 15}},
                                                    {"Avastha", {6, 6}},
                                                    {"ShayanaAvastha", {12, 12}},
                                                    {"Tara", {9, 9}},
                                                    {"SpecialNakshatra", {11, 11}},
                                                    {"Karaka", {8, 8}},
                                                    {"Body", {80, 80}},
                                                    {"BodyAbbr", {16, 16}},
                                                    {"Dasa", {8, 8}},
                                                    {"House", {12, 12}},
                                                    // Qt's own dialogs and menus
                                                    {"Qt", {46, 46}}};
    return figures;
}

// A resource that cannot be opened comes back as no entries and one error naming the file. Callers
// that loop over the entries alone then have nothing to loop over; it is filesAreWellFormed that
// fails when a file does not open.
LocalizationTables::Parsed parsedFile(const QString& culture) {
    QFile file(LocalizationTables::resourcePath(culture));
    if (!file.open(QIODevice::ReadOnly))
        return {{}, {QStringLiteral("missing resource ") + file.fileName()}};
    return LocalizationTables::parse(file.readAll());
}

// Usually the area is the second dotted part: NvString.Menu.Open gives Menu. Keys that begin with
// "Horoscope." have no such prefix, so their second part would be the name of a single text; they
// are all counted under Horoscope instead.
QString areaOf(const QString& key) {
    return key.startsWith(QLatin1String("Horoscope.")) ? QStringLiteral("Horoscope")
                                                       : key.section(QLatin1Char('.'), 1, 1);
}

// The numbered placeholders of a text, sorted, so that another order still matches.
QStringList placeholders(const QString& text) {
    // The first alternative consumes a doubled opening brace without capturing anything, so the
    // escaped {{0}} yields no placeholder. The second captures the whole inside of the braces,
    // with optional width and format: {0,-5:F2} gives "0,-5:F2". A text with {0:F2} therefore does
    // not match one with plain {0}.
    static const QRegularExpression pattern(QStringLiteral("\\{\\{|\\{(\\d+(?:,-?\\d+)?(?::[^}]*)?)\\}"));
    QStringList found;
    // Repeats are kept, so a text that uses {0} twice differs from one that uses it once. "{1} of
    // {0}" ends up as 0, 1 after sorting.
    for (const auto& match : pattern.globalMatch(text))
        if (match.hasCaptured(1))
            found << match.captured(1);
    found.sort();
    return found;
}

} // namespace

// Qt Test runs each private slot as a test, apart from the _data one, which supplies rows. Several
// tests collect their complaints in a list and verify once at the end, because QVERIFY2 leaves the
// function at the first failure and would otherwise show only one bad entry per run.
class LocalizationTablesTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with filesAreWellFormed by name and runs that test once per row, so a
    // further language needs just another row.
    void filesAreWellFormed_data() {
        QTest::addColumn<QString>("culture");
        QTest::newRow("en") << "en";
        QTest::newRow("si-LK") << "si-LK";
    }
    void filesAreWellFormed() {
        QFETCH(QString, culture);
        QFile file(LocalizationTables::resourcePath(culture));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The bytes are checked before parsing, since this is the last point at which a byte-order
        // mark or a carriage return can be seen exactly as stored.
        QVERIFY2(!bytes.startsWith("\xEF\xBB\xBF"), "the table starts with a byte-order mark");
        QVERIFY2(!bytes.contains('\r'), "the table has Windows line ends");
        const auto parsed = LocalizationTables::parse(bytes);
        QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.join(u'\n')));

        // A key is NvString plus an area, or the bare word Horoscope, followed by at least one
        // more part. Areas start with a capital; later parts may also start with a digit, so
        // NvString.Litha.Thathwa.1 passes while NvString.Menu alone does not.
        static const QRegularExpression keyForm(
            QStringLiteral("^(NvString\\.[A-Z][A-Za-z0-9]*|Horoscope)(\\.[A-Z0-9][A-Za-z0-9]*)+$"));
        QStringList bad;
        for (const auto& entry : parsed.entries) {
            if (!keyForm.match(entry.key).hasMatch())
                bad << QStringLiteral("line %1: malformed key %2").arg(entry.line).arg(entry.key);
            if (entry.text.isEmpty())
                bad << QStringLiteral("line %1: empty text of %2").arg(entry.line).arg(entry.key);
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u'\n')));
    }

    void keysPerAreaMatchTheFigures() {
        const auto english = LocalizationTables::english();
        const auto sinhala = LocalizationTables::sinhala();
        std::map<QString, Figures> counted;
        for (const QString& key : english.keys)
            ++counted[areaOf(key)].english;
        for (const QString& key : sinhala.keys)
            ++counted[areaOf(key)].sinhala;
        // The loop below visits only areas that were counted, so with two empty tables it would
        // find nothing to complain about. Requiring two known areas makes that case fail.
        QVERIFY(counted.count(QStringLiteral("Menu")) && counted.count(QStringLiteral("Sign")));
        QStringList wrong;
        // A key present in just one language still creates its area, with 0 on the other side, and
        // so shows up as a mismatch.
        for (const auto& [area, figures] : counted) {
            const auto expected = areaFigures().find(area);
            if (expected == areaFigures().end())
                wrong << QStringLiteral("unknown area %1").arg(area);
            else if (figures.english != expected->second.english ||
                     figures.sinhala != expected->second.sinhala)
                wrong << QStringLiteral("%1: %2/%3 keys, expected %4/%5")
                             .arg(area)
                             .arg(figures.english)
                             .arg(figures.sinhala)
                             .arg(expected->second.english)
                             .arg(expected->second.sinhala);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    void sinhalaKeysAreEnglishKeysWithTheSamePlaceholders() {
        const auto& english = LocalizationTables::english().texts;
        QStringList wrong;
        // The check runs one way: each Sinhala key must exist in English, while English keys
        // without a Sinhala text are accepted here and only show in the area counts.
        for (const auto& entry : parsedFile(QStringLiteral("si-LK")).entries) {
            if (!english.contains(entry.key)) {
                wrong << entry.key + QStringLiteral(": not in the English table");
                continue;
            }
            // Sinhala writes this condition with its houses fixed.
            if (entry.key == QLatin1String("NvString.Yoga.AkritiKuta.Detail"))
                continue;
            if (placeholders(entry.text) != placeholders(english.value(entry.key)))
                wrong << entry.key + QStringLiteral(": placeholders differ from English");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        // Holds the exemption above to its reason: the English text must still have two
        // placeholders. If the key disappears, value() gives an empty text with none, and this
        // fails too.
        QVERIFY(placeholders(english.value(QStringLiteral("NvString.Yoga.AkritiKuta.Detail"))).size() == 2);
    }

    void sinhalaConjunctsKeepTheirJoiners() {
        // Rakaransaya and yansaya are al-lakuna, ZWJ, ra/ya; repaya is ra, al-lakuna, ZWJ, consonant.
        const QChar virama(0x0DCA), ra(0x0DBB), ya(0x0DBA), joiner(0x200D);
        QStringList wrong;
        for (const auto& entry : parsedFile(QStringLiteral("si-LK")).entries) {
            const QString& t = entry.text;
            // Stopping one short keeps t[i + 1] in range. A sign at the very end of a text has
            // nothing to join and is not examined, and an empty text skips the loop.
            for (qsizetype i = 0; i + 1 < t.size(); ++i) {
                if (t[i] != virama || t[i + 1] == joiner)
                    continue;
                // The range spans the Sinhala consonants, so ra and al-lakuna before a space or a
                // Latin letter is accepted. For example, 0DBB 0DCA 0DB8 is reported, while 0DBB
                // 0DCA 200D 0DB8 was already passed over above.
                const bool repaya =
                    i > 0 && t[i - 1] == ra && t[i + 1].unicode() >= 0x0D9A && t[i + 1].unicode() <= 0x0DC6;
                if (repaya || t[i + 1] == ra || t[i + 1] == ya)
                    wrong << QStringLiteral("line %1 (%2): conjunct without a zero-width joiner")
                                 .arg(entry.line)
                                 .arg(entry.key);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // The names are put together here from a prefix and a suffix, so a gap in the series is
    // noticed even though no full key is written out.
    void keysCompletedAtRunTimeExistInBothTables() {
        QStringList keys;
        for (const char* sign : {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
                                 "Sagittarius", "Capricorn", "Aquarius", "Pisces"})
            keys << QStringLiteral("NvString.Sign.") + QLatin1String(sign);
        const auto& english = LocalizationTables::english().texts;
        const auto& sinhala = LocalizationTables::sinhala().texts;
        // The numbered series is required only if the English table has some Litha key. A single
        // one is enough to demand all twenty, 1 to 20, in both tables.
        const bool lithaPresent = std::any_of(english.keyBegin(), english.keyEnd(), [](const QString& key) {
            return key.startsWith(QLatin1String("NvString.Litha."));
        });
        if (lithaPresent)
            for (int n = 1; n <= 20; ++n)
                keys << QStringLiteral("NvString.Litha.Thathwa.%1").arg(n);
        for (const QString& key : keys) {
            QVERIFY2(english.contains(key), qPrintable(key));
            QVERIFY2(sinhala.contains(key), qPrintable(key));
        }
    }

    void loaderRules() {
        // A small table with one case per rule. The doubled backslashes are C++ escapes: the
        // parser receives a backslash followed by a letter, not a real line break or tab.
        const QByteArray file = "# Area\n"
                                "\n"
                                "NvString.A.One\tfirst\n"
                                "NvString.A.Two\tline\\nbreak\\tand \\\\ slash\n"
                                "NvString.A.One\tsecond\n"
                                "NvString.A.Space\tභාව \n"
                                "no tab here\n"
                                "NvString.A.Bad\tescape \\q\n";
        const auto parsed = LocalizationTables::parse(file);
        // Two lines are rejected: the one without a tab and the one with the unknown escape \q.
        // The repeated key is not an error. Numbering starts at 1 and includes the comment and the
        // blank line, which puts the line without a tab at 7.
        QCOMPARE(parsed.errors.size(), 2);
        QVERIFY(parsed.errors[0].startsWith(QLatin1String("line 7")));
        const auto table = LocalizationTables::build(parsed);
        // The repeated key is listed once, at its first position, but carries the later text. The
        // line with the bad escape adds no key.
        QCOMPARE(table.keys, QStringList({"NvString.A.One", "NvString.A.Two", "NvString.A.Space"}));
        QCOMPARE(table.texts.value(QStringLiteral("NvString.A.One")), QStringLiteral("second"));
        QCOMPARE(table.texts.value(QStringLiteral("NvString.A.Two")),
                 QStringLiteral("line\nbreak\tand \\ slash"));
        // The trailing space belongs to the text, so the parser must not trim lines.
        QCOMPARE(table.texts.value(QStringLiteral("NvString.A.Space")), QStringLiteral("භාව "));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class definition.
NV_TEST_CLASS(LocalizationTablesTest)
#include "LocalizationTablesTest.moc"
