/*
 * Looks up display texts by key in one of two language tables and holds the process-wide choice
 * between them. That choice is a single flag: apply writes it, and lookups given no culture read
 * it at the moment of the call. Names of bodies, signs and nakshatras are first mapped to a key
 * through tables built on first use, then go through getString like other texts. After a switch,
 * apply hands out the new texts and signals listeners; a string fetched earlier stays in the old
 * language until it is asked for again.
 */
#include "Services/Localization/LocalizationService.h"

#include "Core/Text/CompositeFormat.h"
#include "Services/Localization/LocalizationTables.h"

#include <QLatin1StringView>

#include <array>
#include <atomic>
#include <stdexcept>

namespace nv {

namespace {

// The applied culture is one flag replaced in a single step, so a reader on any thread sees either
// the old or the new culture, never a mixture.
std::atomic<bool> g_sinhala{false};

QString english() {
    return QStringLiteral("en");
}

QString sinhala() {
    return QStringLiteral("si-LK");
}

// Only these two spellings count as Sinhala, whatever their letter case; a name such as "si_LK"
// does not match and ends up as English in resolveCulture.
bool isSinhala(QStringView name) {
    return name.compare(QLatin1StringView("si-LK"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1StringView("si"), Qt::CaseInsensitive) == 0;
}

// Full name and short label keys of the body names and codes; built once.
struct BodyKeys {
    QHash<QString, QString> names;
    QHash<QString, QString> abbreviations;

    // Fills both maps with keys, not texts, so the maps stay valid when the language changes.
    // Every special point, saham and code gets a full name, but only the codes table adds short
    // labels.
    BodyKeys() {
        static const char* const specialPoints[] = {"Bhava Lagna",  "Hora Lagna",  "Gati Lagna",
                                                    "Vigati Lagna", "Prana Pada",  "Varnada Lagna",
                                                    "Sree Lagna",   "Indu Lagna",  "Gulika",
                                                    "Mandi",        "Kodanda",     "Yamaghantaka",
                                                    "Ardhaprahara", "Mrityu",      "Pari",
                                                    "Kaala",        "Dhuma",       "Vyatipata",
                                                    "Paridhi",      "Fortuna",     "Indrachapa",
                                                    "Upaketu",      "Prana Sputa", "Deha Sputa",
                                                    "Mrityu Sputa", "Trisphuta",   "Sukshma Trisphuta",
                                                    "Chatus Sputa", "Pancha Sputa"};
        // The key is the name without its spaces: "Bhava Lagna" gives NvString.Body.BhavaLagna.
        // Renaming an entry therefore also changes the key it asks for.
        for (const char* name : specialPoints)
            names.insert(QString::fromLatin1(name), QStringLiteral("NvString.Body.") +
                                                        QString::fromLatin1(name).remove(QLatin1Char(' ')));

        static const char* const sahamas[] = {
            "Punya",         "Guru",      "Vidya",       "Jnana",    "Yasha",     "Tra",      "Mahatma",
            "Asha",          "Samartha",  "Bhratri",     "Gaurava",  "Raja",      "Pitru",    "Matru",
            "Suta",          "Jeeva",     "Ambu",        "Karma",    "Roga",      "Manmatha", "Kali",
            "Shama",         "Shastra",   "Bandhu",      "Bandhaka", "Paradesha", "Dhana",    "Anyastri",
            "Anyakarma",     "Vanik",     "Karyasiddhi", "Vivaha",   "Prasava",   "Santapa",  "Sraddha",
            "Preeti",        "Jadya",     "Vyapara",     "Paniya",   "Shatru",    "Shaurya",  "Upaya",
            "Daya",          "Guruta",    "Ambu-patha",  "Bandhana", "Hitu",      "Labha",    "Bija Sputa",
            "Kshetra Sputa", "Apa Mrityu"};
        for (const char* name : sahamas) {
            // "Ambu-patha" gives AmbuPatha, "Apa Mrityu" ApaMrityu.
            QString key = QStringLiteral("NvString.Body.Sahama.");
            // Set after a hyphen so that the next letter is raised. A space needs no such help,
            // because the word after it already starts with a capital in this list.
            bool capital = false;
            for (QChar c : QString::fromLatin1(name)) {
                if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
                    // Both separators are dropped from the key, but only the hyphen raises what
                    // follows: "Ambu-patha" loses the "-" and its "p" becomes "P".
                    capital = c == QLatin1Char('-');
                    continue;
                }
                key += capital ? c.toUpper() : c;
                capital = false;
            }
            names.insert(QString::fromLatin1(name), key);
        }

        struct Code {
            const char* input;
            const char* name;
            const char* abbreviation;
        };
        // Inputs are matched exactly, including letter case. Several inputs may share keys, as "L"
        // and "La" do. Uranus, Neptune and Pluto use their abbreviation key as the full name too,
        // so both lookups give the same text for them.
        static const Code codes[] = {
            {"Su", "PlanetFull.Sun", "PlanetAbbr.Sun"},
            {"Mo", "PlanetFull.Moon", "PlanetAbbr.Moon"},
            {"Ma", "PlanetFull.Mars", "PlanetAbbr.Mars"},
            {"Me", "PlanetFull.Mercury", "PlanetAbbr.Mercury"},
            {"Ju", "PlanetFull.Jupiter", "PlanetAbbr.Jupiter"},
            {"Ve", "PlanetFull.Venus", "PlanetAbbr.Venus"},
            {"Sa", "PlanetFull.Saturn", "PlanetAbbr.Saturn"},
            {"Ra", "PlanetFull.Rahu", "PlanetAbbr.Rahu"},
            {"Ke", "PlanetFull.Ketu", "PlanetAbbr.Ketu"},
            {"Ur", "PlanetAbbr.Uranus", "PlanetAbbr.Uranus"},
            {"Ne", "PlanetAbbr.Neptune", "PlanetAbbr.Neptune"},
            {"Pl", "PlanetAbbr.Pluto", "PlanetAbbr.Pluto"},
            {"Fo", "Body.Fortuna", "PlanetAbbr.Fortuna"},
            {"L", "Main.Reference.Lagna", "PlanetAbbr.Lagna"},
            {"La", "Main.Reference.Lagna", "PlanetAbbr.Lagna"},
            {"BV", "Body.BhavaLagna", "BodyAbbr.BhavaLagna"},
            {"HL", "Body.HoraLagna", "BodyAbbr.HoraLagna"},
            {"GL", "Body.GatiLagna", "BodyAbbr.GatiLagna"},
            {"VL", "Body.VigatiLagna", "BodyAbbr.VigatiLagna"},
            {"PP", "Body.PranaPada", "BodyAbbr.PranaPada"},
            {"Prana Pada", "Body.PranaPada", "BodyAbbr.PranaPada"},
            {"VnL", "Body.VarnadaLagna", "BodyAbbr.VarnadaLagna"},
            {"Varnada Lagna", "Body.VarnadaLagna", "BodyAbbr.VarnadaLagna"},
            {"SrL", "Body.SreeLagna", "BodyAbbr.SreeLagna"},
            {"Sree Lagna", "Body.SreeLagna", "BodyAbbr.SreeLagna"},
            {"InL", "Body.InduLagna", "BodyAbbr.InduLagna"},
            {"Indu Lagna", "Body.InduLagna", "BodyAbbr.InduLagna"},
            {"Gk", "Body.Gulika", "BodyAbbr.Gulika"},
            {"Md", "Body.Mandi", "BodyAbbr.Mandi"},
            {"Kd", "Body.Kodanda", "BodyAbbr.Kodanda"},
            {"Ym", "Body.Yamaghantaka", "BodyAbbr.Yamaghantaka"},
            {"Ar", "Body.Ardhaprahara", "BodyAbbr.Ardhaprahara"},
            {"Mt", "Body.Mrityu", "BodyAbbr.Mrityu"},
            {"Pr", "Body.Pari", "BodyAbbr.Pari"},
            {"Kl", "Body.Kaala", "BodyAbbr.Kaala"},
        };
        const QString prefix = QStringLiteral("NvString.");
        for (const Code& code : codes) {
            // Four inputs here are full names already inserted from the special points, such as
            // "Prana Pada". They write the same name key again, and are listed so that they get a
            // short label as well.
            names.insert(QString::fromLatin1(code.input), prefix + QString::fromLatin1(code.name));
            abbreviations.insert(QString::fromLatin1(code.input),
                                 prefix + QString::fromLatin1(code.abbreviation));
        }
    }
};

const BodyKeys& bodyKeys() {
    // A function-local static is initialized once even when several threads arrive together. The
    // maps are never changed afterwards, so reading them needs no lock.
    static const BodyKeys keys;
    return keys;
}

// Two different fallbacks meet here: a name missing from the map comes back as it was given, while
// a name whose key has no text in either table comes back as that key, through getString.
QString nameByKey(const QHash<QString, QString>& keys, const QString& name) {
    const auto it = keys.constFind(name);
    return it == keys.constEnd() ? name : LocalizationService::getString(*it);
}

// Joins one prefix to each name and keeps the order of the list, which the callers below rely on
// when they index by number.
QStringList prefixed(const char* prefix, std::initializer_list<const char*> names) {
    QStringList keys;
    for (const char* name : names)
        keys << QString::fromLatin1(prefix) + QString::fromLatin1(name);
    return keys;
}

} // namespace

QString LocalizationService::currentCulture() {
    return g_sinhala.load() ? sinhala() : english();
}

QLocale LocalizationService::currentLocale() {
    return g_sinhala.load() ? QLocale(QLocale::Sinhala, QLocale::SriLanka) : QLocale(QLocale::English);
}

LocalizationEvents& LocalizationService::events() {
    // Created on the first call and kept for the rest of the process, so callers may connect to
    // the reference without owning the object.
    static LocalizationEvents events;
    return events;
}

// No language at all gives English, as does any unknown name. The result is one of two exact
// spellings, so callers can compare it with == and need not ignore case.
QString LocalizationService::resolveCulture(const std::optional<QString>& language) {
    return language && isSinhala(*language) ? sinhala() : english();
}

// The returned reference points into a static table, so it stays valid until the program ends. The
// short form "si" is not accepted here and gives English; pass the result of resolveCulture when
// the name comes from outside.
const QHash<QString, QString>& LocalizationService::getTranslations(const QString& cultureName) {
    return cultureName.compare(sinhala(), Qt::CaseInsensitive) == 0 ? LocalizationTables::sinhala().texts
                                                                    : LocalizationTables::english().texts;
}

QString LocalizationService::getString(const QString& key, const std::optional<QString>& culture) {
    // Only a null key is refused. An empty but non-null key goes through the normal lookup like
    // any other.
    if (key.isNull())
        throw std::invalid_argument("A text was asked for without a key");
    // A culture passed in decides for this call alone and leaves the applied one untouched. An
    // unknown one, such as "fr", resolves to English even while Sinhala is applied.
    if (culture ? resolveCulture(culture) == sinhala() : g_sinhala.load()) {
        const auto& texts = LocalizationTables::sinhala().texts;
        if (const auto it = texts.constFind(key); it != texts.constEnd())
            return *it;
    }
    // Reached for English and for keys the Sinhala table lacks. Returning the key as the last
    // resort makes a missing text visible on screen instead of leaving a blank.
    const auto& englishTexts = LocalizationTables::english().texts;
    const auto it = englishTexts.constFind(key);
    return it == englishTexts.constEnd() ? key : *it;
}

QString LocalizationService::formatList(const QString& key, const QVariantList& arguments) {
    // The lookup stands outside the try, so its exception for a null key reaches the caller; only
    // failures of the formatting are absorbed.
    const QString text = getString(key);
    try {
        return CompositeFormat::format(text, arguments, currentLocale());
    } catch (const std::exception&) {
        return text;
    }
}

// Runs in a fixed order: flag, setter, default locale, signal. An unknown or absent language
// applies English, and applying the current language again still repeats every step.
void LocalizationService::apply(const std::optional<QString>& language, const Setter& setter) {
    // Must come first, since currentCulture and currentLocale below read this flag, as does any
    // getString call made inside the setter.
    g_sinhala.store(resolveCulture(language) == sinhala());
    if (setter) {
        const auto& englishTable = LocalizationTables::english();
        const auto& own = getTranslations(currentCulture());
        // The English table supplies the list of keys and their order. A key missing from the
        // Sinhala table is handed over with its English text, and a key found only in the Sinhala
        // table is not handed over.
        for (const QString& key : englishTable.keys) {
            const auto it = own.constFind(key);
            setter(key, it != own.constEnd() ? *it : englishTable.texts.value(key));
        }
    }
    // Qt's own number and date widgets follow the language too.
    QLocale::setDefault(currentLocale());
    // Raised last, so directly connected slots already see the new culture, the setter's work and
    // the new default locale.
    emit events().languageChanged();
}

QString LocalizationService::getBodyName(const QString& name) {
    return nameByKey(bodyKeys().names, name);
}

// Covers fewer inputs than getBodyName: "Dhuma" has a full name but no short label, so it comes
// back unchanged here.
QString LocalizationService::getBodyAbbreviation(const QString& name) {
    return nameByKey(bodyKeys().abbreviations, name);
}

QString LocalizationService::getNakshatraName(int number, const std::optional<QString>& culture) {
    // Position is meaning: number n uses entry n - 1, so 1 gives Ashwini and 28 gives keys[27],
    // Abhijit. Inserting or reordering entries would rename the numbers after them.
    static const QStringList keys = prefixed("NvString.Nakshatra.", {"Ashwini",
                                                                     "Bharani",
                                                                     "Krittika",
                                                                     "Rohini",
                                                                     "Mrigashira",
                                                                     "Ardra",
                                                                     "Punarvasu",
                                                                     "Pushya",
                                                                     "Ashlesha",
                                                                     "Magha",
                                                                     "PurvaPhalguni",
                                                                     "UttaraPhalguni",
                                                                     "Hasta",
                                                                     "Chitra",
                                                                     "Swati",
                                                                     "Vishakha",
                                                                     "Anuradha",
                                                                     "Jyeshtha",
                                                                     "Mula",
                                                                     "PurvaAshadha",
                                                                     "UttaraAshadha",
                                                                     "Shravana",
                                                                     "Dhanishta",
                                                                     "Shatabhisha",
                                                                     "PurvaBhadrapada",
                                                                     "UttaraBhadrapada",
                                                                     "Revati",
                                                                     "Abhijit"});
    // The range check comes before the index, so zero and negative numbers never reach the list.
    // Its upper bound follows the list's length.
    return number >= 1 && number <= keys.size() ? getString(keys[number - 1], culture) : QStringLiteral("-");
}

QString LocalizationService::getSignName(int number, const std::optional<QString>& culture) {
    // The endings are the same sign names that DasaNames appends to this prefix, so both routes
    // reach the same texts.
    static const QStringList keys =
        prefixed("NvString.Sign.", {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio",
                                    "Sagittarius", "Capricorn", "Aquarius", "Pisces"});
    return number >= 1 && number <= keys.size() ? getString(keys[number - 1], culture) : QStringLiteral("-");
}

} // namespace nv
