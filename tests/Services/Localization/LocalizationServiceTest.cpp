/*
 * Checks how keys, codes, numbers and dates become text in the two cultures, "en" and "si-LK".
 * Most tests are tables: a _data slot lists the rows, and the slot of the same name applies the
 * row's culture and compares the result. LocalizationService::apply sets one current language for
 * the whole program, and the name helpers and the date formatter read it, so it has to be called
 * before them. Other tests cover what apply hands to its callback, the signal it raises, and reads
 * from other threads while the language changes.
 */
#include "NvTest.h"

#include "Services/Localization/DasaNames.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizationTables.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Localization/PlanetRowNames.h"

#include <QDateTime>

#include <atomic>
#include <thread>

using namespace nv;

class LocalizationServiceTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each test function and after each row of a table. Without it a
    // Sinhala row would leave its language behind for tests that expect English without asking for
    // it, such as formatOverload.
    void cleanup() { LocalizationService::apply(QStringLiteral("en")); }

    void lookup_data() {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English key") << "en"
                                     << "NvString.Menu.File"
                                     << "File";
        // The key has an English text and no Sinhala one, so the lookup falls back to English and
        // does not return the key.
        QTest::newRow("English-only key reads English in Sinhala")
            << "si-LK"
            << "NvString.Settings.Note.SunriseValues"
            << "Legacy storage values for the four sunrise choices are 0, 512, 256, and 768.";
        QTest::newRow("menu reads in Sinhala") << "si-LK"
                                               << "NvString.Menu.File"
                                               << "ගොනුව";
        QTest::newRow("Sinhala text") << "si-LK"
                                      << "NvString.Sign.Aries"
                                      << "මේෂ";
        QTest::newRow("months read in Sinhala") << "si-LK"
                                                << "NvString.Month.March"
                                                << "මාර්\u200Dතු";
        QTest::newRow("Sinhala is named in its own script") << "si-LK"
                                                            << "NvString.Language.SinhalaSriLanka"
                                                            << "සිංහල (ශ්\u200Dරී ලංකාව)";
        // A key found in neither table comes back unchanged, with no exception and no empty text.
        // Only a null key is refused, as nullKeyIsAProgrammingError shows.
        QTest::newRow("unknown key is the key") << "si-LK"
                                                << "NvString.Nothing.Here"
                                                << "NvString.Nothing.Here";
        QTest::newRow("unknown key is the key in English") << "en"
                                                           << "NvString.Nothing.Here"
                                                           << "NvString.Nothing.Here";
        // Differs from the first row's NvString.Menu.File in letter case alone, so the lookup must
        // not fold case.
        QTest::newRow("letter case differs: in neither table") << "en"
                                                               << "NvString.menu.file"
                                                               << "NvString.menu.file";
        // The space belongs to the stored text; a lookup or table load that trimmed it would fail
        // here.
        QTest::newRow("trailing space is kept") << "si-LK"
                                                << "NvString.Common.HouseShort"
                                                << "භාව ";
        // This row and the next two hold a joiner before ර, after ර and before ය. Text that lost
        // its joiners could look much the same in a listing, but QCOMPARE compares code units and
        // would tell them apart.
        QTest::newRow("zero-width joiner in rakaransaya")
            << "si-LK"
            << "NvString.Planet.Moon" << QString::fromUtf8("චන්ද්\u200dර");
        QTest::newRow("zero-width joiner in repaya")
            << "si-LK"
            << "NvString.Planet.Sun" << QString::fromUtf8("සූර්\u200dය");
        QTest::newRow("zero-width joiner in yansaya")
            << "si-LK"
            << "NvString.Sign.Virgo" << QString::fromUtf8("කන්\u200dයා");
        QTest::newRow("Planet and PlanetFull differ for the Sun") << "si-LK"
                                                                  << "NvString.PlanetFull.Sun"
                                                                  << "රවි";
        QTest::newRow("doubly assigned: the later text stands")
            << "en"
            << "NvString.Yoga.AkritiDhanus.Detail"
            << "Planets continuously occupying houses 10 to 4";
        QTest::newRow("doubly assigned name") << "en"
                                              << "NvString.Yoga.AkritiDhanus.Name"
                                              << "Akriti Dhanus";
        // Differs from the Dhanus detail above just in its house numbers, 7 to 1 against 10 to 4,
        // so mixing up the two yogas would show.
        QTest::newRow("doubly assigned detail") << "en"
                                                << "NvString.Yoga.AkritiChatra.Detail"
                                                << "Planets continuously occupying houses 7 to 1";
        QTest::newRow("outer planets take Sinhala labels") << "si-LK"
                                                           << "NvString.PlanetAbbr.Pluto"
                                                           << "ප්ලූ";
    }
    void lookup() {
        QFETCH(QString, culture);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Asked first with the culture as an argument, before apply, so the argument has to decide
        // and not the current language. After apply the short form, which uses the current
        // language, must give the same text.
        QCOMPARE(LocalizationService::getString(key, culture), expected);
        LocalizationService::apply(culture);
        QCOMPARE(LocalizationService::getString(key), expected);
    }

    void nullKeyIsAProgrammingError() {
        // QString() is a null string. It throws, unlike an unknown key, which is returned as it
        // is.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, LocalizationService::getString(QString()));
    }

    // Only "si" and "si-LK" lead to Sinhala, in any mix of upper and lower case. The other inputs
    // tried here, among them absent, empty, si_LK with an underscore and " si" with a leading
    // space, resolve to "en".
    void resolveCulture_data() {
        QTest::addColumn<std::optional<QString>>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("si-LK") << std::optional<QString>(QStringLiteral("si-LK")) << "si-LK";
        QTest::newRow("si") << std::optional<QString>(QStringLiteral("si")) << "si-LK";
        QTest::newRow("SI-lk mixed case") << std::optional<QString>(QStringLiteral("SI-lk")) << "si-LK";
        QTest::newRow("Si") << std::optional<QString>(QStringLiteral("Si")) << "si-LK";
        QTest::newRow("absent") << std::optional<QString>() << "en";
        // An optional that does hold a value, a null string. The row before holds nothing at all;
        // both must end at English.
        QTest::newRow("empty") << std::optional<QString>(QString()) << "en";
        QTest::newRow("en-US") << std::optional<QString>(QStringLiteral("en-US")) << "en";
        QTest::newRow("de") << std::optional<QString>(QStringLiteral("de")) << "en";
        QTest::newRow("underscore") << std::optional<QString>(QStringLiteral("si_LK")) << "en";
        QTest::newRow("leading space") << std::optional<QString>(QStringLiteral(" si")) << "en";
    }
    void resolveCulture() {
        QFETCH(std::optional<QString>, language);
        QFETCH(QString, expected);
        QCOMPARE(LocalizationService::resolveCulture(language), expected);
        // apply is given the raw language, not the resolved one, so this shows that it resolves
        // its argument by the same rules before storing it.
        LocalizationService::apply(language);
        QCOMPARE(LocalizationService::currentCulture(), expected);
    }

    void applyHandsEveryEnglishKeyOnceAndRaisesTheEventEachTime() {
        // The spy has to exist before the first apply, since it counts only signals raised after
        // it is connected.
        QSignalSpy changed(&LocalizationService::events(), &LocalizationEvents::languageChanged);
        QStringList keys;
        QHash<QString, QString> texts;
        // The callback gets each key with its text. The list keeps order and repeats, while the
        // hash keeps one entry for each key; the checks below need both.
        LocalizationService::apply(QStringLiteral("si"), [&](const QString& key, const QString& text) {
            keys << key;
            texts.insert(key, text);
        });
        // Read as soon as apply returns, with no event loop run in between, so the signal must be
        // raised inside the call.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(LocalizationService::currentCulture(), QStringLiteral("si-LK"));
        // Comparing lists checks the order too: keys arrive in the order of the English table,
        // although the language applied is Sinhala.
        QCOMPARE(keys, LocalizationTables::english().keys);
        // A key handed over twice would take two places in the list but one in the hash, and the
        // sizes would differ.
        QCOMPARE(texts.size(), keys.size());
        QCOMPARE(texts.value(QStringLiteral("NvString.Sign.Leo")), QStringLiteral("සිංහ"));
        QCOMPARE(texts.value(QStringLiteral("NvString.Menu.Exit")), QStringLiteral("පිටවන්න"));
        // A key the Sinhala table leaves out is handed over with its English text.
        QCOMPARE(texts.value(QStringLiteral("NvString.Settings.Note.KpAyanamsaKeys")),
                 QStringLiteral("Legacy keys: set/KPAyanamsaya and Ayanamsaya/4..6"));

        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(changed.count(), 2); // the same language again still raises the event
    }

    // Covers too few arguments, arguments of mixed types, and an argument that is itself a
    // localized name.
    void formatOverload() {
        // The text has two placeholders and gets one argument. The result is the text untouched,
        // with {0} left as it is too, not a half-filled "Running: Ve until {1}".
        QCOMPARE(
            LocalizationService::format(QStringLiteral("NvString.Common.RunningUntil"), QStringLiteral("Ve")),
            QStringLiteral("Running: {0} until {1}"));
        // With both arguments present, a string and an int can be mixed: "Ve" fills {0} and 2031
        // fills {1}.
        QCOMPARE(LocalizationService::format(QStringLiteral("NvString.Common.RunningUntil"), "Ve", 2031),
                 QStringLiteral("Running: Ve until 2031"));
        QCOMPARE(LocalizationService::format(QStringLiteral("NvString.Yoga.Gada.Detail"), 1, 4),
                 QStringLiteral("All planets confined to two adjacent Kendras the 1 and the 4 house."));
        LocalizationService::apply(QStringLiteral("si-LK"));
        // Both the sentence and the nakshatra name follow the current language, so apply must come
        // first. Nakshatra 1 gives අස්විද, which then stands inside the Sinhala sentence.
        QCOMPARE(LocalizationService::format(QStringLiteral("NvString.Window.Vahana.SaturnNakshatraInfo"),
                                             LocalizationService::getNakshatraName(1)),
                 QString::fromUtf8("ගෝචර සෙනසුරු දැනට අස්විද නැකතේ ගමන් කරයි."));
    }

    // One table serves seven functions: `kind` picks the function in names() and `input` is its
    // argument. For the nakshatra and sign kinds the input is a number written as text.
    void names_data() {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sahama Guru") << "en"
                                     << "body"
                                     << "Guru"
                                     << "Guru";
        QTest::newRow("sahama Guru in Sinhala") << "si-LK"
                                                << "body"
                                                << "Guru"
                                                << "ගුරු";
        // The code Ju and the sahama name Guru in the row above are different inputs that meet in
        // the same Sinhala word.
        QTest::newRow("Ju is Jupiter") << "si-LK"
                                       << "body"
                                       << "Ju"
                                       << "ගුරු";
        // "su" is not the code "Su". As with other unknown input, it comes back unchanged, in its
        // own letter case.
        QTest::newRow("codes are case-sensitive") << "en"
                                                  << "body"
                                                  << "su"
                                                  << "su";
        QTest::newRow("full planet names are not codes") << "en"
                                                         << "body"
                                                         << "Sun"
                                                         << "Sun";
        QTest::newRow("Ra is Rahu in full, as the other planets") << "en"
                                                                  << "body"
                                                                  << "Ra"
                                                                  << "Rahu";
        QTest::newRow("Ke is Ketu in full in Sinhala") << "si-LK"
                                                       << "body"
                                                       << "Ke"
                                                       << "කේතු";
        // Unlike Ra, which becomes Rahu, this code has no longer form here: Ur gives Ur.
        QTest::newRow("Ur keeps its short label") << "en"
                                                  << "body"
                                                  << "Ur"
                                                  << "Ur";
        QTest::newRow("L is the lagna") << "en"
                                        << "body"
                                        << "L"
                                        << "Lagna";
        // L and La are two codes for the same point and must give the same name.
        QTest::newRow("La is the lagna") << "en"
                                         << "body"
                                         << "La"
                                         << "Lagna";
        QTest::newRow("La is the lagna in Sinhala") << "si-LK"
                                                    << "body"
                                                    << "La"
                                                    << "ලග්න";
        QTest::newRow("hyphenated sahama") << "si-LK"
                                           << "body"
                                           << "Ambu-patha"
                                           << "අම්බු-පථ";
        QTest::newRow("special point with a space") << "en"
                                                    << "body"
                                                    << "Sukshma Trisphuta"
                                                    << "Sukshma Trisphuta";
        // The space at the end stops the match with Guru, and the input is returned whole, space
        // included.
        QTest::newRow("no trimming") << "en"
                                     << "body"
                                     << "Guru "
                                     << "Guru ";
        QTest::newRow("Indu Lagna short label") << "en"
                                                << "abbr"
                                                << "Indu Lagna"
                                                << "InL";
        // Indu Lagna has a short label by its full name, as the row above shows; Bhava Lagna has
        // none, so the name itself is returned.
        QTest::newRow("Bhava Lagna has no short label by name") << "en"
                                                                << "abbr"
                                                                << "Bhava Lagna"
                                                                << "Bhava Lagna";
        QTest::newRow("HL in Sinhala") << "si-LK"
                                       << "abbr"
                                       << "HL"
                                       << "HR";
        QTest::newRow("Su short") << "si-LK"
                                  << "abbr"
                                  << "Su"
                                  << "ර";
        // Nakshatra numbers run from 1 to 28, with Abhijit last. 0 and 29, just outside at either
        // end, give "-".
        QTest::newRow("nakshatra 1") << "si-LK"
                                     << "nakshatra"
                                     << "1"
                                     << "අස්විද";
        QTest::newRow("nakshatra 28 is Abhijit") << "en"
                                                 << "nakshatra"
                                                 << "28"
                                                 << "Abhijit";
        QTest::newRow("nakshatra 0") << "en"
                                     << "nakshatra"
                                     << "0"
                                     << "-";
        QTest::newRow("nakshatra 29") << "si-LK"
                                      << "nakshatra"
                                      << "29"
                                      << "-";
        // Sign numbers count from 1, so 12 is the last valid one; 13 and -1 give "-" and not a
        // sign found by wrapping round.
        QTest::newRow("sign 12") << "en"
                                 << "sign"
                                 << "12"
                                 << "Pisces";
        QTest::newRow("sign 13") << "en"
                                 << "sign"
                                 << "13"
                                 << "-";
        QTest::newRow("sign -1") << "en"
                                 << "sign"
                                 << "-1"
                                 << "-";
        // The dasa kind takes full English names such as Sun or Rahu, where the body kind takes
        // codes such as Su or Ra.
        QTest::newRow("dasa Sun") << "en"
                                  << "dasa"
                                  << "Sun"
                                  << "Sun";
        QTest::newRow("dasa Rahu in full") << "en"
                                           << "dasa"
                                           << "Rahu"
                                           << "Rahu";
        // Here the result really is shorter, Ulka to Ulk, while the planets Sun and Rahu above
        // keep their full names.
        QTest::newRow("dasa Ulka") << "en"
                                   << "dasa"
                                   << "Ulka"
                                   << "Ulk";
        // Sign names go through the same function as planet names, and come out in full.
        QTest::newRow("dasa Aries") << "en"
                                    << "dasa"
                                    << "Aries"
                                    << "Aries";
        QTest::newRow("dasa Aries in Sinhala") << "si-LK"
                                               << "dasa"
                                               << "Aries"
                                               << "මේෂ";
        QTest::newRow("dasa Bhramari in Sinhala") << "si-LK"
                                                  << "dasa"
                                                  << "Bhramari" << QString::fromUtf8("භ්\u200dරමරී");
        // Not every body name is a dasa name: Lagna is handed back as it came.
        QTest::newRow("dasa Lagna unchanged") << "en"
                                              << "dasa"
                                              << "Lagna"
                                              << "Lagna";
        // Planet rows carry the server's English key words; they are shown by name.
        QTest::newRow("dignity Friend") << "en"
                                        << "status"
                                        << "Friend"
                                        << "Friend";
        QTest::newRow("dignity Friend in Sinhala") << "si-LK"
                                                   << "status"
                                                   << "Friend"
                                                   << "මිතුරු";
        QTest::newRow("dignity Debilitated in Sinhala") << "si-LK"
                                                        << "status"
                                                        << "Debilitated"
                                                        << "නීච";
        // A word with no entry passes through in English even while the language is Sinhala, so
        // the cell still shows what was sent.
        QTest::newRow("a dignity word the program does not know stays") << "si-LK"
                                                                        << "status"
                                                                        << "Moolatrikona"
                                                                        << "Moolatrikona";
        QTest::newRow("avastha Yuva in Sinhala") << "si-LK"
                                                 << "avastha"
                                                 << "Yuva"
                                                 << "යුව";
        QTest::newRow("avastha Marana in Sinhala") << "si-LK"
                                                   << "avastha"
                                                   << "Marana"
                                                   << "මරණ";
        // Yuva and Marana above are translated; Taruna is not taken for an avastha word and comes
        // back unchanged in Sinhala.
        QTest::newRow("a key name is no avastha word") << "si-LK"
                                                       << "avastha"
                                                       << "Taruna"
                                                       << "Taruna";
        // For a row, La keeps its short form: La in English and ලග් in Sinhala, where the body
        // kind gives Lagna and ලග්න.
        QTest::newRow("ascendant row La") << "en"
                                          << "row"
                                          << "La"
                                          << "La";
        QTest::newRow("ascendant row La in Sinhala") << "si-LK"
                                                     << "row"
                                                     << "La"
                                                     << "ලග්";
        // The row function leaves this name alone, though the abbreviation function above does
        // shorten it to InL.
        QTest::newRow("a planet row keeps its name") << "si-LK"
                                                     << "row"
                                                     << "Indu Lagna"
                                                     << "Indu Lagna";
    }
    void names() {
        QFETCH(QString, culture);
        QFETCH(QString, kind);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // The functions called below take no culture argument, so the language has to be set
        // before any of them runs.
        LocalizationService::apply(culture);
        QString actual;
        // A kind that matches none of these names falls through to DasaNames::shortName. A new
        // kind therefore needs its own branch, or its rows will test the wrong function.
        if (kind == QLatin1String("body"))
            actual = LocalizationService::getBodyName(input);
        else if (kind == QLatin1String("abbr"))
            actual = LocalizationService::getBodyAbbreviation(input);
        else if (kind == QLatin1String("nakshatra"))
            actual = LocalizationService::getNakshatraName(input.toInt());
        else if (kind == QLatin1String("sign"))
            actual = LocalizationService::getSignName(input.toInt());
        else if (kind == QLatin1String("status"))
            actual = PlanetRowNames::status(input);
        else if (kind == QLatin1String("avastha"))
            actual = PlanetRowNames::avastha(input);
        else if (kind == QLatin1String("row"))
            actual = PlanetRowNames::planet(input);
        else
            actual = DasaNames::shortName(input);
        QCOMPARE(actual, expected);
    }

    void absentNamesStayAbsent() {
        // isNull, not isEmpty, is what counts: a null name must stay null, so that an absent cell
        // does not turn into an empty one. getString, in contrast, throws on a null key.
        QVERIFY(LocalizationService::getBodyName(QString()).isNull());
        QVERIFY(DasaNames::shortName(QString()).isNull());
    }

    void aShownRowChangesOnlyItsKeyWords() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        // avastha is left unset on purpose here, so the row has one cell with no value next to
        // those with key words.
        TathKalaGridRowDto wire;
        wire.planet = QStringLiteral("La");
        wire.sign = QStringLiteral("Exalted"); // a sign cell is never read as a dignity
        wire.status = QStringLiteral("Own");
        wire.planetCode = QStringLiteral("La");
        const TathKalaGridRowDto shown = PlanetRowNames::shown(wire);
        // La turns into the short label ලග් here, the same as for the row kind in names_data.
        QCOMPARE(shown.planet, std::optional<QString>(QStringLiteral("ලග්")));
        QCOMPARE(shown.status, std::optional<QString>(QStringLiteral("ස්වක්ෂේත්‍ර")));
        // The absent cell must stay absent after the conversion, neither an empty string nor a
        // dash.
        QCOMPARE(shown.avastha, std::optional<QString>());
        QCOMPARE(shown.sign, wire.sign);
        // The same text La was set in planet and in planetCode. Only planet is translated; the
        // code must come through as sent.
        QCOMPARE(shown.planetCode, wire.planetCode);
    }

    void dates_data() {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("dateTime");
        // Month, day, minute and second have one digit each, so the expected texts show the
        // padding: 05 for the day, 03 for the month in the short date, 07:09 in the time.
        const QDateTime march(QDate(2024, 3, 5), QTime(14, 7, 9));
        QTest::newRow("English") << "en" << march << "2024 March 05"
                                 << "2024/03/05"
                                 << "2024 March 05 14:07:09";
        // Only the month name depends on the language. The short date is made of digits and is the
        // same 2024/03/05 in both.
        QTest::newRow("Sinhala writes its own month") << "si-LK" << march << "2024 මාර්\u200Dතු 05"
                                                      << "2024/03/05"
                                                      << "2024 මාර්\u200Dතු 05 14:07:09";
        // A year below 1000 separates the two forms: the long date writes 987 as it is, the short
        // one pads it to four digits, 0987.
        const QDateTime early(QDate(987, 12, 31), QTime(0, 0, 0));
        QTest::newRow("year 987") << "en" << early << "987 December 31"
                                  << "0987/12/31"
                                  << "987 December 31 00:00:00";
    }
    void dates() {
        QFETCH(QString, culture);
        QFETCH(QDateTime, moment);
        QFETCH(QString, date);
        QFETCH(QString, shortDate);
        QFETCH(QString, dateTime);
        LocalizationService::apply(culture);
        QCOMPARE(LocalizedDateFormatter::formatDate(moment), date);
        QCOMPARE(LocalizedDateFormatter::formatShortDate(moment), shortDate);
        QCOMPARE(LocalizedDateFormatter::formatDateTime(moment), dateTime);
        // The same date and time as the program's own DateTime type. Its overloads must write the
        // same three texts as those for QDateTime, so a change to one set has to be made in the
        // other.
        const DateTime own = DateTime::fromDateAndTime(moment.date(), moment.time());
        QCOMPARE(LocalizedDateFormatter::formatDate(own), date);
        QCOMPARE(LocalizedDateFormatter::formatShortDate(own), shortDate);
        QCOMPARE(LocalizedDateFormatter::formatDateTime(own), dateTime);
    }

    // Three threads read while this one switches the language 400 times. A reader may see either
    // culture at any moment, but never a third value or an empty text.
    void readersDuringASwitchSeeOnlyTheTwoCultures() {
        std::atomic<bool> stop{false};
        // Readers only count what they see. A failing QCOMPARE inside the lambda would return from
        // the lambda and not from the test, so the check is made once, on the main thread, after
        // the join.
        std::atomic<int> strange{0};
        std::atomic<int> reads{0};
        std::vector<std::thread> readers;
        for (int i = 0; i < 3; ++i)
            readers.emplace_back([&] {
                while (!stop.load()) {
                    const QString culture = LocalizationService::currentCulture();
                    if (culture != QLatin1String("en") && culture != QLatin1String("si-LK"))
                        ++strange;
                    // Tested for being empty and not for one given text, because the language may
                    // change between the call above and this one, and either culture's word for
                    // Aries is then right.
                    if (LocalizationService::getString(QStringLiteral("NvString.Sign.Aries")).isEmpty())
                        ++strange;
                    ++reads;
                }
            });
        // Even steps apply "si" and odd ones "en", so every call changes the language, and the
        // last one, step 399, leaves it at English.
        for (int i = 0; i < 400; ++i)
            LocalizationService::apply(i % 2 ? QStringLiteral("en") : QStringLiteral("si"));
        // The 400 switches may be over before the readers have run much. Waiting for 1000 reads in
        // total keeps the test from passing with hardly a read made.
        while (reads.load() < 1000)
            std::this_thread::yield();
        // The flag must be set before the joins, or the readers would loop for ever. The joins
        // must come before the function ends, because the lambdas use its local variables by
        // reference and destroying a thread that is still joinable ends the program.
        stop = true;
        for (auto& reader : readers)
            reader.join();
        QCOMPARE(strange.load(), 0);
    }
};

NV_TEST_CLASS(LocalizationServiceTest)
#include "LocalizationServiceTest.moc"
