#include "NvTest.h"
#include "TextTables.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

// Checks the line format of both text tables and that the Sinhala table really is Sinhala.

using nv::test::readTextTable;
using nv::test::TextEntry;
using nv::test::TextTable;

namespace {

const TextTable& english() {
    static const TextTable table = readTextTable(QStringLiteral("en.tsv"));
    return table;
}

const TextTable& sinhala() {
    static const TextTable table = readTextTable(QStringLiteral("si-LK.tsv"));
    return table;
}

QStringList placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]*\\}"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    std::sort(found.begin(), found.end());
    return found;
}

bool isSinhala(QChar c) {
    return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF;
}

constexpr char16_t kAlLakuna = 0x0DCA;
constexpr char16_t kZwj = 0x200D;

// Sinhala texts that keep the English (Latin) form of a name as a whole: the language names, the
// special-point abbreviations, the outer planets, and the KP horary header.
bool keepsLatinForm(const QString& key) {
    static const QStringList kept{
        QStringLiteral("NvString.Language."),         QStringLiteral("NvString.BodyAbbr."),
        QStringLiteral("NvString.PlanetAbbr.Uranus"), QStringLiteral("NvString.PlanetAbbr.Neptune"),
        QStringLiteral("NvString.PlanetAbbr.Pluto"),  QStringLiteral("NvString.Kp.Horary.HeaderFormat"),
    };
    return std::any_of(kept.begin(), kept.end(),
                       [&](const QString& prefix) { return key.startsWith(prefix); });
}

// English words that Sinhala texts are known to carry: the words the quoted Sinhala status texts keep,
// the KP abbreviation, and the file name a load error reports.
bool isAllowedLatinWord(const QString& word) {
    static const QStringList words{
        QStringLiteral("for"), QStringLiteral("asked"),
        QStringLiteral("age"), QStringLiteral("calculated"),
        QStringLiteral("set"), QStringLiteral("to"),
        QStringLiteral("KP"),  QStringLiteral("KpAscendantValues.json"),
    };
    return words.contains(word);
}

} // namespace

class SinhalaTextsTest : public QObject {
    Q_OBJECT
private slots:
    void tableIsWellFormed_data() {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("English") << QStringLiteral("en.tsv");
        QTest::newRow("Sinhala") << QStringLiteral("si-LK.tsv");
    }

    void tableIsWellFormed() {
        QFETCH(QString, fileName);
        const TextTable& table = fileName == QLatin1String("en.tsv") ? english() : sinhala();
        QVERIFY2(table.errors.isEmpty(), qPrintable(table.errors.join(u'\n')));
        QVERIFY(!table.entries.isEmpty());
    }

    void onlyTheBirthNarrativeSpansLines() {
        const QString narrative = QStringLiteral("NvString.Book.Narrative");
        for (const TextTable* table : {&english(), &sinhala()}) {
            for (const TextEntry& entry : table->entries) {
                const int lineCount = int(entry.text.count(u'\n')) + 1;
                if (entry.key == narrative)
                    QCOMPARE(lineCount, 3);
                else
                    QVERIFY2(lineCount == 1, qPrintable(entry.key));
            }
        }
    }

    void everySinhalaKeyIsInEnglish() {
        QStringList missing;
        for (const TextEntry& entry : sinhala().entries) {
            if (!english().texts.contains(entry.key))
                missing << entry.key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void placeholdersMatchEnglish() {
        // The Sinhala condition of this yoga names its houses outright instead of taking them.
        const QString fixedHouses = QStringLiteral("NvString.Yoga.AkritiKuta.Detail");
        QStringList mismatched;
        for (const TextEntry& entry : sinhala().entries) {
            if (entry.key == fixedHouses || !english().texts.contains(entry.key))
                continue;
            if (placeholders(entry.text) != placeholders(english().texts.value(entry.key)))
                mismatched << entry.key;
        }
        QVERIFY2(mismatched.isEmpty(), qPrintable(mismatched.join(u'\n')));
    }

    void sinhalaTextsAreInSinhalaScript() {
        static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]*\\}"));
        static const QRegularExpression latinWord(
            QStringLiteral("[A-Za-z][A-Za-z0-9._]*[A-Za-z0-9]|[A-Za-z]"));
        QStringList faults;
        for (const TextEntry& entry : sinhala().entries) {
            QString rest = entry.text;
            rest.remove(placeholder);
            if (keepsLatinForm(entry.key))
                continue;
            if (std::none_of(rest.begin(), rest.end(), isSinhala)) {
                faults << entry.key + QStringLiteral(": no Sinhala letter");
                continue;
            }
            for (const auto& match : latinWord.globalMatch(rest)) {
                if (!isAllowedLatinWord(match.captured()))
                    faults << entry.key + QStringLiteral(": English word \"%1\"").arg(match.captured());
            }
            rest.remove(latinWord);
            for (QChar c : rest) {
                if ((c.isLetter() || c.isMark()) && !isSinhala(c))
                    faults << entry.key + QStringLiteral(": foreign letter U+%1")
                                              .arg(c.unicode(), 4, 16, QLatin1Char(u'0'));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void conjunctsCarryTheirJoiners() {
        // Without U+200D after the al-lakuna, ර and ය show as separate letters instead of the
        // rakaransaya, yansaya or repaya the word is written with.
        QStringList faults;
        for (const TextEntry& entry : sinhala().entries) {
            const QString& text = entry.text;
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                const char16_t next = text[i + 1].unicode();
                if (text[i].unicode() == kAlLakuna && (next == u'ර' || next == u'ය'))
                    faults << entry.key + QStringLiteral(": joiner missing at %1").arg(i);
                if (next == kZwj && text[i].unicode() != kAlLakuna)
                    faults << entry.key + QStringLiteral(": stray joiner at %1").arg(i + 1);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

NV_TEST_CLASS(SinhalaTextsTest)
#include "SinhalaTextsTest.moc"
