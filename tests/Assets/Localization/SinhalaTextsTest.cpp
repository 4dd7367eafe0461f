/*
 * Checks the English and Sinhala text tables against each other and the Sinhala one against the
 * rules of its script. Both tables are read once and shared by the cases, which walk the entries
 * in order and look up partners by key. Most cases gather their faults in a list first, so one run
 * names all the offending keys. The permitted exceptions, such as Latin forms, allowed words and
 * keys left in English, stand in small helper lists near the top. A last group pins exact
 * wordings.
 */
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

// Read on the first call and kept for the rest of the run, so all cases see the same table and the
// file is parsed once.
const TextTable& english() {
    static const TextTable table = readTextTable(QStringLiteral("en.tsv"));
    return table;
}

const TextTable& sinhala() {
    static const TextTable table = readTextTable(QStringLiteral("si-LK.tsv"));
    return table;
}

// Gives the placeholders of a text in sorted order, because a translation may put them in another
// order. "{1} of {0}" and "{0}: {1}" compare equal, while a placeholder used twice differs from
// one used once. A format is part of the placeholder, so {0:HH} does not match {0}.
QStringList placeholders(const QString& text) {
    // Braces are excluded inside the match, so "{Year} {Month}" gives two placeholders and not one
    // long one.
    static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]*\\}"));
    QStringList found;
    for (const auto& match : placeholder.globalMatch(text))
        found << match.captured();
    std::sort(found.begin(), found.end());
    return found;
}

// The Unicode block for Sinhala. It holds vowel signs and other marks as well as letters, so this
// is true for both.
bool isSinhala(QChar c) {
    return c.unicode() >= 0x0D80 && c.unicode() <= 0x0DFF;
}

// The vowel-killing sign and the zero width joiner. A joined form is written as consonant, 0DCA,
// 200D, consonant, which conjunctsCarryTheirJoiners() checks.
constexpr char16_t kAlLakuna = 0x0DCA;
constexpr char16_t kZwj = 0x200D;

// Sinhala texts that keep the English (Latin) form of a name as a whole: English, named in its own script,
// the special-point codes drawn in charts, and the KP tab and horary header.
bool keepsLatinForm(const QString& key) {
    // These are prefixes, not whole keys: the entry ending in a dot covers a whole group of keys,
    // and the others also cover longer keys that begin the same way.
    static const QStringList kept{
        QStringLiteral("NvString.Language.English"),
        QStringLiteral("NvString.BodyAbbr."),
        QStringLiteral("NvString.Kp.Horary.HeaderFormat"),
        QStringLiteral("NvString.Tab.Kp"),
    };
    return std::any_of(kept.begin(), kept.end(),
                       [&](const QString& prefix) { return key.startsWith(prefix); });
}

// Latin words that Sinhala texts carry as Sri Lankan writing does: the product's name, the KP
// abbreviation, file types and extensions, the A4 paper size, GMT and the astronomical unit, the keys
// named as printed on the keyboard, and the file name a load error reports.
bool isAllowedLatinWord(const QString& word) {
    // Compared as whole words with their case, which is why PDF and pdf are both listed. The file
    // name is one entry because the word pattern of the script check keeps inner dots.
    static const QStringList words{
        QStringLiteral("Nerivale"),
        QStringLiteral("KP"),
        QStringLiteral("PDF"),
        QStringLiteral("CSV"),
        QStringLiteral("vrhf"),
        QStringLiteral("vrhm"),
        QStringLiteral("A4"),
        QStringLiteral("GMT"),
        QStringLiteral("AU"),
        QStringLiteral("Ctrl"),
        QStringLiteral("Page"),
        QStringLiteral("Up"),
        QStringLiteral("Down"),
        QStringLiteral("pdf"),
        QStringLiteral("csv"),
        QStringLiteral("txt"),
        QStringLiteral("KpAscendantValues.json"),
    };
    return words.contains(word);
}

// Keys whose texts stay English by decision: the notes on stored legacy keys, written for implementers
// and no longer shown in the settings window.
const QStringList& englishOnlyKeys() {
    // Whole keys, unlike the prefixes above. everyShownTextHasSinhala() requires each of them to
    // be in the English table and absent from the Sinhala one.
    static const QStringList keys{
        QStringLiteral("NvString.Settings.Note.StandardAyanamsaKeys"),
        QStringLiteral("NvString.Settings.Note.KpAyanamsaKeys"),
        QStringLiteral("NvString.Settings.Note.SunriseValues"),
        QStringLiteral("NvString.Settings.Note.PlanetPrintNames"),
        QStringLiteral("NvString.Settings.Note.DivisionalPrint"),
    };
    return keys;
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
        // Joined line by line, so a failure shows all the format errors the reader found and not
        // only the first.
        QVERIFY2(table.errors.isEmpty(), qPrintable(table.errors.join(u'\n')));
        // An empty table would let the loops of the other cases pass without checking anything.
        QVERIFY(!table.entries.isEmpty());
    }

    void onlyTheBirthNarrativeSpansLines() {
        // Besides the narrative, the file dialog's two messages keep the lines Qt breaks them into.
        const QHash<QString, int> multiLine{{QStringLiteral("NvString.Book.Narrative"), 3},
                                            {QStringLiteral("NvString.Qt.ReplaceFile"), 2},
                                            {QStringLiteral("NvString.Qt.FileNotFound"), 3}};
        for (const TextTable* table : {&english(), &sinhala()}) {
            for (const TextEntry& entry : table->entries) {
                // One more than the number of line breaks: the narrative has two breaks and so
                // counts 3. Keys not listed above must count exactly 1, and a listed key with
                // fewer lines fails as well.
                const int lineCount = int(entry.text.count(u'\n')) + 1;
                QVERIFY2(lineCount == multiLine.value(entry.key, 1), qPrintable(entry.key));
            }
        }
    }

    void everySinhalaKeyIsInEnglish() {
        // Texts are found through their English key by the other cases, so a Sinhala key without a
        // partner would escape the placeholder comparison.
        QStringList missing;
        for (const TextEntry& entry : sinhala().entries) {
            if (!english().texts.contains(entry.key))
                missing << entry.key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void everyShownTextHasSinhala() {
        // A key left out of the Sinhala table reads in English on a Sinhala screen.
        QStringList missing;
        for (const TextEntry& entry : english().entries) {
            // A gap is accepted only for the keys kept in English by decision.
            if (!sinhala().texts.contains(entry.key) && !englishOnlyKeys().contains(entry.key))
                missing << entry.key;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        // Keeps the exception list true to the tables: once one of these keys is translated or
        // dropped from the English table, it has to leave the list.
        for (const QString& key : englishOnlyKeys()) {
            QVERIFY2(english().texts.contains(key), qPrintable(key));
            QVERIFY2(!sinhala().texts.contains(key), qPrintable(key));
        }
    }

    void placeholdersMatchEnglish() {
        // The Sinhala condition of this yoga names its houses outright instead of taking them.
        const QString fixedHouses = QStringLiteral("NvString.Yoga.AkritiKuta.Detail");
        QStringList mismatched;
        for (const TextEntry& entry : sinhala().entries) {
            // A key without an English partner has nothing to compare with;
            // everySinhalaKeyIsInEnglish() reports it.
            if (entry.key == fixedHouses || !english().texts.contains(entry.key))
                continue;
            if (placeholders(entry.text) != placeholders(english().texts.value(entry.key)))
                mismatched << entry.key;
        }
        QVERIFY2(mismatched.isEmpty(), qPrintable(mismatched.join(u'\n')));
    }

    // Takes each text apart in steps: placeholders go first, then Latin words are judged and
    // removed, and what is left may hold no letter or mark from outside the Sinhala block. The
    // order matters, because each step relies on the earlier ones having cleared their part.
    void sinhalaTextsAreInSinhalaScript() {
        static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]*\\}"));
        // The first form takes words of two or more characters that end in a letter or digit, so
        // the full stop after "PDF." stays out while "KpAscendantValues.json" remains one word.
        // The second form takes a lone letter.
        static const QRegularExpression latinWord(
            QStringLiteral("[A-Za-z][A-Za-z0-9._]*[A-Za-z0-9]|[A-Za-z]"));
        QStringList faults;
        for (const TextEntry& entry : sinhala().entries) {
            QString rest = entry.text;
            // Names such as {Year} are Latin letters by design and would otherwise be reported as
            // English words.
            rest.remove(placeholder);
            if (keepsLatinForm(entry.key))
                continue;
            // A text made only of digits, signs or Latin words is a fault too. The remaining
            // checks are skipped for it, so it is reported once.
            if (std::none_of(rest.begin(), rest.end(), isSinhala)) {
                faults << entry.key + QStringLiteral(": no Sinhala letter");
                continue;
            }
            // A lone letter names an axis, a key or a quantity (X, Ctrl+P, Delta T) rather than a word.
            for (const auto& match : latinWord.globalMatch(rest)) {
                // "Ctrl+P" gives the matches Ctrl, which is on the list, and P, which passes as a
                // single letter.
                if (match.capturedLength() > 1 && !isAllowedLatinWord(match.captured()))
                    faults << entry.key + QStringLiteral(": English word \"%1\"").arg(match.captured());
            }
            // Latin words have been judged by now; taking them out keeps the next loop from
            // reporting each of their letters again.
            rest.remove(latinWord);
            for (QChar c : rest) {
                // Marks are checked too, since a vowel sign of another script can sit on a Sinhala
                // letter. Digits, punctuation and the joiner are neither letters nor marks and
                // pass. An accented letter such as é is left over from the step above and reads as
                // U+00e9.
                if ((c.isLetter() || c.isMark()) && !isSinhala(c))
                    faults << entry.key + QStringLiteral(": foreign letter U+%1")
                                              .arg(c.unicode(), 4, 16, QLatin1Char(u'0'));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void correctedTextsRead_data() {
        // The reviewed wording: one term per thing (චක්‍රය for a drawn chart, කේන්දරය for
        // the horoscope, කේන්ද්‍ර only for the kendra houses, නැකත for a nakshatra label)
        // and whole Sinhala sentences.
        QTest::addColumn<QString>("expected");
        // clang-format off: it measures Sinhala in bytes and splits these lines at random.
        QTest::newRow("Tab.Cusps") << QStringLiteral("භාව ස්ඵුට");
        // Row names are keys without their common "NvString." prefix. The stored text is compared
        // as it stands, so {0} is expected literally and nothing is filled in.
        QTest::newRow("Window.Vahana.SaturnNakshatraInfo")
            << QStringLiteral("ගෝචර සෙනසුරු දැනට {0} නැකතේ ගමන් කරයි.");
        QTest::newRow("Main.Status.AnnualChartCalculated")
            << QStringLiteral("වයස {0} සඳහා වර්‍ෂපල කේන්දරය: {1}.");
        QTest::newRow("Main.Status.TathKalaCalculated") << QStringLiteral("{0} සඳහා තත්කාලය ගණනය කරන ලදී.");
        // The date format inside the braces belongs to the text and must match character for
        // character.
        QTest::newRow("Main.Status.TathKalaSet")
            << QStringLiteral("තත්කාලය {0:yyyy-MM-dd HH:mm:ss} ලෙස සකසන ලදී");
        QTest::newRow("Runtime.HoraryLine") << QStringLiteral("ප්‍රශ්න #{0}, ඇසූ වේලාව {1}");
        QTest::newRow("Runtime.GocharaLine") << QStringLiteral("{0} සඳහා ගෝචරය");
        QTest::newRow("Module.Marriage.Subtitle")
            << QStringLiteral("දෙදෙනාගේ උපන් දත්ත, කූට 38 පොරොන්දම් ගැළපීම, කුජ දෝෂය සහ ගැළපීම් වාර්‍තා");
        // This text has no Sinhala letter; it passes the script check because its key is among
        // those that keep the Latin form.
        QTest::newRow("Tab.Kp") << QStringLiteral("KP");
        QTest::newRow("Field.Nakshatra") << QStringLiteral("නැකත");
        QTest::newRow("Placeholder.DrekkanaChart") << QStringLiteral("ද්‍රේක්කාණ චක්‍රය");
        QTest::newRow("Main.Field.Sunrise") << QStringLiteral("සූර්‍යෝදය");
        QTest::newRow("Main.Field.Sunset") << QStringLiteral("සූර්‍යාස්තය");
        QTest::newRow("Main.Context.AscendantLagnaya") << QStringLiteral("ලග්නය");
        QTest::newRow("Main.Context.DivisionalChart") << QStringLiteral("වර්‍ග චක්‍රය");
        QTest::newRow("Main.Context.ParivrittiChart") << QStringLiteral("පරිවෘත්ති චක්‍රය");
        QTest::newRow("Dashboard.Widget.Chart") << QStringLiteral("වර්‍ග චක්‍රය");
        QTest::newRow("TathKala.Status.Scaffold") << QStringLiteral("තත්කාල පිටුව තවම සම්පූර්‍ණ නැත");
        QTest::newRow("TathKala.Error.BceNotSupported")
            << QStringLiteral("ක්‍රි.පූ. දින සඳහා තත්කාල ගණනය තවම කළ නොහැක");
        QTest::newRow("Settings.Field.KpSignificatorAspectRule") << QStringLiteral("KP නිවේදක දෘෂ්ටි");
        QTest::newRow("Settings.Field.ArudhaLordType") << QStringLiteral("ආරූඪ අධිපති ක්‍රමය");
        QTest::newRow("Settings.Field.PrintAshtakavargaA4")
            << QStringLiteral("අෂ්ටක වර්‍ගය A4 කඩදාසියක මුද්‍රණය කරන්න");
        QTest::newRow("Kp.Title") << QStringLiteral("කෘෂ්ණමූර්‍ති පද්ධතිය (KP)");
        QTest::newRow("Marriage.Rajju.0") << QStringLiteral("පාද (දෙපා)");
        QTest::newRow("Marriage.Kuja.MarsFrom") << QStringLiteral("කුජ ගණනය කරන පදනම");
        QTest::newRow("Litha.ShowGati60") << QStringLiteral("සිංහල පැය / විනාඩි (60)");
        QTest::newRow("Litha.Thathwa.7") << QStringLiteral("රික්තා");
        QTest::newRow("Litha.Thathwa.14") << QStringLiteral("මර");
        QTest::newRow("Print.Field.Sex") << QStringLiteral("ලිංගය");
        QTest::newRow("Print.Page.KpDetails") << QStringLiteral("කෘෂ්ණමූර්‍ති පද්ධතිය");
        QTest::newRow("Print.Category.Specialized") << QStringLiteral("චක්‍ර සහ විශේෂ වාර්‍තා");
        QTest::newRow("NakathAttr.Cock") << QStringLiteral("කුක්කුට");
        QTest::newRow("Language.SinhalaSriLanka") << QStringLiteral("සිංහල (ශ්‍රී ලංකාව)");
        QTest::newRow("Main.Analysis.Title") << QStringLiteral("කේන්දර විග්‍රහය - {0} වැනි භාවය");
        // The two literals join into one text, so the blank that ends the first is part of the
        // expected wording. The ending after {Child} follows the brace directly, because it
        // attaches to the word that is filled in.
        QTest::newRow("Print.FooterSentence")
            << QStringLiteral("මෙම ජන්ම පත්‍රය {Year} {Month} මස {Day} වන {Weekday} දින {DayPart} පැය {Hour} "
                              "මිනිත්තු {Minute} තත්පර {Second} ට උපන් {Name} {Child}ට අයත් වේ.");
        QTest::newRow("Print.Page.KpChart") << QStringLiteral("කෘෂ්ණමූර්‍ති චක්‍රය");
        QTest::newRow("Print.Desc.KpChart")
            << QStringLiteral("ප්ලැසිඩස් භාව ස්ඵුට සහ නක්ෂත්‍ර හා උප අධිපතීන් සහිත කෘෂ්ණමූර්‍ති පද්ධතියේ "
                              "චතුරස්‍ර චක්‍රය.");
        QTest::newRow("Module.Vastu.Subtitle")
            << QStringLiteral("ඒකාදශ වර්‍ග සාධක 11 අනුව නිවසේ ප්‍රමාණය සහ උපන් නැකත ගැළපීම");
        QTest::newRow("Vastu.Ekadasa.4") << QStringLiteral("නැකත");
        QTest::newRow("TathKala.WithVargaChart") << QStringLiteral("වර්‍ග චක්‍රය සමඟ");
        QTest::newRow("TathKala.Status.VargaChartCalculated")
            << QStringLiteral("වර්‍ග චක්‍රය ගණනය කරන ලදී (ප්‍රධාන පටිත්තට මාරු විය).");
        QTest::newRow("Main.ChartSection") << QStringLiteral("චක්‍රය");
        QTest::newRow("Main.Layout.Simple") << QStringLiteral("සරල (විස්තර, චක්‍රය, දශා, ග්‍රහයෝ)");
        QTest::newRow("Main.Layout.LargePrint") << QStringLiteral("විශාල අකුරු (චක්‍රය, දශා, ග්‍රහයෝ)");
        QTest::newRow("Main.Value.DivisionalYogasDetail")
            << QStringLiteral("යෝග ගණනය සාමාන්‍යයෙන් කරනු ලබන්නේ රාශි චක්‍රය මත ය.");
        QTest::newRow("Main.Value.NoYogasFoundDetail")
            << QStringLiteral("මෙම කේන්දරයේ සම්මත යෝග කිසිවක් හඳුනා නොගැනිණි.");
        QTest::newRow("Main.Context.DasaForThisChart") << QStringLiteral("මෙම චක්‍රයේ දශා");
        QTest::newRow("Print.Page.Varga") << QStringLiteral("වර්‍ග චක්‍ර");
        // The second review: the rule carried through, the almanac's own words, the horary as a horoscope.
        QTest::newRow("TathKala.AnnualChart") << QStringLiteral("වර්‍ෂපල කේන්දරය");
        QTest::newRow("Charts.ViewMode.Gallery") << QStringLiteral("වර්‍ග චක්‍ර එකතුව");
        QTest::newRow("Main.Value.DivisionalYogas") << QStringLiteral("වර්‍ග චක්‍ර යෝග");
        QTest::newRow("Main.Value.NatalSunUnavailable")
            << QStringLiteral("ජන්ම රවි ස්ථානය ලබා ගත නොහැක. කරුණාකර පළමුව ජන්ම කේන්දරය ගණනය කරන්න.");
        QTest::newRow("TathKala.NoNatalChartForPredictions")
            << QStringLiteral("ගෝචර පලාපල බැලීමට ජන්ම කේන්දරයක් ගණනය කරන්න.");
        QTest::newRow("Print.Chart.Rashi") << QStringLiteral("රාශි චක්‍රය");
        QTest::newRow("Print.Chart.Navamsa") << QStringLiteral("නවාංශක චක්‍රය");
        QTest::newRow("Book.SunChart") << QStringLiteral("රවි චක්‍රය");
        QTest::newRow("Book.MoonChart") << QStringLiteral("චන්ද්‍ර චක්‍රය");
        QTest::newRow("Litha.Thathwa.13") << QStringLiteral("විෂ රික්තා");
        QTest::newRow("Litha.Almanac.PoyaAmavaka") << QStringLiteral("පෝය සහ අමාවක");
        // The degree sign is neither a letter nor a mark, so it does not count as foreign in the
        // script check.
        QTest::newRow("MagicWheel.Sextile") << QStringLiteral("ෂඩ්භාග (60°)");
        QTest::newRow("Kp.Horary.Cast") << QStringLiteral("ප්‍රශ්න කේන්දරය සාදන්න");
        QTest::newRow("Marriage.Dosha.None") << QStringLiteral("නැත");
        QTest::newRow("Marriage.Dosha.Cancelled") << QStringLiteral("භංග වී ඇත");
        QTest::newRow("PlanetAbbr.Uranus") << QStringLiteral("යු");
        QTest::newRow("Litha.Col.Weekday") << QStringLiteral("වාරය");
        // clang-format on
    }

    void correctedTextsRead() {
        QFETCH(QString, expected);
        // Rebuilds the full key from the row name, so a new row needs only the short key and the
        // text.
        const QString key = QStringLiteral("NvString.") + QString::fromUtf8(QTest::currentDataTag());
        // A key missing from the table gives an empty string, which fails against the expected
        // wording.
        QCOMPARE(sinhala().texts.value(key), expected);
    }

    void birthNarrativeGivesTheElementItsInanimateEnding() {
        // භූතයාගෙන් reads "from the ghost".
        const QString narrative = sinhala().texts.value(QStringLiteral("NvString.Book.Narrative"));
        // The first check asks for the correct ending in its place. The second refuses the other
        // stem anywhere in the narrative, whatever ending follows it.
        QVERIFY(narrative.contains(QStringLiteral("{Element} භූතයෙන්,")));
        QVERIFY(!narrative.contains(QStringLiteral("භූතයා")));
    }

    void englishKeepsItsLanguageName() {
        // Each language is named in the script of its own table: the English text uses Latin
        // letters, while the Sinhala row for the same key above is in Sinhala.
        QCOMPARE(english().texts.value(QStringLiteral("NvString.Language.SinhalaSriLanka")),
                 QStringLiteral("Sinhala (Sri Lanka)"));
    }

    void conjunctsCarryTheirJoiners() {
        // Without U+200D after the al-lakuna, ර and ය show as separate letters instead of the
        // rakaransaya, yansaya or repaya the word is written with.
        QStringList faults;
        for (const TextEntry& entry : sinhala().entries) {
            const QString& text = entry.text;
            // Looks at neighbouring pairs. Comparing i + 1 with the signed size keeps the loop
            // from running on texts of one character or none.
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                const char16_t next = text[i + 1].unicode();
                // The sequence 0DCA, 0DBB is a fault, as the sign meets the consonant directly. In
                // 0DCA, 200D, 0DBB the neighbour of the sign is the joiner, so neither check
                // objects. The position given is that of the sign.
                if (text[i].unicode() == kAlLakuna && (next == u'ර' || next == u'ය'))
                    faults << entry.key + QStringLiteral(": joiner missing at %1").arg(i);
                // The opposite fault: a joiner following anything but the sign joins nothing here.
                // The position given is that of the joiner itself.
                if (next == kZwj && text[i].unicode() != kAlLakuna)
                    faults << entry.key + QStringLiteral(": stray joiner at %1").arg(i + 1);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

NV_TEST_CLASS(SinhalaTextsTest)
#include "SinhalaTextsTest.moc"
