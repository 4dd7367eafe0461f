/*
 * Pins the option lists of the horoscope settings, where a saved number picks a row, a row has a
 * text key, and the key gives a label in the current language. The tests compare these labels with
 * the English and Sinhala text tables, and check what happens to saved numbers that fit no row.
 * They also cover the separate coding of the Yogini dasa graha and the lists for printing
 * divisional charts. Labels depend on the program-wide language, so tests that need one set it
 * first and `cleanup` returns to English.
 */
#include "NvTest.h"

#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Localization/LocalizationService.h"
#include "TextTables.h"

#include <limits>
#include <stdexcept>

using nv::HoroscopeSettingsOptions;
using nv::OptionCatalogue;
using Options = nv::HoroscopeSettingsOptions;

namespace {

// The table is read on the first call and kept for the rest of the run, since the data-driven
// tests look up many texts in it. The Sinhala table works the same way.
const nv::test::TextTable& english() {
    static const nv::test::TextTable table = nv::test::readTextTable(QStringLiteral("en.tsv"));
    return table;
}

const nv::test::TextTable& sinhala() {
    static const nv::test::TextTable table = nv::test::readTextTable(QStringLiteral("si-LK.tsv"));
    return table;
}

// What a key shows in a language: its text there, else (a few Sinhala gaps) its English text.
QString expectedText(const QString& key, const QString& culture) {
    const QString englishText = english().texts.value(key);
    // The English text steps in only when the Sinhala table lacks the key. An entry that is
    // present but empty is returned as it is.
    return culture == QLatin1String("en") ? englishText : sinhala().texts.value(key, englishText);
}

} // namespace

class HoroscopeSettingsOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pins the number of options, the first key and the last label of a catalogue. Rows
    // are addressed by position, so an option inserted or removed anywhere shifts what a saved
    // number means, and the count here catches that.
    void catalogues_data() {
        QTest::addColumn<OptionCatalogue>("catalogue");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("lastLabel");
        const auto row = [](const char* name, const OptionCatalogue& c, int rows, const char* firstKey,
                            const char* lastLabel) {
            // Decoded as UTF-8 because some of the labels hold characters outside ASCII, such as
            // the arrow in the KP aspect rule.
            QTest::newRow(name) << c << rows << QString::fromUtf8(firstKey) << QString::fromUtf8(lastLabel);
        };
        row("AyanamsaMethod", Options::ayanamsaMethod(), 10, "NvString.Option.Ayanamsa.FaganBradley",
            "Pushya Paksha");
        row("AyanamsaOffsetSign", Options::ayanamsaOffsetSign(), 2,
            "NvString.Option.AyanamsaOffset.GreaterThanLahiri", "Less than Lahiri");
        row("YoginiDasaGraha", Options::yoginiDasaGraha(), 17, "NvString.Option.YoginiGraha.JanmaTaraMoon",
            "Prana Pada");
        row("DhivamanaMethod", Options::dhivamanaMethod(), 2, "NvString.Option.Dhivamana.WithDayNight",
            "Without day and night duration");
        row("SpecialAvasthaMethod", Options::specialAvasthaMethod(), 2,
            "NvString.Option.SpecialAvastha.NavamsaCount", "Use traversed degree count");
        row("GrahaDrushtiMethod", Options::grahaDrushtiMethod(), 2, "NvString.Option.Drushti.DegreeDistance",
            "By rashi/sign");
        row("GrahaYogaMethod", Options::grahaYogaMethod(), 2, "NvString.Option.GrahaYoga.DegreeDistance",
            "Same rashi/sign");
        row("RahuKetuMode", Options::rahuKetuMode(), 2, "NvString.Option.RahuKetu.Mean", "True Rahu/Ketu");
        row("PlanetPositionMode", Options::planetPositionMode(), 2, "NvString.Option.PlanetPosition.True",
            "Apparent planet positions");
        row("ArudhaLordType", Options::arudhaLordType(), 3, "NvString.Option.ArudhaLord.MarsSaturn",
            "Scorpio: Ketu, Aquarius: Rahu");
        row("KpSignificatorAspectRule", Options::kpSignificatorAspectRule(), 3,
            "NvString.Option.KpAspect.Vb6", "House to house: planet's KP house → house");
        row("MandiMethod", Options::mandiMethod(), 2, "NvString.Option.Mandi.Middle",
            "Kerala ghati table (Prasna Marga)");
        row("KalaUpagrahaTiming", Options::kalaUpagrahaTiming(), 2, "NvString.Option.KalaUpagraha.Middle",
            "Start of the part");
        row("ArudhaExceptionMode", Options::arudhaExceptionMode(), 2,
            "NvString.Option.ArudhaException.SameWay", "When Arudha is 1st or 7th, count 10");
        row("ChartStyle", Options::chartStyle(), 4, "NvString.Option.ChartStyle.SunIrregular",
            "Bringu chart");
        row("SunriseDefinition", Options::sunriseDefinition(), 4, "NvString.Option.Sunrise.UpperLimbApparent",
            "Sun's center truly rises on the eastern horizon");
        row("BhavaSystem", Options::bhavaSystem(), 13, "NvString.Option.Bhava.Placidus", "Morinus");
        row("PrintFooterMode", Options::printFooterMode(), 3,
            "NvString.Option.PrintFooter.KpChartPlanetPositions", "Selected picture");
        row("DasaPrintMethod", Options::dasaPrintMethod(), 2, "NvString.Option.DasaPrint.FromBirth",
            "Dasa periods from the first major Dasa");
        // The divisional charts have keys and options in separate lists, so a catalogue is put
        // together here and the labels are collected by a lambda that is called on the spot. The
        // 24 rows include the Parivritti placeholder, which the print selection leaves out.
        row("DivisionalChart",
            OptionCatalogue{Options::divisionalChartKeys(),
                            [] {
                                QStringList labels;
                                for (const auto& o : Options::divisionalPrintChartOptions())
                                    labels << o.label;
                                return labels;
                            }()},
            24, "NvString.Option.Divisional.Rashi", "Navanavamsa (D-81)");
        row("Parivritti",
            OptionCatalogue{Options::parivrittiKeys(),
                            [] {
                                QStringList labels;
                                for (const auto& o : Options::divisionalParivrittiOptions())
                                    labels << o.label;
                                return labels;
                            }()},
            11, "NvString.Option.Divisional.ParivrittiD2", "Parivritti D-12");
    }
    // Every key's English text is its legacy label; each row shows its own text in both languages, and a
    // code past the end shows the fallback row's.
    void catalogues() {
        QFETCH(OptionCatalogue, catalogue);
        QFETCH(int, rows);
        // Keys and labels run in parallel and have to be equally long. These checks come first
        // because the lines below index both lists with the same number.
        QCOMPARE(catalogue.keys.size(), rows);
        QCOMPARE(catalogue.labels.size(), rows);
        QTEST(catalogue.keys.first(), "firstKey");
        QTEST(catalogue.labels.last(), "lastLabel");
        // Errors in reading the table are ruled out before its texts are used as the expected
        // values.
        QVERIFY(english().errors.isEmpty());
        for (int i = 0; i < rows; ++i) {
            const QString& key = catalogue.keys[i];
            QCOMPARE(english().texts.value(key), catalogue.labels[i]);
        }
        for (const QString& culture : {QStringLiteral("si-LK"), QStringLiteral("en")}) {
            nv::LocalizationService::apply(culture);
            if (catalogue.keys.isEmpty())
                continue;
            // The labels are read after the switch, so they have to follow the language that was
            // just applied.
            const QStringList localized = Options::getLocalizedLabels(catalogue);
            for (int i = 0; i < rows; ++i)
                QCOMPARE(localized[i], expectedText(catalogue.keys[i], culture));
            // `rows` is one past the last valid index, so the fallback, row 0, has to supply the
            // text. In a catalogue of 10 rows the valid numbers are 0 to 9, and 10 falls back.
            QCOMPARE(Options::getLabel(catalogue, rows, 0), expectedText(catalogue.keys[0], culture));
        }
    }

    // This catalogue has no text keys, so its labels are returned as they stand, without going
    // through localization.
    void dasaYearLengthIsLabelsOnly() {
        QVERIFY(Options::dasaYearLength().keys.isEmpty());
        QCOMPARE(Options::dasaYearLength().labels, (QStringList{"360", "365.2425"}));
        QCOMPARE(Options::getLabel(Options::dasaYearLength(), 1, 0), QStringLiteral("365.2425"));
    }

    // Runs after each test function and each of its data rows, also when one fails, so no test
    // inherits the language of another.
    void cleanup() { nv::LocalizationService::apply(QStringLiteral("en")); }

    // A stored code names its row's text in the current language; a code past either end names the
    // fallback row's.
    void labelOfAStoredCode_data() {
        QTest::addColumn<OptionCatalogue>("catalogue");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("text");
        // The catalogue has 13 rows, numbered 0 to 12. In the rows below, 2 is an ordinary hit,
        // while 13 and -1 lie just outside the two ends.
        const OptionCatalogue& bhava = Options::bhavaSystem();
        QTest::newRow("bhava 2") << bhava << 2 << 0 << "en"
                                 << "Porphyrius (Sripathi)";
        QTest::newRow("bhava 2 in Sinhala")
            << bhava << 2 << 0 << "si-LK"
            << "පෝර්‍ෆිරියස් (ශ්‍රීපති)";
        QTest::newRow("bhava 13 falls back") << bhava << 13 << 0 << "en"
                                             << "Placidus";
        QTest::newRow("bhava 13 falls back in Sinhala") << bhava << 13 << 0 << "si-LK"
                                                        << "ප්ලැසිඩස්";
        QTest::newRow("bhava -1 falls back") << bhava << -1 << 0 << "en"
                                             << "Placidus";
        // The most negative int guards the range check against arithmetic that would overflow,
        // such as negating the number.
        QTest::newRow("INT_MIN falls back")
            << Options::sunriseDefinition() << std::numeric_limits<int>::min() << 0 << "en"
            << "Sun's upper limb appears on the eastern horizon";
        // The fallback differs from row to row: with ten ayanamsa methods, 10 is out of range, and
        // fallback 1 names Lahiri, not the first entry.
        QTest::newRow("ayanamsa 10 is Lahiri") << Options::ayanamsaMethod() << 10 << 1 << "en"
                                               << "Chitra Paksha / Lahiri";
    }
    void labelOfAStoredCode() {
        QFETCH(OptionCatalogue, catalogue);
        QFETCH(int, index);
        QFETCH(int, fallback);
        QFETCH(QString, culture);
        nv::LocalizationService::apply(culture);
        // QTEST compares with the column of that name in the current data row.
        QTEST(Options::getLabel(catalogue, index, fallback), "text");
    }

    void labelsFollowTheLanguage_data() {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("lahiri");
        QTest::addColumn<QString>("krishnamurti");
        QTest::newRow("English") << "en"
                                 << "Chitra Paksha / Lahiri"
                                 << "Krishnamurti";
        QTest::newRow("Sinhala") << "si-LK"
                                 << "චිත්‍රා පක්ෂ / ලාහිරි"
                                 << "කෘෂ්ණමූර්‍ති";
    }
    void labelsFollowTheLanguage() {
        QFETCH(QString, culture);
        nv::LocalizationService::apply(culture);
        // Takes no fallback argument: 10 and -1 are both out of range and give the same name as
        // method 1. Method 2 shows that numbers within the range keep their own names.
        QTEST(Options::getStandardAyanamsaName(10), "lahiri");
        QTEST(Options::getStandardAyanamsaName(-1), "lahiri");
        QTEST(Options::getStandardAyanamsaName(1), "lahiri");
        QTEST(Options::getStandardAyanamsaName(2), "krishnamurti");
    }

    // Covers the full name, in which method 7 adds its offset from Lahiri in degrees, minutes and
    // seconds. Sign 0 gives a plus, and the tested signs 1 and 2 both give a minus.
    void ayanamsaNames_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("sign");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("name");
        QTest::newRow("default standard") << 1 << 0 << 0.0 << 0.0 << 0.0 << "Chitra Paksha / Lahiri";
        QTest::newRow("default KP") << 2 << 0 << 0.0 << 0.0 << 0.0 << "Krishnamurti";
        // An offset of 5°01′01″ is passed in, yet the name is plain "Raman", because methods other
        // than 7 are named without it.
        QTest::newRow("offset ignored outside method 7") << 3 << 1 << 5.0 << 1.0 << 1.0 << "Raman";
        QTest::newRow("method 10 is Lahiri") << 10 << 0 << 0.0 << 0.0 << 0.0 << "Chitra Paksha / Lahiri";
        QTest::newRow("custom, zero offset")
            << 7 << 0 << 0.0 << 0.0 << 0.0 << "Custom ayanamsa (Chitra Paksha / Lahiri +0°00′00″)";
        // Minutes and seconds are padded to two digits and degrees are not: 5 and 9 become 05 and
        // 09, while 1 degree in the next row stays 1. The minus is the typographic sign, not a
        // hyphen, so the expected text has to use it too.
        QTest::newRow("custom, less than Lahiri")
            << 7 << 1 << 23.0 << 5.0 << 9.0 << "Custom ayanamsa (Chitra Paksha / Lahiri −23°05′09″)";
        QTest::newRow("sign 2 subtracts too")
            << 7 << 2 << 1.0 << 2.0 << 3.0 << "Custom ayanamsa (Chitra Paksha / Lahiri −1°02′03″)";
        // The seconds are rounded to a whole number, with the half going up: 30.5 prints as 31.
        // Rounding halves to the even number would give 30 here.
        QTest::newRow("fractional seconds shown to the digit")
            << 7 << 0 << 0.0 << 0.0 << 30.5 << "Custom ayanamsa (Chitra Paksha / Lahiri +0°00′31″)";
    }
    void ayanamsaNames() {
        QFETCH(int, method);
        QFETCH(int, sign);
        QFETCH(double, degrees);
        QFETCH(double, minutes);
        QFETCH(double, seconds);
        QTEST(Options::getAyanamsaName(method, sign, degrees, minutes, seconds), "name");
    }

    void labelFailures() {
        // Rahu/Ketu has two rows, so fallbacks 2 and -1 fit no row either. An index out of range
        // is forgiven, but a fallback out of range throws once it is needed.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Options::getLabel(Options::rahuKetuMode(), 5, 2));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Options::getLabel(Options::rahuKetuMode(), 5, -1));
        try {
            // Three keys cannot be paired with two labels, and this must throw before any list is
            // returned.
            Options::getLocalizedLabels({"NvString.A.B", "NvString.A.C", "NvString.A.D"}, {"b", "c"});
            QFAIL("three keys and two labels were localized");
        } catch (const std::logic_error& e) {
            // `std::out_of_range` is itself a `std::logic_error` and would land in this handler as
            // well, so the exact message is what tells the mismatch apart.
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Localization keys must match the legacy option labels they describe."));
        }
    }

    // Here the saved number is not the row number, and each data row follows a number to its row
    // and back. The way back does not always restore it: 0, 14 and 19 all show row 0, which is
    // stored as 2. Saving an unchanged selection can therefore change the stored number.
    void yoginiDasaGrahaCoding_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("storedBack");
        QTest::newRow("2 is Janma Tara") << 2 << 0 << 2;
        QTest::newRow("0 (the default) shows Janma Tara, stored back as 2") << 0 << 0 << 2;
        // For -1 to -3 the row is the number without its sign.
        QTest::newRow("-1 Sampath") << -1 << 1 << -1;
        QTest::newRow("-2 Vipath") << -2 << 2 << -2;
        QTest::newRow("-3 Kshema") << -3 << 3 << -3;
        QTest::newRow("13 Pratyari") << 13 << 4 << 13;
        // The two planets tested below, 3 and 12, both sit three rows further on, at 6 and 15.
        // Lagna, number 1, does not follow that step and is at 5.
        QTest::newRow("1 Lagna") << 1 << 5 << 1;
        QTest::newRow("3 Mars") << 3 << 6 << 3;
        QTest::newRow("12 Pluto") << 12 << 15 << 12;
        QTest::newRow("18 Prana Pada") << 18 << 16 << 18;
        QTest::newRow("14 unknown") << 14 << 0 << 2;
        QTest::newRow("19 unknown") << 19 << 0 << 2;
        // Dropping the sign gives 16, the last of the rows 0 to 16, so this number selects it
        // although that row is stored as 18. One further, -17 would give row 17, which does not
        // exist, and falls back to row 0.
        QTest::newRow("-16 names the last row") << -16 << 16 << 18;
        QTest::newRow("-17 would name no row") << -17 << 0 << 2;
        // This value has no positive counterpart in an int, so dropping its sign would overflow.
        // It has to end at row 0 like other unknown numbers.
        QTest::newRow("INT_MIN") << std::numeric_limits<int>::min() << 0 << 2;
    }
    void yoginiDasaGrahaCoding() {
        QFETCH(int, stored);
        QFETCH(int, row);
        QCOMPARE(Options::getYoginiDasaGrahaSelectionIndex(stored), row);
        QTEST(Options::getYoginiDasaGrahaLegacyValue(row), "storedBack");
    }

    void yoginiRowsRoundTrip() {
        // Starting from a row, the trip loses nothing: each row has a stored number that leads
        // back to it. This is the direction a newly saved choice takes.
        for (int row = 0; row < Options::yoginiDasaGraha().labels.size(); ++row)
            QCOMPARE(Options::getYoginiDasaGrahaSelectionIndex(Options::getYoginiDasaGrahaLegacyValue(row)),
                     row);
        // 17 is one past the last row and -1 is before the first. Both are stored as 2, the number
        // of row 0.
        QCOMPARE(Options::getYoginiDasaGrahaLegacyValue(17), 2);
        QCOMPARE(Options::getYoginiDasaGrahaLegacyValue(-1), 2);
    }

    void printSelectionOptions() {
        const QList<nv::DivisionalPrintSelectionOption> options = Options::divisionalPrintSelectionOptions();
        // 23 chart entries and 11 Parivritti entries make 34, so the Parivritti part starts at
        // index 23 and ends at 33.
        QCOMPARE(options.size(), 34);
        QStringList keys;
        for (const auto& o : options)
            keys << o.key;
        QStringList expected;
        // The number in a key counts on within its own group and starts again at 0 for the second
        // group. The prefix is therefore needed to tell `legacy:5` from `pariv:5`.
        for (int i = 0; i <= 22; ++i)
            expected << QStringLiteral("legacy:%1").arg(i);
        for (int i = 0; i <= 10; ++i)
            expected << QStringLiteral("pariv:%1").arg(i);
        QCOMPARE(keys, expected);
        // The Parivritti placeholder (value 100) is skipped; later rows keep their own keys and texts.
        QCOMPARE(options[5].label, nv::LocalizationService::getString("NvString.Option.Divisional.Hora"));
        QCOMPARE(options[33].label,
                 nv::LocalizationService::getString("NvString.Option.Divisional.ParivrittiD12"));
        QCOMPARE(english().texts.value("NvString.Option.Divisional.ParivrittiD12"),
                 QStringLiteral("Parivritti D-12"));

        // A new read follows a language switch; a list read earlier keeps its texts.
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        const QList<nv::DivisionalPrintSelectionOption> inSinhala =
            Options::divisionalPrintSelectionOptions();
        nv::LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(inSinhala[5].label, expectedText("NvString.Option.Divisional.Hora", "si-LK"));
        // Ensures that the two languages really differ for this key. Without it, the check above
        // could pass on a Sinhala gap filled with the English text.
        QVERIFY(inSinhala[5].label != Options::divisionalPrintSelectionOptions()[5].label);
        QCOMPARE(Options::divisionalPrintSelectionOptions()[5].label, QStringLiteral("Hora (D-2)"));
    }

    void printPlanetsAndDefaultSlots() {
        QCOMPARE(Options::printPlanetSlots().size(), 9);
        QCOMPARE(Options::printPlanetSlots()[8], (nv::PrintPlanetSlot{"Ketu", "Ketu", "Ke"}));
        // Both the twelve values and their order are fixed, since the lists are compared element
        // by element.
        QCOMPARE(Options::defaultDivisionalPrintSlotValues(),
                 (QList<int>{6, 7, 9, 11, 13, 14, 15, 16, 17, 18, 19, 20}));
        // The placeholder sits at index 5 but carries the value 100, so a row's position in this
        // list and its value are not interchangeable. Leaving it out turns the 24 chart rows into
        // the 23 chart entries of the print selection.
        QCOMPARE(Options::divisionalPrintChartOptions()[5],
                 (nv::DivisionalPrintChartOption{100, "Parivritti chart"}));
        // The value counts rows from 0 and is not the division in the label: value 4 stands for
        // D-6.
        QCOMPARE(Options::divisionalParivrittiOptions()[4],
                 (nv::DivisionalParivrittiOption{4, "Parivritti D-6"}));
    }
};

NV_TEST_CLASS(HoroscopeSettingsOptionsTest)
#include "HoroscopeSettingsOptionsTest.moc"
