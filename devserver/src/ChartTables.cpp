/*
 * Builds the tables of a chart: body and point grids, star lists, aspects, yogas, exchanges,
 * divisions, astronomy figures and Sripati houses. The work rests on a ChartPositions, from which
 * the helpers derive signs, stars and house counts. tables() gathers the grids and lists, calling
 * gridRows() for the bodies and the small helpers for the rest. divisionTables() first rebuilds
 * positions from a chart sent with the request, moves them into the division and then uses the
 * same tables(). Signs, houses and stars count from 1 throughout. The strengths and ashtakavarga
 * points are drawn from a fill seeded by the positions.
 */
#include "ChartTables.h"

#include "ChartCalculation.h"
#include "Divisions.h"
#include "SeededFill.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace nv::devserver {

namespace {

// Lets shadvargaRows() pass over bodies in the positions that are not grahas.
bool isGraha(const std::string& code) {
    return std::find(ChartCalculation::grahaCodes().begin(), ChartCalculation::grahaCodes().end(), code) !=
           ChartCalculation::grahaCodes().end();
}

// Baladi: five stages of six degrees each, counted backwards in the even signs. The words are the
// program's keys for its grid colours, the same in every language.
QString avastha(double longitude) {
    static const std::array<const char*, 5> stages{"Bala", "Kumara", "Yuva", "Vriddha", "Marana"};
    const StarPlace p = Zodiac::place(longitude);
    // The cap at 4 guards the index should the division reach 5 at the very end of a sign. A place
    // at 3° is stage 0, Bala, in an odd sign and stage 4, Marana, in an even one; the middle stage
    // stays the same in both.
    int stage = std::min(4, static_cast<int>(p.degreeInSign / 6.0));
    if (p.sign % 2 == 0)
        stage = 4 - stage;
    return QLatin1String(stages[static_cast<std::size_t>(stage)]);
}

// The state is the star number times the body's place in bodyCodes(), counted from 1, plus the
// whole degrees, modulo 12. Star 5 with the second body at 17.8° gives 10 + 17 = 27, remainder 3,
// Prakashana. The words are the ends of translation keys, and reordering bodyCodes() would change
// the results.
QString sayanadi(const std::string& code, double longitude) {
    static const std::array<const char*, 12> states{"Shayana", "Upavesha",    "Netrapani",   "Prakashana",
                                                    "Gamana",  "Agamana",     "Sabhavastha", "Agama",
                                                    "Bhojana", "Nrityalipsa", "Kautuka",     "Nidra"};
    const auto& codes = Ephemeris::bodyCodes();
    const auto index = std::find(codes.begin(), codes.end(), code) - codes.begin() + 1;
    const StarPlace p = Zodiac::place(longitude);
    return ServerLanguage::text(QStringLiteral("NvString.ShayanaAvastha.") +
                                QLatin1String(states[static_cast<std::size_t>(
                                    (p.nakshatra * index + static_cast<long>(p.degreeInSign)) % 12)]));
}

// The text in front keeps the draws for different tables apart although the chart is the same.
// After it come the moment, the ascendant and the bodies in their order, each with six decimals,
// so a change to any of these parts gives another seed.
std::string seedOf(const ChartPositions& positions, const char* what) {
    std::string seed(what);
    for (const double value : {positions.jdUt, positions.ascendant}) {
        seed += '/';
        seed += std::to_string(value);
    }
    for (const auto& b : positions.bodies) {
        seed += '/';
        seed += std::to_string(b.longitude);
    }
    return seed;
}

// One row serves bodies, the ascendant and special points. The house is counted in whole signs
// from the ascendant's sign, and the untouched longitude goes along beside the formatted text.
TathKalaGridRowDto gridRow(const QString& name, const std::string& code, double longitude,
                           int ascendantSign) {
    const StarPlace p = Zodiac::place(longitude);
    TathKalaGridRowDto r;
    r.planet = name;
    r.sign = ChartCalculation::signName(p.sign);
    r.longitude = ChartCalculation::degreesInSign(longitude);
    r.house = QString::number(ChartCalculation::houseOf(p.sign, ascendantSign));
    r.nakshatra = ChartCalculation::nakshatraName(p.nakshatra);
    r.pada = QString::number(p.pada);
    r.lord = ChartCalculation::bodyName(p.starLord);
    r.sub = ChartCalculation::bodyName(p.subLord);
    r.subSub = ChartCalculation::bodyName(p.subSubLord);
    // An empty code marks something that is not a body, and avastha, sayanadi and dignity then
    // stay blank.
    r.avastha = code.empty() ? QString() : avastha(longitude);
    r.sayanadi = code.empty() ? QString() : sayanadi(code, longitude);
    r.status = code.empty() ? QString() : ChartTables::dignity(code, p.sign);
    r.rawLongitude = longitude;
    r.planetCode = QString::fromStdString(code);
    return r;
}

// The shown name of a special point, whose own name is a code or a key (arudhas keep their codes).
QString pointName(const QString& name) {
    // The left-hand names have to match those ChartPoints gives, letter for letter. A name that
    // matches nothing here is shown as it stands, which is how the arudha codes come through.
    static const std::map<QString, QString> keys{
        {QStringLiteral("BV"), QStringLiteral("Body.BhavaLagna")},
        {QStringLiteral("HL"), QStringLiteral("Body.HoraLagna")},
        {QStringLiteral("GL"), QStringLiteral("Body.GatiLagna")},
        {QStringLiteral("Dhuma"), QStringLiteral("Body.Dhuma")},
        {QStringLiteral("Vyatipata"), QStringLiteral("Body.Vyatipata")},
        {QStringLiteral("Paridhi"), QStringLiteral("Body.Paridhi")},
        {QStringLiteral("Indrachapa"), QStringLiteral("Body.Indrachapa")},
        {QStringLiteral("Upaketu"), QStringLiteral("Body.Upaketu")},
        {QStringLiteral("Bija Sputa"), QStringLiteral("Body.Sahama.BijaSputa")},
        {QStringLiteral("Kshetra Sputa"), QStringLiteral("Body.Sahama.KshetraSputa")},
        {QStringLiteral("Punya"), QStringLiteral("Body.Sahama.Punya")},
        {QStringLiteral("Vidya"), QStringLiteral("Body.Sahama.Vidya")},
        {QStringLiteral("Yasha"), QStringLiteral("Body.Sahama.Yasha")},
        {QStringLiteral("Vivaha"), QStringLiteral("Body.Sahama.Vivaha")},
        {QStringLiteral("Karma"), QStringLiteral("Body.Sahama.Karma")}};
    if (const auto it = keys.find(name); it != keys.end())
        return ServerLanguage::text(QStringLiteral("NvString.") + it->second);
    if (name == QLatin1String("Yogi"))
        return ServerLanguage::say("Yogi", "යෝගී");
    if (name == QLatin1String("Avayogi"))
        return ServerLanguage::say("Avayogi", "අවයෝගී");
    return name;
}

// Passing an empty code leaves the columns that belong to bodies blank; a point without a name
// gets an empty one.
QList<TathKalaGridRowDto> pointRows(const QList<SpecialPoint>& points, int ascendantSign) {
    QList<TathKalaGridRowDto> rows;
    for (const auto& p : points)
        rows.append(
            gridRow(pointName(p.name.value_or(QString())), std::string(), p.longitude, ascendantSign));
    return rows;
}

int signOf(const ChartPositions& positions, const std::string& code) {
    return Zodiac::sign(positions.body(code).longitude);
}

// The count includes the starting sign, so the same sign is 1 and from sign 12 to sign 1 is 2. The
// house numbers in aspectHouses() and the tests in yogas() rely on this.
int distance(int fromSign, int toSign) {
    return (toSign - fromSign + 12) % 12 + 1;
}

// The aspect goes by whole signs and does not look at degrees.
bool aspects(const std::string& code, int fromSign, int toSign) {
    const auto houses = ChartTables::aspectHouses(code);
    return std::find(houses.begin(), houses.end(), distance(fromSign, toSign)) != houses.end();
}

// Movable signs aspect the fixed ones but the next, fixed the movable but the one before, dual the
// other dual signs.
bool rashiAspects(int from, int to) {
    const int fromKind = (from - 1) % 3; // 0 movable, 1 fixed, 2 dual
    const int toKind = (to - 1) % 3;
    // Needed for the dual signs: without it the kind test below would let a dual sign aspect
    // itself.
    if (from == to)
        return false;
    if (fromKind == 2)
        return toKind == 2;
    // Sign 1 aspects 5, 8 and 11, but not its neighbour 2.
    if (fromKind == 0)
        return toKind == 1 && to != from % 12 + 1;
    // The same rule from the other side: sign 2 aspects 4, 7 and 10, but not 1. So a sign aspects
    // another exactly when the other aspects it.
    return toKind == 0 && from != to % 12 + 1;
}

// Both orders of a pair are tried, since one graha may aspect another without being aspected back:
// Saturn's 3rd aspect has no such return from the Sun.
QList<AspectGridRow> grahaDrushti(const ChartPositions& positions) {
    QList<AspectGridRow> rows;
    for (const auto& from : ChartCalculation::grahaCodes())
        for (const auto& to : ChartCalculation::grahaCodes()) {
            const int a = signOf(positions, from);
            const int b = signOf(positions, to);
            if (from != to && aspects(from, a, b))
                rows.append(AspectGridRow{ChartCalculation::bodyName(from), ChartCalculation::bodyName(to),
                                          ChartCalculation::ordinal(distance(a, b)) +
                                              ServerLanguage::say(" aspect", " දෘෂ්ටිය")});
        }
    return rows;
}

// Because sign aspects hold both ways, a pair that has one gives two rows, one from each side.
QList<AspectGridRow> rashiDrushti(const ChartPositions& positions) {
    QList<AspectGridRow> rows;
    for (const auto& from : ChartCalculation::grahaCodes())
        for (const auto& to : ChartCalculation::grahaCodes())
            if (from != to && rashiAspects(signOf(positions, from), signOf(positions, to)))
                rows.append(AspectGridRow{ChartCalculation::bodyName(from), ChartCalculation::bodyName(to),
                                          ServerLanguage::say("Rashi drishti", "රාශි දෘෂ්ටිය")});
    return rows;
}

QList<AspectGridRow> conjunctions(const ChartPositions& positions) {
    QList<AspectGridRow> rows;
    // The inner loop starts after the outer one, so each pair is listed once. Sharing the sign is
    // enough: bodies at 1° and 29° of one sign count as conjoined.
    for (std::size_t i = 0; i < ChartCalculation::grahaCodes().size(); ++i)
        for (std::size_t j = i + 1; j < ChartCalculation::grahaCodes().size(); ++j)
            if (signOf(positions, ChartCalculation::grahaCodes()[i]) ==
                signOf(positions, ChartCalculation::grahaCodes()[j]))
                rows.append(
                    AspectGridRow{ChartCalculation::bodyName(ChartCalculation::grahaCodes()[i]),
                                  ChartCalculation::bodyName(ChartCalculation::grahaCodes()[j]),
                                  ServerLanguage::say("Conjunction", "ග්‍රහ යුතිය")});
    return rows;
}

// Within these degrees of the Sun a planet is combust (closer while retrograde for Mercury and Venus).
QList<AspectGridRow> combustions(const ChartPositions& positions) {
    // The first number is the limit in direct motion, the second while retrograde. The map sorts
    // by code, so the rows come out with Jupiter first and Venus last. Bodies without an entry are
    // never called combust.
    static const std::map<std::string, std::pair<double, double>> orbs{{"Mo", {12, 12}}, {"Ma", {17, 17}},
                                                                       {"Me", {14, 12}}, {"Ju", {11, 11}},
                                                                       {"Ve", {10, 8}},  {"Sa", {15, 15}}};
    const double sun = positions.body("Su").longitude;
    QList<AspectGridRow> rows;
    for (const auto& [code, orb] : orbs) {
        const BodyPosition& b = positions.body(code);
        // The shorter way round the circle, from 0 to 180. A planet at 355° with the Sun at 5°
        // gives 530, folded to 170, less 180 is -10, so a gap of 10°. A gap equal to the limit
        // still counts.
        const double gap = std::abs(Zodiac::normalize(b.longitude - sun + 180.0) - 180.0);
        if (gap <= (b.retrograde ? orb.second : orb.first))
            rows.append(
                AspectGridRow{ChartCalculation::bodyName(code), ChartCalculation::bodyName("Su"),
                              ServerLanguage::say("Combust (%1°)", "අස්තංගත (%1°)").arg(gap, 0, 'f', 1)});
    }
    return rows;
}

QList<YogaResult> yogas(const ChartPositions& positions) {
    QList<YogaResult> list;
    const int moon = signOf(positions, "Mo");
    // Jupiter counts when it stands in the Moon's own sign or in the 4th, 7th or 10th from it.
    const int fromMoon = distance(moon, signOf(positions, "Ju"));
    if (fromMoon == 1 || fromMoon == 4 || fromMoon == 7 || fromMoon == 10)
        list.append(YogaResult{ServerLanguage::text("NvString.Yoga.GajaKesari.Name"),
                               ServerLanguage::text("NvString.Yoga.GajaKesari.Detail")});
    if (signOf(positions, "Su") == signOf(positions, "Me"))
        list.append(
            YogaResult{ServerLanguage::say("Budha-Aditya", "බුධාදිත්‍ය"),
                       ServerLanguage::say("The Sun and Mercury share a sign.", "රවි සහ බුධ එකම රාශියක සිටිති.")});
    if (moon == signOf(positions, "Ma"))
        list.append(
            YogaResult{ServerLanguage::say("Chandra-Mangala", "චන්ද්‍ර මංගල"),
                       ServerLanguage::say("The Moon and Mars share a sign.", "සඳු සහ කුජ එකම රාශියක සිටිති.")});
    bool flanked = false;
    // The Sun and the nodes are not among the codes tried, so they do not prevent this yoga.
    for (const auto& code : {"Ma", "Me", "Ju", "Ve", "Sa"}) {
        const int d = distance(moon, signOf(positions, code));
        // Counts 1, 2 and 12 are the Moon's own sign, the next and the one before. With the Moon
        // in sign 1, a planet in sign 12 has count 12.
        flanked |= d == 2 || d == 12 || d == 1;
    }
    if (!flanked)
        list.append(
            YogaResult{ServerLanguage::say("Kemadruma", "කේමද්‍රුම"),
                       ServerLanguage::say("No planet stands with the Moon or in the signs beside it.",
                                           "සඳු සමඟ හෝ සඳුගේ දෙපස රාශිවල කිසිදු ග්‍රහයෙක් "
                                           "නොසිටී.")});
    return list;
}

// Two planets exchange when each stands in a sign the other rules, as with the Sun in sign 4 and
// the Moon in sign 5. Each pair is found once, and the result holds the two signs, not the
// planets.
QList<ParivartanaPair> exchanges(const ChartPositions& positions) {
    QList<ParivartanaPair> pairs;
    static const std::vector<std::string> planets{"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa"};
    for (std::size_t i = 0; i < planets.size(); ++i)
        for (std::size_t j = i + 1; j < planets.size(); ++j) {
            const int a = signOf(positions, planets[i]);
            const int b = signOf(positions, planets[j]);
            if (a != b && Zodiac::signLord(a) == planets[j] && Zodiac::signLord(b) == planets[i])
                pairs.append(ParivartanaPair{a, b});
        }
    return pairs;
}

// Starts with the given star itself at k = 0 and goes once round all 27; from star 27 the next is
// (26 + 1) % 27 + 1 = 1. The tara is asked for by the zero-based count.
QList<SubGridRow> taras(int fromNakshatra) {
    QList<SubGridRow> rows;
    for (int k = 0; k < 27; ++k)
        rows.append(SubGridRow{ChartCalculation::nakshatraName((fromNakshatra - 1 + k) % 27 + 1),
                               ServerLanguage::tara(k)});
    return rows;
}

// The named stars counted from a birth star: the 1st, 10th, 16th, 18th, 22nd and 25th.
QList<SubGridRow> specialStars(int fromNakshatra) {
    static const std::array<std::pair<int, const char*>, 6> stars{{{1, "Janma"},
                                                                   {10, "Karma"},
                                                                   {16, "Sanghatika"},
                                                                   {18, "Samudayika"},
                                                                   {22, "Vainashika"},
                                                                   {25, "Manasa"}}};
    QList<SubGridRow> rows;
    // The birth star is the first in the count, hence the extra minus one. From star 20 the 10th
    // is (19 + 9) % 27 + 1 = 2.
    for (const auto& [count, name] : stars)
        rows.append(SubGridRow{
            ServerLanguage::text(QStringLiteral("NvString.SpecialNakshatra.") + QLatin1String(name)),
            ChartCalculation::nakshatraName((fromNakshatra - 1 + count - 1) % 27 + 1)});
    return rows;
}

// Saturn's seven and a half years: the signs before, of and after the natal Moon's.
QList<SubGridRow> erashtaka(int moonSign) {
    const std::array<QString, 3> phases{
        ServerLanguage::say("First two and a half years", "මුල් අවුරුදු දෙකහමාර"),
        ServerLanguage::say("Middle two and a half years (the heaviest)", "මැද අවුරුදු දෙකහමාර (වඩාත් බර කාලය)"),
        ServerLanguage::say("Last two and a half years", "අවසාන අවුරුදු දෙකහමාර")};
    QList<SubGridRow> rows;
    // k = 0 is the sign before the Moon's, and the phases are listed in the same order. With the
    // Moon in sign 1 the three are 12, 1 and 2; adding 12 keeps the first from going negative.
    for (int k = 0; k < 3; ++k)
        rows.append(SubGridRow{ChartCalculation::signName((moonSign - 2 + k + 12) % 12 + 1),
                               phases[static_cast<std::size_t>(k)]});
    return rows;
}

// The star that obstructs (vedha) each star in transit, in pairs.
int vedhaOf(int nakshatra) {
    static const std::array<int, 27> partner{18, 17, 16, 15, 23, 22, 21, 20, 19, 27, 26, 25, 24, 5,
                                             4,  3,  2,  1,  9,  8,  7,  6,  5,  13, 12, 11, 10};
    // The entry for star n stands at n - 1. The clamp keeps a number outside 1 to 27 within the
    // table by taking the nearest end.
    return partner[static_cast<std::size_t>(std::clamp(nakshatra, 1, 27) - 1)];
}

// Each graha with the star that obstructs its own; in the reversed (viparitha) list the obstruction is
// counted back from the Moon's star, and the star it lifts stands first.
QList<SubGridRow> vedhas(const ChartPositions& positions, bool reversed) {
    const int moonStar = Zodiac::nakshatra(positions.body("Mo").longitude);
    QList<SubGridRow> rows;
    for (const auto& code : ChartCalculation::grahaCodes()) {
        const int star = Zodiac::nakshatra(positions.body(code).longitude);
        if (!reversed) {
            rows.append(
                SubGridRow{ChartCalculation::bodyName(code), ChartCalculation::nakshatraName(vedhaOf(star))});
            continue;
        }
        const int mirrored = (2 * moonStar - star + 54) % 27 + 1;
        rows.append(
            SubGridRow{ChartCalculation::nakshatraName(vedhaOf(mirrored)), ChartCalculation::bodyName(code)});
    }
    return rows;
}

// A body of a chart the program sends back: by its code (or English name), or, where the name is not an
// English one (a localized or empty name), by its place in the list, which keeps the order the server wrote.
std::optional<std::string> codeOf(const std::optional<QString>& name, qsizetype index) {
    // Both forms are compared exactly, capitals included, and a match by name wins over the place
    // in the list.
    for (const auto& code : Ephemeris::bodyCodes())
        if (name && (QString::fromStdString(code) == *name || QString::fromStdString(Zodiac::bodyName(code)) == *name))
            return code;
    const auto& codes = Ephemeris::bodyCodes();
    // Here the place alone decides, so the list has to follow the order of bodyCodes(). An entry
    // past its end has no code, and divisionTables() leaves it out.
    if (index < static_cast<qsizetype>(codes.size()))
        return codes[static_cast<std::size_t>(index)];
    return std::nullopt;
}

// Index and name stay as they were, so pointName() still finds the names after the move; only the
// longitude changes.
QList<SpecialPoint> divided(const QList<SpecialPoint>& points, int division, bool parivritti) {
    QList<SpecialPoint> out;
    for (const auto& p : points)
        out.append(SpecialPoint{p.index, p.name, Divisions::longitude(p.longitude, division, parivritti)});
    return out;
}

// A dignity as the shadvarga table shows it, in the answer's language.
QString dignityName(const QString& dignity) {
    static const std::map<QString, QString> keys{{QStringLiteral("Exalted"), QStringLiteral("Uccha")},
                                                 {QStringLiteral("Debilitated"), QStringLiteral("Nicha")},
                                                 {QStringLiteral("Own"), QStringLiteral("Swakshetra")},
                                                 {QStringLiteral("Friend"), QStringLiteral("Mithuru")},
                                                 {QStringLiteral("Enemy"), QStringLiteral("Sathuru")},
                                                 {QStringLiteral("Neutral"), QStringLiteral("Sama")}};
    const auto it = keys.find(dignity);
    // Text without an entry goes through unchanged, which covers the empty dignity of the nodes.
    // The keys on the left are the words ChartTables::dignity() returns, so the two have to change
    // together.
    return it == keys.end() ? dignity
                            : ServerLanguage::text(QStringLiteral("NvString.PlanetStatus.") + it->second);
}

QString hoursText(double hours) {
    // Rounding before the split keeps 60 out of the seconds: 1.99999 hours becomes 7200 seconds
    // and reads 2h 00m 00s.
    const long seconds = std::lround(hours * 3600.0);
    return QStringLiteral("%1h %2m %3s")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The lords come in this order of divisions, for house middles and bodies alike, so a reader has
// to take the columns in the same order.
QList<QString> divisionalLords(double longitude) {
    QList<QString> lords;
    for (const int d : {2, 3, 9, 12, 30})
        lords.append(ChartCalculation::bodyName(Zodiac::signLord(Divisions::sign(longitude, d))));
    return lords;
}

} // namespace

// The houses are counted with the starting sign as 1, the way distance() counts. The 7th belongs
// to every body, and a code not named here has only that.
std::vector<int> ChartTables::aspectHouses(const std::string& code) {
    if (code == "Ma")
        return {4, 7, 8};
    if (code == "Ju" || code == "Ra" || code == "Ke")
        return {5, 7, 9};
    if (code == "Sa")
        return {3, 7, 10};
    return {7};
}

QString ChartTables::dignity(const std::string& code, int sign) {
    // The sign numbers of exaltation. The nodes have no entry, so their dignity is empty.
    static const std::map<std::string, int> exaltation{{"Su", 1}, {"Mo", 2},  {"Ma", 10}, {"Me", 6},
                                                       {"Ju", 4}, {"Ve", 12}, {"Sa", 7}};
    // Natural friends and enemies; every other planet is neutral.
    static const std::map<std::string, std::pair<std::string, std::string>> relations{
        {"Su", {"Mo Ma Ju", "Ve Sa"}}, {"Mo", {"Su Me", ""}},         {"Ma", {"Su Mo Ju", "Me"}},
        {"Me", {"Su Ve", "Mo"}},       {"Ju", {"Su Mo Ma", "Me Ve"}}, {"Ve", {"Me Sa", "Su Mo"}},
        {"Sa", {"Me Ve", "Su Mo Ma"}}};
    const auto exalted = exaltation.find(code);
    if (exalted == exaltation.end())
        return QString();
    // This comes before the test for own sign because the two can overlap: Mercury in sign 6 is in
    // its own sign but is reported as exalted.
    if (sign == exalted->second)
        return QStringLiteral("Exalted");
    // Debilitation is the seventh sign from exaltation, counted inclusively: for Venus, exalted in
    // 12, it is (12 + 5) % 12 + 1 = 6.
    if (sign == (exalted->second + 5) % 12 + 1)
        return QStringLiteral("Debilitated");
    const std::string lord = Zodiac::signLord(sign);
    if (lord == code)
        return QStringLiteral("Own");
    // The lookup cannot fail, as both tables hold the same seven codes; a planet added to one
    // needs an entry in the other. The relation is the planet's view of the sign's lord, not the
    // reverse: the Moon counts Mercury a friend, Mercury counts the Moon an enemy.
    const auto& [friends, enemies] = relations.at(code);
    if (friends.find(lord) != std::string::npos)
        return QStringLiteral("Friend");
    if (enemies.find(lord) != std::string::npos)
        return QStringLiteral("Enemy");
    return QStringLiteral("Neutral");
}

QList<TathKalaGridRowDto> ChartTables::gridRows(const ChartPositions& positions) {
    const int ascendantSign = Zodiac::sign(positions.ascendant);
    // One draw is taken for each body in turn, so the order of the bodies decides which gets which
    // value.
    SeededFill fill(seedOf(positions, "bhava"));
    // The ascendant's row comes first; the program finds it by its "La".
    TathKalaGridRowDto lagna =
        gridRow(QStringLiteral("La"), std::string(), positions.ascendant, ascendantSign);
    // Set only after gridRow(), which had to see an empty code to leave the columns for bodies
    // blank.
    lagna.planetCode = QStringLiteral("La");
    QList<TathKalaGridRowDto> rows{lagna};
    for (const auto& b : positions.bodies) {
        TathKalaGridRowDto row =
            gridRow(ChartCalculation::bodyName(b.code), b.code, b.longitude, ascendantSign);
        row.bhavaBala = QString::number(fill.real(4.0, 10.0), 'f', 2);
        rows.append(row);
    }
    return rows;
}

AshtakaVargaDto ChartTables::ashtakaVarga(const ChartPositions& positions) {
    // The benefic points each planet gives in all: their sum, 337, is the same in every chart.
    static const std::array<int, 7> totals{48, 49, 39, 54, 56, 52, 39};
    SeededFill fill(seedOf(positions, "ashtaka"));
    // The first seven rows belong to the planets in the order of the totals; row 7 collects the
    // sums for each sign.
    QList<QList<int>> points(AshtakaVargaDto::RowCount, QList<int>(AshtakaVargaDto::SignCount, 0));
    for (std::size_t row = 0; row < totals.size(); ++row) {
        auto& line = points[static_cast<qsizetype>(row)];
        // The count moves on only when a point finds room, as a sign holds at most 8. The loop can
        // end because twelve signs have room for 96 points and the largest total is 56.
        for (int given = 0; given < totals[row];) {
            const int sign = fill.integer(0, 11);
            if (line[sign] < 8) {
                ++line[sign];
                ++given;
            }
        }
        // Added once a planet's row is complete, so after all seven the last row sums to 337.
        for (int sign = 0; sign < 12; ++sign)
            points[7][sign] += line[sign];
    }
    AshtakaVargaDto a;
    a.points = points;
    return a;
}

QList<ShadvargaRowDto> ChartTables::shadvargaRows(const ChartPositions& positions) {
    static const std::array<int, 6> divisions{1, 2, 3, 9, 12, 30};
    QList<ShadvargaRowDto> rows;
    for (const auto& b : positions.bodies) {
        if (!isGraha(b.code))
            continue;
        QList<ShadvargaColumnDto> columns;
        for (const int d : divisions) {
            // The place is moved into the division first and then read like an ordinary longitude,
            // so sign, star, dignity and avastha all belong to the division and not to the birth
            // chart.
            const double l = Divisions::longitude(b.longitude, d);
            const StarPlace p = Zodiac::place(l);
            columns.append(ShadvargaColumnDto{
                QStringLiteral("D%1").arg(d), ChartCalculation::signName(p.sign),
                ChartCalculation::degreesInSign(l),
                QStringLiteral("%1 %2").arg(ChartCalculation::nakshatraName(p.nakshatra)).arg(p.pada),
                dignityName(dignity(b.code, p.sign)), avastha(l)});
        }
        rows.append(ShadvargaRowDto{ChartCalculation::bodyName(b.code), columns});
    }
    return rows;
}

QList<AstronomyRowDto> ChartTables::astronomyRows(const ChartPositions& positions) {
    constexpr double rad = M_PI / 180.0;
    // Julian centuries from the epoch J2000, negative for earlier moments. The tilt of the Earth's
    // axis is taken from them in degrees and turned into radians for the functions below.
    const double centuries = (positions.jdUt - 2451545.0) / 36525.0;
    const double obliquity = (23.439291 - 0.0130042 * centuries) * rad;
    QList<AstronomyRowDto> rows;
    for (const auto& b : positions.bodies) {
        // The turn from ecliptic to equator is measured from the equinox, so it needs the tropical
        // longitude. The longitude shown in the row is the chart's own.
        const double lon = b.tropicalLongitude * rad;
        const double lat = b.latitude * rad;
        // With two arguments atan2 finds the right quadrant, which a plain arctangent of the
        // quotient would lose. Its result lies between -180° and 180° once converted.
        const double ra = std::atan2(
            std::sin(lon) * std::cos(obliquity) - std::tan(lat) * std::sin(obliquity), std::cos(lon));
        const double dec = std::asin(std::sin(lat) * std::cos(obliquity) +
                                     std::cos(lat) * std::sin(obliquity) * std::sin(lon));
        // Right ascension is folded into the circle before it becomes hours at 15° each: -90°
        // turns into 270° and so 18 hours.
        rows.append(AstronomyRowDto{
            ChartCalculation::bodyName(b.code), QString::number(b.longitude, 'f', 4),
            QString::number(b.latitude, 'f', 4), QString::number(b.distance, 'f', 6),
            QString::number(b.speed, 'f', 4), QString::number(b.latitudeSpeed, 'f', 4),
            QString::number(b.distanceSpeed, 'f', 6), hoursText(Zodiac::normalize(ra / rad) / 15.0),
            QString::number(dec / rad, 'f', 4)});
    }
    return rows;
}

QList<AspectMatrixRow> ChartTables::aspectMatrix(const ChartPositions& positions) {
    QList<AspectMatrixRow> rows;
    // Rows and columns both follow grahaCodes(), and each pair gets a cell even where there is no
    // aspect, so a column means the same graha in every row. Row aspects column.
    for (const auto& from : ChartCalculation::grahaCodes()) {
        QList<AspectMatrixCell> cells;
        const int a = signOf(positions, from);
        for (const auto& to : ChartCalculation::grahaCodes()) {
            const int b = signOf(positions, to);
            if (from == to)
                cells.append(AspectMatrixCell{QStringLiteral("-"), QString(), std::nullopt});
            else if (aspects(from, a, b))
                // The mark only tells the view to tint the cell; it is never shown.
                cells.append(AspectMatrixCell{
                    ChartCalculation::ordinal(distance(a, b)),
                    ServerLanguage::say("%1 aspects %2 with its %3 aspect", "%1 %3 දෘෂ්ටියෙන් %2 දකී")
                        .arg(ChartCalculation::bodyName(from), ChartCalculation::bodyName(to),
                             ChartCalculation::ordinal(distance(a, b))),
                    QString(QLatin1String(""))});
            else
                cells.append(AspectMatrixCell{QString(), QString(), std::nullopt});
        }
        rows.append(AspectMatrixRow{ChartCalculation::bodyName(from), cells});
    }
    return rows;
}

VargaTables ChartTables::tables(const ChartPositions& positions,
                                const OrderedMap<MainGridMode, QList<SpecialPoint>>& specialPoints,
                                const QList<SpecialPoint>& arudhas) {
    const int ascendantSign = Zodiac::sign(positions.ascendant);
    const QList<TathKalaGridRowDto> all = gridRows(positions);
    OrderedMap<MainGridMode, QList<TathKalaGridRowDto>> grids;
    grids.insertOrAssign(MainGridMode::AllBody, all);
    // The slice goes by position alone: it relies on gridRows() putting the ascendant first and on
    // the bodies beginning with the nine grahas.
    grids.insertOrAssign(MainGridMode::BasicBody, all.mid(0, 10)); // the Lagna and the nine grahas
    for (const MainGridMode mode : {MainGridMode::SpecialLagna, MainGridMode::Upagraha,
                                    MainGridMode::SpecialSputa, MainGridMode::Sahama})
        grids.insertOrAssign(mode, pointRows(specialPoints.value(mode), ascendantSign));
    grids.insertOrAssign(MainGridMode::Arudha, pointRows(arudhas, ascendantSign));

    // Star lists are counted from the Moon's star or the ascendant's. In a division these are the
    // stars of the divided places, since positions already holds those.
    const int moonStar = Zodiac::nakshatra(positions.body("Mo").longitude);
    const int lagnaStar = Zodiac::nakshatra(positions.ascendant);
    OrderedMap<SubGridMode, QList<SubGridRow>> sub;
    sub.insertOrAssign(SubGridMode::Erashtaka, erashtaka(Zodiac::sign(positions.body("Mo").longitude)));
    sub.insertOrAssign(SubGridMode::SpecialNakshatraMoon, specialStars(moonStar));
    sub.insertOrAssign(SubGridMode::SpecialNakshatraLagna, specialStars(lagnaStar));
    sub.insertOrAssign(SubGridMode::NakathTaraMoon, taras(moonStar));
    sub.insertOrAssign(SubGridMode::Vedha, vedhas(positions, false));
    sub.insertOrAssign(SubGridMode::ViparithaVedha, vedhas(positions, true));

    OrderedMap<AspectGridMode, QList<AspectGridRow>> aspectLists;
    aspectLists.insertOrAssign(AspectGridMode::GrahaDrushti, grahaDrushti(positions));
    aspectLists.insertOrAssign(AspectGridMode::RashiDrushti, rashiDrushti(positions));
    aspectLists.insertOrAssign(AspectGridMode::GrahaYoga, conjunctions(positions));
    aspectLists.insertOrAssign(AspectGridMode::Combust, combustions(positions));
    return VargaTables{grids, sub, aspectLists, yogas(positions), exchanges(positions)};
}

VargaTables ChartTables::divisionTables(const VargaTablesRequest& request) {
    if (!request.chart)
        throw std::invalid_argument("the request carries no chart");
    if (request.division < 1 || request.division > 300)
        throw std::invalid_argument("division " + std::to_string(request.division) + " is outside 1 to 300");
    const bool parivritti = request.kind == NatalChartDivisionKind::Parivritti;
    const int d = request.division;
    // Only the ascendant and each body's code, longitude and retrograde flag are filled in below.
    // tables() and its helpers must therefore not come to rely on speeds, latitudes or houses.
    ChartPositions positions;
    positions.ascendant = Divisions::longitude(request.chart->ascendantLongitude, d, parivritti);
    // A chart without planets counts as an empty list here and is then refused by the check for
    // missing grahas.
    const auto planets = request.chart->planets.value_or(QList<PlanetPositionDto>());
    for (qsizetype i = 0; i < planets.size(); ++i) {
        const PlanetPositionDto& p = planets[i];
        const auto code = codeOf(p.name, i);
        if (!code)
            continue;
        BodyPosition b;
        b.code = *code;
        b.longitude = Divisions::longitude(p.longitude, d, parivritti);
        b.retrograde = p.isRetrograde;
        positions.bodies.push_back(b);
    }
    // The helpers look the grahas up by code, so all of them have to be present before tables()
    // runs. A missing one is reported to the caller as a bad request, naming the code.
    for (const auto& code : ChartCalculation::grahaCodes())
        if (std::none_of(positions.bodies.begin(), positions.bodies.end(),
                         [&code](const BodyPosition& b) { return b.code == code; }))
            throw std::invalid_argument("the chart lacks the body " + code);
    OrderedMap<MainGridMode, QList<SpecialPoint>> points;
    if (request.specialPoints)
        for (const auto& [mode, list] : *request.specialPoints)
            points.insertOrAssign(mode, divided(list, d, parivritti));
    // The arudhas are those of the request moved into the division, not counted anew from the
    // divided ascendant and lords.
    return tables(positions, points, divided(request.arudhas.value_or(QList<SpecialPoint>()), d, parivritti));
}

SripatiResultDto ChartTables::sripati(const ChartPositions& positions,
                                      const QList<PlanetPositionDto>& planets) {
    SripatiResultDto s;
    QList<SripatiBhavaRowDto> bhavaRows;
    QList<HouseCuspDto> bhavas;
    QList<std::optional<QList<QString>>> houseBodies;
    // The three lists made in this loop run in step, one entry for each house in the order of
    // positions.houses.
    for (const auto& h : positions.houses) {
        // The sign, the degrees and the divisional lords of a house are read at its middle, while
        // the star lord is given for both its start and its middle.
        const StarPlace mid = Zodiac::place(h.mid);
        bhavaRows.append(SripatiBhavaRowDto{h.house, ChartCalculation::signName(mid.sign),
                                            ChartCalculation::degreesInSign(h.mid), divisionalLords(h.mid),
                                            ChartCalculation::bodyName(Zodiac::place(h.start).starLord),
                                            ChartCalculation::bodyName(mid.starLord)});
        const StarPlace start = Zodiac::place(h.start);
        bhavas.append(HouseCuspDto{h.house, h.start, h.mid, h.end, ChartCalculation::bodyName(start.starLord),
                                   ChartCalculation::bodyName(start.subLord),
                                   ChartCalculation::bodyName(start.subSubLord)});
        QList<QString> inside;
        for (const auto& b : positions.bodies) {
            // Measuring from the house's start lets a house cross 0°. From 350° to 20° the span is
            // 30: a body at 5° is 15 in and belongs, a body at 20° is 30 in and does not. The end
            // is left out, so a body on a shared border falls in the later house only.
            const double span = Zodiac::normalize(h.end - h.start);
            if (Zodiac::normalize(b.longitude - h.start) < span)
                inside.append(QString::fromStdString(b.code));
        }
        houseBodies.append(inside);
    }
    QList<SripatiGrahaRowDto> grahaRows;
    // Every body in the positions gets a row here, unlike the shadvarga table, which keeps to the
    // grahas.
    for (const auto& b : positions.bodies) {
        const StarPlace p = Zodiac::place(b.longitude);
        grahaRows.append(SripatiGrahaRowDto{
            ChartCalculation::bodyName(b.code), ChartCalculation::signName(p.sign),
            ChartCalculation::degreesInSign(b.longitude), ChartCalculation::nakshatraName(p.nakshatra),
            p.pada, divisionalLords(b.longitude)});
    }
    s.bhavaRows = bhavaRows;
    s.grahaRows = grahaRows;
    s.houseBodies = houseBodies;
    s.bhavas = bhavas;
    // The planets are handed through as the caller gave them; nothing above reads them.
    s.planets = planets;
    return s;
}

} // namespace nv::devserver
