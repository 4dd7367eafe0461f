/*
 * Produces the names and sentences of an answer in the language of the request being served. A
 * Scope sets a per-thread flag from the header, and the other methods read that flag, directly or
 * through culture(), so a Scope must be alive on the thread before text is asked for. The calendar
 * methods turn a number into an index, then a key, and look that key up through text().
 */
#include "ServerLanguage.h"

#include "Zodiac.h"

#include "Services/Localization/LocalizationService.h"

#include <algorithm>
#include <array>

namespace nv::devserver {

namespace {

// Each request is answered whole on one thread of the server's pool, so its language lives there.
thread_local bool t_sinhala = false;

QString keyed(const char* prefix, const char* name) {
    return QString::fromLatin1(prefix) + QString::fromLatin1(name);
}

// Clamps rather than fails: an index below zero gives the first name and one past the end gives
// the last, so yoga 0 reads as Vishkumbha and month 13 as December.
template <std::size_t N>
QString fromTable(const char* prefix, const std::array<const char*, N>& names, int index) {
    return ServerLanguage::text(
        keyed(prefix, names[static_cast<std::size_t>(std::clamp<int>(index, 0, N - 1))]));
}

} // namespace

// The earlier flag is saved before it is overwritten, so nested scopes unwind to the outer
// language. The flag is per thread, so a Scope has to end on the thread that created it.
ServerLanguage::Scope::Scope(const std::string& header)
    : m_previous(t_sinhala) {
    t_sinhala = cultureOf(header) == QLatin1String("si-LK");
}

ServerLanguage::Scope::~Scope() {
    t_sinhala = m_previous;
}

// Surrounding blanks are ignored, but the whole tag must match: "si" alone gives "en".
QString ServerLanguage::cultureOf(const std::string& header) {
    return QString::fromStdString(header).trimmed().compare(QLatin1String("si-LK"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("si-LK")
               : QStringLiteral("en");
}

QString ServerLanguage::culture() {
    return t_sinhala ? QStringLiteral("si-LK") : QStringLiteral("en");
}

bool ServerLanguage::sinhala() {
    return t_sinhala;
}

QString ServerLanguage::text(const QString& key) {
    return LocalizationService::getString(key, culture());
}

QString ServerLanguage::say(const char* english, const char* sinhalaText) {
    return QString::fromUtf8(t_sinhala ? sinhalaText : english);
}

// Values go in one after another over the whole text, at every occurrence of their placeholder. A
// value that itself contains a later placeholder gets that filled too, and a placeholder with no
// value stays visible.
QString ServerLanguage::fill(const QString& key,
                             std::initializer_list<std::pair<const char*, QString>> values) {
    QString result = text(key);
    for (const auto& [name, value] : values)
        result.replace(QLatin1Char('{') + QString::fromLatin1(name) + QLatin1Char('}'), value);
    return result;
}

QString ServerLanguage::sign(int sign) {
    return LocalizationService::getSignName(sign, culture());
}

QString ServerLanguage::nakshatra(int nakshatra) {
    return LocalizationService::getNakshatraName(nakshatra, culture());
}

// An empty name from Zodiac marks an unknown code.
QString ServerLanguage::body(const std::string& code) {
    const std::string name = Zodiac::bodyName(code);
    return name.empty() ? QString::fromStdString(code)
                        : text(QStringLiteral("NvString.PlanetFull.") + QString::fromStdString(name));
}

// The two halves of the month share 14 names. Tithi 10 and tithi 25 both give index 9, Dashami,
// and differ only in the half put before it. Tithis 15 and 30 must return first, as their index 14
// lies past the table and would be clamped to Chaturdashi.
QString ServerLanguage::tithi(int tithi) {
    static const std::array<const char*, 14> names{
        "Prathama", "Dwitiya", "Tritiya", "Chaturthi", "Panchami", "Shashti",    "Saptami",
        "Ashtami",  "Navami",  "Dashami", "Ekadashi",  "Dwadashi", "Trayodashi", "Chaturdashi"};
    if (tithi == 15)
        return text("NvString.Tithi.Purnima");
    if (tithi >= 30)
        return text("NvString.Tithi.Amavasya");
    const QString half = tithi <= 15 ? say("Shukla", "පුර") : say("Krishna", "අව");
    return half + QLatin1Char(' ') + fromTable("NvString.Tithi.", names, (tithi - 1) % 15);
}

QString ServerLanguage::yoga(int yoga) {
    static const std::array<const char*, 27> names{
        "Vishkumbha", "Preeti", "Ayushman",  "Saubhagya", "Shobhana", "Atiganda", "Sukarma",
        "Dhriti",     "Shoola", "Ganda",     "Vriddhi",   "Dhruva",   "Vyaghata", "Harshana",
        "Vajra",      "Siddhi", "Vyatipata", "Variyan",   "Parigha",  "Shiva",    "Siddha",
        "Sadhya",     "Shubha", "Shukla",    "Brahma",    "Aindra",   "Vaidhriti"};
    return fromTable("NvString.Yoga.", names, yoga - 1);
}

// Karana 0 and 57 to 59 occur once each, while 1 to 56 run through the seven movable names eight
// times: 8 gives index 0, Bava again, and 56 gives index 6, Vishti.
QString ServerLanguage::karana(int karana) {
    static const std::array<const char*, 7> movable{"Bava", "Balava", "Kaulava", "Taitila",
                                                    "Gara", "Vanija", "Vishti"};
    static const std::array<const char*, 3> fixed{"Shakuni", "Chatushpada", "Naga"};
    if (karana <= 0)
        return text("NvString.Karana.Kintughna");
    if (karana >= 57)
        return fromTable("NvString.Karana.", fixed, karana - 57);
    return fromTable("NvString.Karana.", movable, (karana - 1) % 7);
}

QString ServerLanguage::weekday(int weekday) {
    static const std::array<const char*, 7> names{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
    // The second modulo brings negative numbers into range, as % keeps the sign: -1 becomes 6,
    // Saturday.
    return fromTable("NvString.Litha.Day.", names, ((weekday % 7) + 7) % 7);
}

QString ServerLanguage::month(int month) {
    static const std::array<const char*, 12> names{"January",   "February", "March",    "April",
                                                   "May",       "June",     "July",     "August",
                                                   "September", "October",  "November", "December"};
    return fromTable("NvString.Month.", names, month - 1);
}

// Numbers outside 1 to 12 come back as plain digits.
QString ServerLanguage::ordinal(int n) {
    if (n >= 1 && n <= 12)
        return text(QStringLiteral("NvString.House.Ordinal.%1").arg(n));
    return QString::number(n);
}

QString ServerLanguage::gana(int nakshatra) {
    return text(QStringLiteral("NvString.Marriage.Gana.") +
                QString::fromStdString(Zodiac::ganaOf(std::clamp(nakshatra, 1, 27))));
}

QString ServerLanguage::yoni(int nakshatra) {
    // The keys count from 0, so nakshatra 1 asks for Yoni.0 and 27 for Yoni.26.
    return text(QStringLiteral("NvString.Marriage.Yoni.%1").arg(std::clamp(nakshatra, 1, 27) - 1));
}

QString ServerLanguage::nadi(int nakshatra) {
    // Here too the key is one lower than the number Zodiac gives.
    return text(QStringLiteral("NvString.Marriage.Nadi.%1").arg(Zodiac::nadiOf(std::clamp(nakshatra, 1, 27)) - 1));
}

QString ServerLanguage::thathwa(int number) {
    return text(QStringLiteral("NvString.Litha.Thathwa.%1").arg(std::clamp(number, 1, 20)));
}

// Wraps instead of clamping, so a count may run past the ninth: 9 is Janma again and -1 is
// Paramamitra.
QString ServerLanguage::tara(int index) {
    static const std::array<const char*, 9> names{"Janma",   "Sampat", "Vipat", "Kshema",     "Pratyari",
                                                  "Sadhaka", "Vadha",  "Mitra", "Paramamitra"};
    return fromTable("NvString.Tara.", names, ((index % 9) + 9) % 9);
}

} // namespace nv::devserver
