/*
 * Supplies the option lists behind the horoscope settings and converts between list rows, stored
 * codes and display texts. A catalogue holds localization keys and legacy English labels side by
 * side, matched by position, so the order of rows is part of its meaning. The fixed lists are
 * built on first use and returned by reference, while display texts are looked up on each call and
 * follow the current language. For the yogini dasa and the divisional charts the stored code
 * differs from the row, and separate tables or functions translate between them.
 */
#include "Services/Settings/HoroscopeSettingsOptions.h"

#include "Core/Text/NumberFormat.h"
#include "Models/Settings/PrintDefaults.h"
#include "Services/Localization/LocalizationService.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace nv {

namespace {

// One row: the ending of its key under the area, and its legacy English label.
using Row = std::pair<const char*, const char*>;

// Builds both lists in one pass, so they have equal length, as getLocalizedLabels demands. A key
// is prefix, area, dot and ending: area "Mandi" with the row "Kerala" gives
// "NvString.Option.Mandi.Kerala".
OptionCatalogue catalogue(const char* area, std::initializer_list<Row> rows) {
    OptionCatalogue c;
    const QString prefix = QStringLiteral("NvString.Option.") + QLatin1String(area) + u'.';
    for (const Row& row : rows) {
        c.keys.append(prefix + QLatin1String(row.first));
        // Labels are read as UTF-8 because some hold characters beyond Latin-1, such as the arrows
        // of the KP aspect rules; the keys are plain ASCII.
        c.labels.append(QString::fromUtf8(row.second));
    }
    return c;
}

} // namespace

// Row numbers matter here: getAyanamsaName treats 7, "Custom", as the custom method, and row 1,
// "ChitraPakshaLahiri", is both the fallback name and the base that a custom offset is written
// against. Inserting a row before either would shift them.
const OptionCatalogue& HoroscopeSettingsOptions::ayanamsaMethod() {
    static const OptionCatalogue c =
        catalogue("Ayanamsa", {
                                  {"FaganBradley", "Fagan / Bradley"},
                                  {"ChitraPakshaLahiri", "Chitra Paksha / Lahiri"},
                                  {"Krishnamurti", "Krishnamurti"},
                                  {"Raman", "Raman"},
                                  {"DevaDatta", "Deva Datta"},
                                  {"Ushashashi", "Ushashashi"},
                                  {"SayanTropical", "Sayan (Tropical)"},
                                  {"Custom", "Custom ayanamsa"},
                                  {"Khullar", "Khullar"},
                                  {"PushyaPaksha", "Pushya Paksha"},
                              });
    return c;
}

// The order agrees with getAyanamsaName, which prints a plus for sign 0 and a minus for any other
// value.
const OptionCatalogue& HoroscopeSettingsOptions::ayanamsaOffsetSign() {
    static const OptionCatalogue c =
        catalogue("AyanamsaOffset", {
                                        {"GreaterThanLahiri", "Greater than Lahiri"},
                                        {"LessThanLahiri", "Less than Lahiri"},
                                    });
    return c;
}

// The seventeen rows, 0 to 16, are not the stored codes. The two yogini conversion functions below
// carry these row numbers as literals, so a row added, removed or moved here has to be followed in
// both.
const OptionCatalogue& HoroscopeSettingsOptions::yoginiDasaGraha() {
    static const OptionCatalogue c =
        catalogue("YoginiGraha", {
                                     {"JanmaTaraMoon", "Janma Tara - Moon"},
                                     {"SampathTaraMars", "Sampath Tara - Mars"},
                                     {"VipathTaraMercury", "Vipath Tara - Mercury"},
                                     {"KshemaTaraJupiter", "Kshema Tara - Jupiter"},
                                     {"PratyariTaraVenus", "Pratyari Tara - Venus"},
                                     {"Lagna", "Lagna"},
                                     {"Mars", "Mars"},
                                     {"Mercury", "Mercury"},
                                     {"Jupiter", "Jupiter"},
                                     {"Venus", "Venus"},
                                     {"Saturn", "Saturn"},
                                     {"Rahu", "Rahu"},
                                     {"Ketu", "Ketu"},
                                     {"Uranus", "Uranus"},
                                     {"Neptune", "Neptune"},
                                     {"Pluto", "Pluto"},
                                     {"PranaPada", "Prana Pada"},
                                 });
    return c;
}

// The only catalogue here without keys, since its labels are plain numbers. getLabel copes by
// returning the label itself; getLocalizedLabels would throw, as 0 keys do not match 2 labels.
const OptionCatalogue& HoroscopeSettingsOptions::dasaYearLength() {
    static const OptionCatalogue c{{}, {QStringLiteral("360"), QStringLiteral("365.2425")}};
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::dhivamanaMethod() {
    static const OptionCatalogue c =
        catalogue("Dhivamana", {
                                   {"WithDayNight", "With day and night duration"},
                                   {"WithoutDayNight", "Without day and night duration"},
                               });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::specialAvasthaMethod() {
    static const OptionCatalogue c =
        catalogue("SpecialAvastha", {
                                        {"NavamsaCount", "Use traversed Navamsa count (Indian method)"},
                                        {"DegreeCount", "Use traversed degree count"},
                                    });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::grahaDrushtiMethod() {
    static const OptionCatalogue c = catalogue("Drushti", {
                                                              {"DegreeDistance", "By degree distance"},
                                                              {"RashiSign", "By rashi/sign"},
                                                          });
    return c;
}

// The first row has the same ending and English label as in the drushti list, but the area makes
// its key a different one, so the two can be translated separately.
const OptionCatalogue& HoroscopeSettingsOptions::grahaYogaMethod() {
    static const OptionCatalogue c = catalogue("GrahaYoga", {
                                                                {"DegreeDistance", "By degree distance"},
                                                                {"SameRashi", "Same rashi/sign"},
                                                            });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::rahuKetuMode() {
    static const OptionCatalogue c = catalogue("RahuKetu", {
                                                               {"Mean", "Mean Rahu/Ketu"},
                                                               {"True", "True Rahu/Ketu"},
                                                           });
    return c;
}

// The ending "True" is also used for Rahu and Ketu; only the area part keeps the two keys apart.
const OptionCatalogue& HoroscopeSettingsOptions::planetPositionMode() {
    static const OptionCatalogue c =
        catalogue("PlanetPosition", {
                                        {"True", "True planet positions"},
                                        {"Apparent", "Apparent planet positions"},
                                    });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::arudhaLordType() {
    static const OptionCatalogue c =
        catalogue("ArudhaLord", {
                                    {"MarsSaturn", "Scorpio: Mars, Aquarius: Saturn"},
                                    {"StrongerLord", "Use stronger lord for Scorpio and Aquarius"},
                                    {"KetuRahu", "Scorpio: Ketu, Aquarius: Rahu"},
                                });
    return c;
}

// The order of the rows is what an index passed to getLabel refers to, so a further rule belongs
// at the end if existing indexes are to keep their text.
const OptionCatalogue& HoroscopeSettingsOptions::kpSignificatorAspectRule() {
    static const OptionCatalogue c =
        catalogue("KpAspect", {
                                  {"Vb6", "Legacy (VB6): planet's KP house vs house sign"},
                                  {"SignToSign", "Sign to sign: planet's sign \u2192 sign on the cusp"},
                                  {"HouseToHouse", "House to house: planet's KP house \u2192 house"},
                              });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::mandiMethod() {
    static const OptionCatalogue c = catalogue("Mandi", {
                                                            {"Middle", "Middle of Saturn's part (VB6)"},
                                                            {"Kerala", "Kerala ghati table (Prasna Marga)"},
                                                        });
    return c;
}

// "Middle" is an ending of the Mandi list too, with another label; the full keys differ by their
// area.
const OptionCatalogue& HoroscopeSettingsOptions::kalaUpagrahaTiming() {
    static const OptionCatalogue c = catalogue("KalaUpagraha", {
                                                                   {"Middle", "Middle of the part (VB6)"},
                                                                   {"Start", "Start of the part"},
                                                               });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::arudhaExceptionMode() {
    static const OptionCatalogue c =
        catalogue("ArudhaException", {
                                         {"SameWay", "Always calculate Arudha pada in the same way"},
                                         {"CountTen", "When Arudha is 1st or 7th, count 10"},
                                     });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::chartStyle() {
    static const OptionCatalogue c = catalogue("ChartStyle", {
                                                                 {"SunIrregular", "Sun (Irregular)"},
                                                                 {"SunRegular", "Sun (Regular)"},
                                                                 {"Guru", "Guru chart"},
                                                                 {"Bringu", "Bringu chart"},
                                                             });
    return c;
}

// Four rows from two choices: rows 0 and 1 take the Sun's upper limb, rows 2 and 3 its center, and
// within each pair the apparent rise comes before the true one.
const OptionCatalogue& HoroscopeSettingsOptions::sunriseDefinition() {
    static const OptionCatalogue c =
        catalogue("Sunrise", {
                                 {"UpperLimbApparent", "Sun's upper limb appears on the eastern horizon"},
                                 {"UpperLimbTrue", "Sun's upper limb truly rises on the eastern horizon"},
                                 {"CenterApparent", "Sun's center appears on the eastern horizon"},
                                 {"CenterTrue", "Sun's center truly rises on the eastern horizon"},
                             });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::bhavaSystem() {
    static const OptionCatalogue c =
        catalogue("Bhava", {
                               {"Placidus", "Placidus"},
                               {"Koch", "Koch"},
                               {"Porphyrius", "Porphyrius (Sripathi)"},
                               {"Regiomontanus", "Regiomontanus"},
                               {"Campanus", "Campanus"},
                               {"Equal", "Equal"},
                               {"VehlowEqual", "Vehlow equal"},
                               {"AxialRotation", "Axial rotation system"},
                               {"AzimuthalHorizontal", "Azimuthal or horizontal system"},
                               {"PolichPage", "Polich/Page"},
                               {"Alcabitus", "Alcabitus"},
                               {"Gauquelin", "Gauquelin sectors"},
                               {"Morinus", "Morinus"},
                           });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::printFooterMode() {
    static const OptionCatalogue c =
        catalogue("PrintFooter", {
                                     {"KpChartPlanetPositions", "KP chart and planet positions"},
                                     {"NameAddress", "Name and address"},
                                     {"SelectedPicture", "Selected picture"},
                                 });
    return c;
}

const OptionCatalogue& HoroscopeSettingsOptions::dasaPrintMethod() {
    static const OptionCatalogue c =
        catalogue("DasaPrint", {
                                   {"FromBirth", "Major Dasas from today onward"},
                                   {"FromFirstMajor", "Dasa periods from the first major Dasa"},
                               });
    return c;
}

// The slots are kept in PrintDefaults and only passed on here, so a change to them is made there.
const QList<PrintPlanetSlot>& HoroscopeSettingsOptions::printPlanetSlots() {
    return PrintDefaults::planetSlots();
}

namespace {

// Rows of the divisional print chart list: key ending, stored value, legacy label.
struct DivisionalRow {
    // Only the ending; divisionalChartKeys puts "NvString.Option.Divisional." before it.
    const char* key;
    // Not the row number. Both agree for rows 0 to 4, but row 5 holds 100, so from Hora on the
    // value is one less than the row: Hora is row 6 with value 5, Navanavamsa row 23 with value
    // 22.
    int legacyValue;
    // Read as Latin-1, unlike the catalogue labels, so text added here has to stay within that
    // set.
    const char* label;
};

// The keys and the chart options are both made from this table in this order, which keeps them
// matched by row. The value 100 marks the general Parivritti entry, which
// divisionalPrintSelectionOptions replaces with the single Parivritti charts.
constexpr DivisionalRow divisionalRows[] = {
    {"Rashi", 0, "Rashi"},
    {"Navamsa", 1, "Navamsa (D-9)"},
    {"Bhava", 2, "Bhava"},
    {"TathKala", 3, "Tath Kala"},
    {"Gochara", 4, "Gochara"},
    {"ParivrittiChart", 100, "Parivritti chart"},
    {"Hora", 5, "Hora (D-2)"},
    {"Drekkana", 6, "Drekkana (D-3)"},
    {"Chaturthamsa", 7, "Chaturthamsa (D-4)"},
    {"Shashthamsa", 8, "Shashthamsa (D-6)"},
    {"Saptamsa", 9, "Saptamsa (D-7)"},
    {"Ashtamsa", 10, "Ashtamsa (D-8)"},
    {"Dasamsa", 11, "Dasamsa (D-10)"},
    {"Rudramsa", 12, "Rudramsa (D-11)"},
    {"Dwadasamsa", 13, "Dwadasamsa (D-12)"},
    {"Shodasamsa", 14, "Shodasamsa (D-16)"},
    {"Vimsamsa", 15, "Vimsamsa (D-20)"},
    {"Siddhamsa", 16, "Siddhamsa (D-24)"},
    {"Nakshatramsa", 17, "Nakshatramsa (D-27)"},
    {"Trimsamsa", 18, "Trimsamsa (D-30)"},
    {"Khavedamsa", 19, "Khavedamsa (D-40)"},
    {"Akshavedamsa", 20, "Akshavedamsa (D-45)"},
    {"Shastyamsa", 21, "Shastyamsa (D-60)"},
    {"Navanavamsa", 22, "Navanavamsa (D-81)"},
};

constexpr int parivrittiCount = 11; // D-2 to D-12

} // namespace

// Row i names the chart in row i of divisionalPrintChartOptions; code that skips a chart has to
// skip its key as well.
const QStringList& HoroscopeSettingsOptions::divisionalChartKeys() {
    static const QStringList keys = [] {
        QStringList list;
        for (const DivisionalRow& row : divisionalRows)
            list.append(QStringLiteral("NvString.Option.Divisional.") + QLatin1String(row.key));
        return list;
    }();
    return keys;
}

const QList<DivisionalPrintChartOption>& HoroscopeSettingsOptions::divisionalPrintChartOptions() {
    static const QList<DivisionalPrintChartOption> options = [] {
        QList<DivisionalPrintChartOption> list;
        for (const DivisionalRow& row : divisionalRows)
            list.append({row.legacyValue, QLatin1String(row.label)});
        return list;
    }();
    return options;
}

// The list starts at D-2, so the number in the key is the index plus 2: index 0 gives
// "ParivrittiD2" and index 10, the last, "ParivrittiD12".
const QStringList& HoroscopeSettingsOptions::parivrittiKeys() {
    static const QStringList keys = [] {
        QStringList list;
        for (int i = 0; i < parivrittiCount; ++i)
            list.append(QStringLiteral("NvString.Option.Divisional.ParivrittiD%1").arg(i + 2));
        return list;
    }();
    return keys;
}

// The stored index counts from 0 while the label shows the division, so index 3 reads "Parivritti
// D-5". The same count as in parivrittiKeys keeps both lists in step.
const QList<DivisionalParivrittiOption>& HoroscopeSettingsOptions::divisionalParivrittiOptions() {
    static const QList<DivisionalParivrittiOption> options = [] {
        QList<DivisionalParivrittiOption> list;
        for (int i = 0; i < parivrittiCount; ++i)
            list.append({i, QStringLiteral("Parivritti D-%1").arg(i + 2)});
        return list;
    }();
    return options;
}

// Passed on from PrintDefaults, which keeps the values, as with the planet slots.
const QList<int>& HoroscopeSettingsOptions::defaultDivisionalPrintSlotValues() {
    return PrintDefaults::divisionalSlotValues();
}

// The labels serve only as a check on the number of keys; the returned texts come from the keys
// alone. A mismatch throws before any text is looked up, so a list edited on one side only cannot
// show up with shifted rows.
QStringList HoroscopeSettingsOptions::getLocalizedLabels(const QStringList& keys, const QStringList& labels) {
    if (keys.size() != labels.size())
        throw std::logic_error("Localization keys must match the legacy option labels they describe.");
    QStringList texts;
    texts.reserve(keys.size());
    for (const QString& key : keys)
        texts.append(LocalizationService::getString(key));
    return texts;
}

QStringList HoroscopeSettingsOptions::getLocalizedLabels(const OptionCatalogue& catalogue) {
    return getLocalizedLabels(catalogue.keys, catalogue.labels);
}

// Picks the row first and the text second. An index outside the labels, negative ones included, is
// replaced by the fallback; for the ayanamsa list with fallback 1, an index of 42 yields row 1.
// The row's key is preferred, and its plain label is used when the list has no key for that row.
QString HoroscopeSettingsOptions::getLabel(const QStringList& keys, const QStringList& labels, int index,
                                           int fallbackIndex) {
    // Measured against the labels, not the keys, so that a list without keys still accepts its own
    // rows.
    const int row = index >= 0 && index < labels.size() ? index : fallbackIndex;
    if (row >= 0 && row < keys.size())
        return LocalizationService::getString(keys[row]);
    if (row >= 0 && row < labels.size())
        return labels[row];
    // Reached only when the index and the fallback both miss, for instance with an empty list.
    throw std::out_of_range("The fallback row of an option list does not exist.");
}

QString HoroscopeSettingsOptions::getLabel(const OptionCatalogue& catalogue, int index, int fallbackIndex) {
    return getLabel(catalogue.keys, catalogue.labels, index, fallbackIndex);
}

// An unknown method is shown under the name of row 1, Chitra Paksha / Lahiri, instead of failing.
QString HoroscopeSettingsOptions::getStandardAyanamsaName(int method) {
    return getLabel(ayanamsaMethod(), method, 1);
}

// The sign and the three offset parts count only for the custom method; every other method returns
// its plain name and ignores them.
QString HoroscopeSettingsOptions::getAyanamsaName(int method, int sign, double degrees, double minutes,
                                                  double seconds) {
    constexpr int customMethod = 7;
    if (method != customMethod)
        return getStandardAyanamsaName(method);
    // The C locale keeps the digits of the offset the same in every language; only the two names
    // around it are translated.
    const QLocale invariant = QLocale::c();
    // With the legacy English names, sign 0 and an offset of 23, 51 and 10 give "Custom ayanamsa
    // (Chitra Paksha / Lahiri +23°51′10″)". A sign other than 0 puts the minus character U+2212
    // there, not a hyphen.
    return getStandardAyanamsaName(customMethod) + QStringLiteral(" (") + getStandardAyanamsaName(1) + u' ' +
           (sign == 0 ? u'+' : QChar(0x2212)) + NumberFormat::format(degrees, u"0", invariant) +
           QChar(0x00B0) + NumberFormat::format(minutes, u"00", invariant) + QChar(0x2032) +
           NumberFormat::format(seconds, u"00", invariant) + QChar(0x2033) + u')';
}

// Stored code to list row. Several codes can lead to one row: -4 and 13 both give row 4, and -5
// and 1 both give row 5.
int HoroscopeSettingsOptions::getYoginiDasaGrahaSelectionIndex(int storedValue) {
    // A negative code names row -code; one beyond the list (or INT_MIN, which cannot be negated) would
    // name no row, so it shows row 0 like every other unknown code.
    if (storedValue < 0 && storedValue > -yoginiDasaGraha().labels.size())
        return -storedValue;
    if (storedValue == 1)
        return 5;
    // Ten codes in a row map to Mars to Pluto, rows 6 to 15, by adding 3: code 7 becomes row 10,
    // Saturn.
    if (storedValue >= 3 && storedValue <= 12)
        return storedValue + 3;
    if (storedValue == 13)
        return 4;
    if (storedValue == 18)
        return 16;
    // Code 2, which the opposite function writes for row 0, arrives here together with all unknown
    // codes.
    return 0;
}

// List row to stored code, the inverse for each of the seventeen rows: row 2 gives -2, which reads
// back as row 2. The other direction need not restore the code: -4 is shown as row 4 and would be
// stored as 13.
int HoroscopeSettingsOptions::getYoginiDasaGrahaLegacyValue(int row) {
    if (row >= 1 && row <= 3)
        return -row;
    if (row == 4)
        return 13;
    if (row == 5)
        return 1;
    // Undoes the added 3 of the reading side: row 15, Pluto, becomes code 12.
    if (row >= 6 && row <= 15)
        return row - 3;
    if (row == 16)
        return 18;
    // Row 0 and any row outside the list are stored as 2, which reads back as row 0.
    return 2;
}

// Joins both chart families into one list of 34 entries: 23 divisional charts, then 11 Parivritti
// charts. It is built anew on each call because it holds translated texts. The prefix of the
// identifier keeps the two number ranges apart: "legacy:5" is Hora, while "pariv:5" is Parivritti
// D-7.
QList<DivisionalPrintSelectionOption> HoroscopeSettingsOptions::divisionalPrintSelectionOptions() {
    QList<DivisionalPrintSelectionOption> options;
    const QList<DivisionalPrintChartOption>& charts = divisionalPrintChartOptions();
    const QStringList& chartKeys = divisionalChartKeys();
    for (qsizetype i = 0; i < charts.size(); ++i) {
        // The general Parivritti entry is left out, as its charts are added one by one below. The
        // index still moves on, so each later chart keeps its own key.
        if (charts[i].legacyValue == 100)
            continue;
        // The identifier carries the stored value and the text comes from the row: for Hora that
        // is value 5 with the key of row 6.
        options.append({QStringLiteral("legacy:%1").arg(charts[i].legacyValue),
                        LocalizationService::getString(chartKeys[i])});
    }
    const QList<DivisionalParivrittiOption>& parivritti = divisionalParivrittiOptions();
    for (qsizetype i = 0; i < parivritti.size(); ++i)
        options.append({QStringLiteral("pariv:%1").arg(parivritti[i].index),
                        LocalizationService::getString(parivrittiKeys()[i])});
    return options;
}

} // namespace nv
