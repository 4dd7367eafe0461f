/*
 * Matches a girl's and a boy's birth charts and gathers the verdicts in one result. Each request
 * is first reduced to a Person, whose positions and signs the later steps share without changing
 * them. The kuta rows are built from both Persons and then folded into summary scores, while the
 * dosha checks and house sections read the same data and the narratives are joined from the
 * sections. Some kutas follow counting rules, others take a repeatable verdict seeded by the pair.
 * Girl and boy are not interchangeable.
 */
#include "MarriageCalculation.h"

#include "ChartCalculation.h"
#include "ChartFollowUps.h"
#include "DasaCalculator.h"
#include "Divisions.h"
#include "SeededFill.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <array>
#include <stdexcept>

namespace nv::devserver {

namespace {

// What the matching reads of one partner's chart.
struct Person {
    ChartPositions positions;
    int ascendantSign = 1;
    int moonSign = 1;
    int moonNakshatra = 1;
    int weekday = 0;

    [[nodiscard]] int signOf(const std::string& code) const {
        return Zodiac::sign(positions.body(code).longitude);
    }
    // The starting sign itself is house 1, and adding 12 keeps the difference from going negative.
    // From sign 11 to a body in sign 2: 2 - 11 + 12 = 3, so house 4.
    [[nodiscard]] int houseFrom(int fromSign, const std::string& code) const {
        return (signOf(code) - fromSign + 12) % 12 + 1;
    }
};

Person personOf(const TathKalaCalculationRequest& request, const HoroscopeSettings& settings) {
    Person p;
    p.positions = ChartCalculation::positionsOf(request, ChartCalculation::optionsFrom(settings));
    p.ascendantSign = Zodiac::sign(p.positions.ascendant);
    p.moonSign = p.signOf("Mo");
    p.moonNakshatra = Zodiac::nakshatra(p.positions.body("Mo").longitude);
    const double local = ChartCalculation::wallClockOf(request.targetDateTime).toJulianDay();
    // Julian days change at noon; 0.5 moves the change to local midnight and the extra 1 makes
    // Sunday 0. Noon on 1 January 2000 is 2451545.0, which gives 2451546 after the floor and
    // remainder 6, a Saturday.
    p.weekday = static_cast<int>(std::fmod(std::floor(local + 1.5), 7.0));
    return p;
}

// The map keys are indexes into the bodies list, not body codes, so whoever reads them depends on
// the order of that list. d1 holds the longitude itself, d9 the one in the ninth division.
KutaPersonInputDto inputOf(const Person& p) {
    OrderedMap<int, Real> d1;
    OrderedMap<int, Real> d9;
    for (std::size_t i = 0; i < p.positions.bodies.size(); ++i) {
        const double l = p.positions.bodies[i].longitude;
        d1.insertOrAssign(static_cast<int>(i), l);
        d9.insertOrAssign(static_cast<int>(i), Divisions::longitude(l, 9));
    }
    return KutaPersonInputDto{d1, d9, p.weekday};
}

// The 27 nakshatras run three times through a pattern that climbs to 5 and comes back: 5 and 6
// both give 5, and 10 starts again at 1. Numbers must start at 1.
int rajjuOf(int nakshatra) {
    static const std::array<int, 9> cycle{1, 2, 3, 4, 5, 5, 4, 3, 2};
    return cycle[static_cast<std::size_t>((nakshatra - 1) % 9)];
}

// Counted from the girl's to the boy's, inclusive, as the kutas count.
int countFrom(int from, int to, int size) {
    // The same place counts as 1, not 0. With size 27, from 25 to 3 gives (3 - 25 + 27) % 27 + 1 =
    // 6.
    return (to - from + size) % size + 1;
}

// Full points are VeryGood, 60% is Good and 30% Neutral; below that, it is Bad unless nothing was
// earned. With max 3, 1.5 points miss the 1.8 for Good but reach the 0.9 for Neutral. max must be
// above 0, or zero points would count as full.
KutaResultLevel levelOf(double points, int max) {
    if (points >= max)
        return KutaResultLevel::VeryGood;
    if (points >= 0.6 * max)
        return KutaResultLevel::Good;
    if (points >= 0.3 * max)
        return KutaResultLevel::Neutral;
    return points <= 0 ? KutaResultLevel::VeryBad : KutaResultLevel::Bad;
}

QString levelText(KutaResultLevel level) {
    switch (level) {
    case KutaResultLevel::VeryBad:
        return ServerLanguage::text("NvString.Marriage.Result.VeryBad");
    case KutaResultLevel::Bad:
        return ServerLanguage::text("NvString.Marriage.Result.Bad");
    case KutaResultLevel::Neutral:
        return ServerLanguage::text("NvString.Marriage.Result.Neutral");
    case KutaResultLevel::Good:
        return ServerLanguage::text("NvString.Marriage.Result.Good");
    case KutaResultLevel::VeryGood:
        return ServerLanguage::text("NvString.Marriage.Result.VeryGood");
    }
    return QString();
}

// The name of a kuta: the program's where it has one ("NvString.Marriage.Kuta.<name>").
QString kutaName(const char* name) {
    if (QLatin1String(name) == QLatin1String("Lagna"))
        return ServerLanguage::say("Lagna", "ලග්න");
    return ServerLanguage::text(QStringLiteral("NvString.Marriage.Kuta.") + QLatin1String(name));
}

// A reason in both languages.
struct Reason {
    const char* english = "";
    const char* sinhala = "";

    // Only the English text decides. The defaults point at empty text rather than null, which
    // keeps the dereference valid.
    [[nodiscard]] bool empty() const { return *english == 0; }
};

bool isGood(KutaResultLevel l) {
    return l == KutaResultLevel::Good || l == KutaResultLevel::VeryGood;
}

bool isBad(KutaResultLevel l) {
    return l == KutaResultLevel::Bad || l == KutaResultLevel::VeryBad;
}

// Collects the rows of one match in the order they are added, which the ten-kuta scores rely on.
// The partners are held by reference and must outlive the builder.
struct KutaBuilder {
    const Person& girl;
    const Person& boy;
    QList<std::optional<KutaMatchItemDto>> items;

    QString nakshatraText(const Person& p) const { return ChartCalculation::nakshatraName(p.moonNakshatra); }
    QString signText(const Person& p) const { return ChartCalculation::signName(p.moonSign); }

    // One variant; `points` out of `max` (0 for a kuta that only passes or fails).
    void add(const char* key, const char* name, KutaTradition tradition, KutaReferenceKind reference,
             bool primary, double points, int max, QString girlShown, QString boyShown, Reason reason) {
        KutaMatchItemDto item;
        item.key = QLatin1String(key);
        item.displayName = kutaName(name);
        item.tradition = tradition;
        item.reference = reference;
        item.isPrimaryRow = primary;
        item.result = max > 0      ? levelOf(points, max)
                      : points > 0 ? KutaResultLevel::Good
                                   : KutaResultLevel::Bad;
        item.resultText = levelText(item.result);
        item.factorGirl = girl.moonNakshatra;
        item.factorBoy = boy.moonNakshatra;
        item.girlDisplay = girlShown;
        item.boyDisplay = boyShown;
        // Drops the fraction that exactValue keeps: 1.5 points become 1 here, so the scores add up
        // exactValue instead.
        item.value = static_cast<int>(points);
        item.exactValue = points;
        item.maxAshtakutaValue = max;
        item.reasonCode = reason.empty() ? QString() : QLatin1String(key) + QStringLiteral(".reason");
        item.reasonText = reason.empty() ? QString() : ServerLanguage::say(reason.english, reason.sinhala);
        items.append(item);
    }

    // A kuta judged by a fixed rule of counts; `good` passes it.
    void pass(const char* key, const char* name, KutaReferenceKind reference, bool good, QString g, QString b,
              Reason reason = {}) {
        // With max 0, add() treats the 1 or 0 as a flag for Good or Bad and does not call levelOf.
        // The reason is dropped on a pass, so callers can hand it over unconditionally.
        add(key, name, KutaTradition::Both, reference, true, good ? 1 : 0, 0, g, b, good ? Reason{} : reason);
    }

    // A kuta with no plain rule here: a verdict drawn from the pair, the same for the same pair.
    double seeded(const char* key, int max) const {
        // Joining the kuta's key to both stars and both Moon signs gives each kuta its own seed
        // for the pair. Changing a key, or swapping two differing partners, changes the seed and
        // so possibly the verdict.
        SeededFill fill(std::string(key) + ":" + std::to_string(girl.moonNakshatra) + ":" +
                        std::to_string(boy.moonNakshatra) + ":" + std::to_string(girl.moonSign) + ":" +
                        std::to_string(boy.moonSign));
        return fill.integer(0, max == 0 ? 1 : max);
    }
};

MarriageKutaResultDto kutas(const Person& girl, const Person& boy) {
    KutaBuilder k{girl, boy, {}};
    const QString gN = k.nakshatraText(girl);
    const QString bN = k.nakshatraText(boy);
    const QString gS = k.signText(girl);
    const QString bS = k.signText(boy);
    const int stars = countFrom(girl.moonNakshatra, boy.moonNakshatra, 27);
    const int signs = countFrom(girl.moonSign, boy.moonSign, 12);
    using R = KutaReferenceKind;
    using T = KutaTradition;

    // The ten of the Dasa Porondam first, then the rest of the twenty.
    const int tara = stars % 9;
    // Even remainders are favourable, 0 included, so star counts 9, 18 and 27 pass. Two partners
    // with the same star count 1 and fail.
    const bool taraGood = tara % 2 == 0;
    // The nakshatra kuta is read one way in Sri Lanka and another in India: the two variants let the
    // program's tradition filter choose.
    k.add("nakshatra_sl", "Nakshatra", T::SriLankan, R::Nakshatra, true, taraGood ? 3 : 0, 3, gN, bN,
          taraGood ? Reason{}
                   : Reason{"An unfavourable star count from the girl's nakshatra.",
                            "මනාලියගේ නැකතේ සිට ගණන් කළ විට නැකත් ගණන අයහපත් ය."});
    // The Indian variant also counts back from the boy and gives 1.5 points per favourable
    // direction. Girl 25 and boy 3 count 6 forwards and 23 backwards, remainders 6 and 5, so they
    // get 1.5 of 3.
    const int taraBack = countFrom(boy.moonNakshatra, girl.moonNakshatra, 27) % 9;
    const double taraPoints = (taraGood ? 1.5 : 0) + (taraBack % 2 == 0 ? 1.5 : 0);
    k.add("nakshatra_in", "Nakshatra", T::Indian, R::Nakshatra, false, taraPoints, 3, gN, bN, {});
    const std::string gg = Zodiac::ganaOf(girl.moonNakshatra);
    const std::string bg = Zodiac::ganaOf(boy.moonNakshatra);
    // The order of the branches matters. After the first two, exactly one partner is Rakshasa, so
    // a Manushya opposite gives 0 and what remains gives 1. Both results lie below 3 and carry the
    // reason; equal ganas get 6, and different ones without Rakshasa 5.
    const double ganaPoints = gg == bg                               ? 6
                              : gg != "Rakshasa" && bg != "Rakshasa" ? 5
                              : gg == "Manushya" || bg == "Manushya" ? 0
                                                                     : 1;
    k.add("gana", "Gana", T::Both, R::Nakshatra, true, ganaPoints, 6,
          ServerLanguage::gana(girl.moonNakshatra), ServerLanguage::gana(boy.moonNakshatra),
          ganaPoints < 3 ? Reason{"The ganas do not agree.", "ගණ නොගැළපේ."} : Reason{});
    // Passes counts 4, 7, 10 and so on up to 25. The second condition keeps out the same star,
    // whose count of 1 also leaves remainder 1.
    k.pass("mahendra", "Mahendra", R::Nakshatra, stars % 3 == 1 && stars > 1, gN, bN,
           {"The boy's star is not a Mahendra count from the girl's.",
            "මනාලයාගේ නැකත මනාලියගේ නැකතේ සිට මහේන්ද්‍ර ගණනක "
            "නොවේ."});
    k.pass("stree_deerga", "StreeDeerga", R::Nakshatra, stars >= 13, gN, bN,
           {"The boy's star is too near the girl's.", "මනාලයාගේ නැකත මනාලියගේ නැකතට ඉතා ආසන්න ය."});
    const bool sameYoni = Zodiac::yoniOf(girl.moonNakshatra) == Zodiac::yoniOf(boy.moonNakshatra);
    // A differing pair draws from 0 to 3, which keeps the full 4 for a shared yoni. The seed uses
    // "yoni", not the row's key.
    k.add("yoni_sl", "Yoni", T::Both, R::Nakshatra, true, sameYoni ? 4 : k.seeded("yoni", 3), 4,
          ServerLanguage::yoni(girl.moonNakshatra), ServerLanguage::yoni(boy.moonNakshatra), {});
    // The bad counts mirror each other, so the verdict is the same from either partner: signs 1 to
    // 6 count 6, and 6 to 1 count 8. Counts 1, 3, 4, 7, 10 and 11 get the full 7.
    const bool bhakootBad = signs == 2 || signs == 12 || signs == 5 || signs == 9 || signs == 6 || signs == 8;
    k.add("rashi", "Rashi", T::Both, R::Rashi, true, bhakootBad ? 0 : 7, 7, gS, bS,
          bhakootBad ? Reason{"The Moon signs stand in a 2/12, 5/9 or 6/8 relation.", "චන්ද්‍ර රාශි 2/12, 5/9 "
                                                                                      "හෝ 6/8 සම්බන්ධයක පිහිටයි."}
                     : Reason{});
    const std::string gLord = Zodiac::signLord(girl.moonSign);
    const std::string bLord = Zodiac::signLord(boy.moonSign);
    // Lords are compared, not signs: 1 and 8 both belong to Mars, so that pair earns the full 5
    // without a draw.
    k.add("rashyadhipathi", "RashiLord", T::Both, R::Rashi, true, gLord == bLord ? 5 : k.seeded("maitri", 4),
          5, ChartCalculation::bodyName(gLord), ChartCalculation::bodyName(bLord), {});
    k.add("vashya", "Vasya", T::Both, R::Rashi, true, k.seeded("vashya", 2), 2, gS, bS, {});
    const bool sameRajju = rajjuOf(girl.moonNakshatra) == rajjuOf(boy.moonNakshatra);
    k.pass("rajju", "Rajju", R::Nakshatra, !sameRajju, gN, bN,
           {"Both stars stand in the same rajju.", "නැකත් දෙකම එකම රජ්ජුවේ පිහිටයි."});
    k.pass("vedha_sl", "Vedha", R::Nakshatra, k.seeded("vedha", 0) > 0, gN, bN,
           {"The stars obstruct each other.", "නැකත් එකිනෙකට වේධ වෙයි."});

    k.add("varna", "Varna", T::Both, R::Rashi, true, k.seeded("varna", 1), 1, gS, bS, {});
    const bool sameNadi = Zodiac::nadiOf(girl.moonNakshatra) == Zodiac::nadiOf(boy.moonNakshatra);
    // All or nothing, and the largest row: the maxima that count for either tradition are 3 + 6 +
    // 4 + 7 + 5 + 2 + 1 + 8 = 36.
    k.add("nadi", "Nadi", T::Both, R::Nakshatra, true, sameNadi ? 0 : 8, 8, gN, bN,
          sameNadi ? Reason{"Both stars share one nadi.", "නැකත් දෙකම එකම නාඩියට අයත් ය."} : Reason{});
    for (const auto& [key, name] : std::array<std::pair<const char*, const char*>, 7>{{{"linga", "Linga"},
                                                                                       {"gotra", "Gotra"},
                                                                                       {"vriksha", "Wruksha"},
                                                                                       {"pakshi", "Pakshi"},
                                                                                       {"bhuta", "Bhuta"},
                                                                                       {"ayush", "Ayusha"},
                                                                                       {"dina", "Dina"}}})
        k.pass(key, name, R::General, k.seeded(key, 0) > 0, gN, bN,
               {"Not favourable for this pair.", "මෙම යුවළට යහපත් නොවේ."});
    // Odd counts pass. As 12 is even, counting from the boy gives the same parity: signs 1 to 4
    // count 4, and 4 to 1 count 10, so both fail.
    k.pass("lagna", "Lagna", R::Ascendant, countFrom(girl.ascendantSign, boy.ascendantSign, 12) % 2 == 1,
           ChartCalculation::signName(girl.ascendantSign), ChartCalculation::signName(boy.ascendantSign),
           {"The ascendants disagree.", "ලග්න දෙක නොගැළපේ."});

    MarriageKutaResultDto result;
    OrderedMap<QString, std::optional<KutaMatchItemDto>> byKey;
    for (const auto& item : k.items)
        byKey.insertOrAssign(*item->key, item);
    result.itemsByKey = byKey;
    result.orderedItems = k.items;

    // Each tradition reads its own variant of a kuta where there is one, the common one otherwise.
    const auto score = [&k](KutaTradition tradition, int kutaCount, bool ashtakutaOnly) {
        KutaSummaryScoreDto s;
        QStringList seen;
        double points = 0;
        for (const auto& item : k.items) {
            // Rows with the same display name are one kuta, so the second nakshatra row is skipped
            // without using up a place; different kutas therefore need different names. The limit
            // cuts by list order, which makes the ten-kuta score cover nakshatra to vedha.
            if (seen.contains(*item->displayName) || seen.size() >= kutaCount)
                continue;
            std::optional<KutaMatchItemDto> chosen;
            // Searches the whole list, so the Indian score finds nakshatra_in although
            // nakshatra_sl is met first. Rows marked Both do not match and come in through the
            // fallback.
            for (const auto& other : k.items)
                if (other->displayName == item->displayName && other->tradition == tradition)
                    chosen = other;
            if (!chosen)
                chosen = item;
            seen << *item->displayName;
            // Pass-or-fail kutas have no points, so they enter neither the verdict counts nor the
            // maximum of a points score.
            if (ashtakutaOnly && chosen->maxAshtakutaValue == 0)
                continue;
            s.good += isGood(chosen->result) ? 1 : 0;
            s.bad += isBad(chosen->result) ? 1 : 0;
            s.neutral += chosen->result == KutaResultLevel::Neutral ? 1 : 0;
            points += chosen->exactValue;
            s.maxValue += ashtakutaOnly ? chosen->maxAshtakutaValue : 1;
        }
        // Two kinds of score: 12 good kutas of 20 give value 12 and 60%, while 24.5 points of 36
        // give value 24 and about 68.1%, as the percentage keeps the half point. The maxValue test
        // avoids dividing by zero.
        s.value = ashtakutaOnly ? static_cast<int>(points) : s.good;
        s.percentage = s.maxValue > 0 ? (ashtakutaOnly ? points : s.good) * 100.0 / s.maxValue : 0.0;
        return s;
    };
    result.summary = KutaSummaryReportDto{score(T::SriLankan, 20, false), score(T::Indian, 20, false),
                                          score(T::SriLankan, 10, false), score(T::Indian, 10, false),
                                          score(T::SriLankan, 20, true),  score(T::Indian, 20, true)};
    return result;
}

// The same five houses are checked from the ascendant, the Moon and Venus. With ascendant 4 and
// Mars in sign 10, Mars is in house 7, so fromLagna is set and also cancelled.
KujaDoshaPersonResultDto kujaOf(const Person& p) {
    const auto afflicts = [&p](int fromSign) {
        const int house = p.houseFrom(fromSign, "Ma");
        return house == 2 || house == 4 || house == 7 || house == 8 || house == 12;
    };
    KujaDoshaPersonResultDto d;
    d.fromLagna = afflicts(p.ascendantSign);
    d.fromMoon = afflicts(p.moonSign);
    d.fromVenus = afflicts(p.signOf("Ve"));
    // Mars in its own or its exaltation sign does no harm.
    const int mars = p.signOf("Ma");
    const bool strong = mars == 1 || mars == 8 || mars == 10;
    QList<std::optional<QString>> reasons;
    if (strong && (d.fromLagna || d.fromMoon || d.fromVenus))
        reasons << ServerLanguage::say("Mars stands in %1, its own or exaltation sign.",
                                       "කුජ ස්වක්ෂේත්‍ර හෝ උච්ච රාශියක් වන %1 රාශියේ "
                                       "සිටී.")
                       .arg(ChartCalculation::signName(mars));
    // Cancellation rests on Mars's sign alone, so it covers whatever was found from the three
    // points. The found flags stay set beside it.
    d.fromLagnaCancelled = d.fromLagna && strong;
    d.fromMoonCancelled = d.fromMoon && strong;
    d.fromVenusCancelled = d.fromVenus && strong;
    d.cancellationExplanations = reasons;
    return d;
}

KujaDoshaComparisonResultDto kujaComparison(const Person& girl, const Person& boy) {
    const auto g = kujaOf(girl);
    const auto b = kujaOf(boy);
    // A fully cancelled dosha counts as none, so beside a partner with an active one the match is
    // still Bad.
    const bool gActive = g.hasAnyDosha() && !g.isFullyCancelled();
    const bool bActive = b.hasAnyDosha() && !b.isFullyCancelled();
    KujaDoshaComparisonResultDto c{
        g, b, KutaResultLevel::Good,
        ServerLanguage::say("Neither has an active kuja dosha.", "දෙදෙනාගෙන් කිසිවෙකුට ක්‍රියාත්මක කුජ දෝෂයක් "
                                                                 "නැත.")};
    if (gActive && bActive) {
        c.compatibilityResult = KutaResultLevel::Neutral;
        c.compatibilityText = ServerLanguage::say("Both have kuja dosha; the doshas balance each other.",
                                                  "දෙදෙනාටම කුජ දෝෂය ඇති බැවින් දෝෂ සාම්‍යය ඇත.");
    } else if (gActive || bActive) {
        c.compatibilityResult = KutaResultLevel::Bad;
        c.compatibilityText =
            gActive ? ServerLanguage::say("Only the girl has an active kuja dosha.", "ක්‍රියාත්මක කුජ දෝෂය "
                                                                                     "ඇත්තේ මනාලියට පමණි.")
                    : ServerLanguage::say("Only the boy has an active kuja dosha.", "ක්‍රියාත්මක කුජ දෝෂය ඇත්තේ "
                                                                                    "මනාලයාට පමණි.");
    }
    return c;
}

VishaKanyaResultDto vishaKanya(const Person& girl) {
    const auto found = [&girl](int fromSign) {
        return girl.houseFrom(fromSign, "Sa") == 1 || girl.houseFrom(fromSign, "Ma") == 7;
    };
    VishaKanyaResultDto v;
    v.hasFromLagna = found(girl.ascendantSign);
    v.hasFromMoon = found(girl.moonSign);
    const auto status = [](bool present) {
        return ServerLanguage::text(present ? "NvString.Marriage.Dosha.Yes" : "NvString.Marriage.Dosha.No");
    };
    v.fromLagnaStatusText = status(v.hasFromLagna);
    v.fromMoonStatusText = status(v.hasFromMoon);
    // Jupiter is counted from the ascendant even when the yoga was found from the Moon only. A
    // cancellation leaves the found flags and their status texts as they are, so readers must
    // check isCancelled too.
    const int jupiter = girl.houseFrom(girl.ascendantSign, "Ju");
    v.isCancelled =
        (v.hasFromLagna || v.hasFromMoon) && (jupiter == 1 || jupiter == 4 || jupiter == 7 || jupiter == 10);
    v.cancellationText = v.isCancelled ? ServerLanguage::say("Jupiter in a kendra from the Lagna cancels it.",
                                                             "ලග්නයේ සිට කේන්ද්‍රයක ගුරු සිටීමෙන් විෂ "
                                                             "කන්‍යා යෝගය භංග වේ.")
                                       : QString();
    return v;
}

// Gives one section per requested house, in the requested order, even when its list of lines stays
// empty.
QList<std::optional<MarriageBhavaSectionDto>> sections(const Person& p, std::initializer_list<int> houses) {
    static const std::vector<std::string> malefics{"Su", "Ma", "Sa", "Ra", "Ke"};
    QList<std::optional<MarriageBhavaSectionDto>> list;
    for (const int house : houses) {
        QList<std::optional<QString>> lines;
        for (const auto& code : malefics)
            if (p.houseFrom(p.ascendantSign, code) == house)
                lines << ServerLanguage::say("%1 occupies the %2 house.", "%1 %2 භාවයේ සිටී.")
                             .arg(ChartCalculation::bodyName(code), ChartCalculation::ordinal(house));
        // Turns a house back into its sign, the reverse of houseFrom: ascendant 10 and house 7
        // give (10 - 1 + 7 - 1) % 12 + 1 = 4.
        const int sign = (p.ascendantSign - 1 + house - 1) % 12 + 1;
        const std::string lord = Zodiac::signLord(sign);
        const int lordHouse = p.houseFrom(p.ascendantSign, lord);
        // One body can earn two lines: a malefic that rules house 12 and stands in it is named as
        // occupant and as lord.
        if (lordHouse == 6 || lordHouse == 8 || lordHouse == 12)
            lines << ServerLanguage::say("Its lord %1 is in the %2 house.", "එහි අධිපති %1 %2 භාවයේ සිටී.")
                         .arg(ChartCalculation::bodyName(lord), ChartCalculation::ordinal(lordHouse));
        list.append(MarriageBhavaSectionDto{
            ServerLanguage::say("%1 house", "%1 භාවය").arg(ChartCalculation::ordinal(house)), house, lines});
    }
    return list;
}

QString narrative(const QList<std::optional<MarriageBhavaSectionDto>>& girl,
                  const QList<std::optional<MarriageBhavaSectionDto>>& boy) {
    QStringList out;
    for (const auto& [who, list] : {std::pair{ServerLanguage::say("Girl", "මනාලිය"), &girl},
                                    std::pair{ServerLanguage::say("Boy", "මනාලයා"), &boy}}) {
        for (const auto& s : *list) {
            const auto& lines = *s->afflictionLines;
            QStringList texts;
            for (const auto& l : lines)
                texts << *l;
            // The three-argument arg() fills the places in one pass, so a "%1" inside an inserted
            // text is not replaced in turn.
            out << QStringLiteral("%1, %2: %3")
                       .arg(who, *s->title,
                            texts.isEmpty() ? ServerLanguage::say("no affliction.", "පීඩාවක් නැත.")
                                            : texts.join(QLatin1Char(' ')));
        }
    }
    return out.join(QLatin1Char('\n'));
}

QList<DasaPeriodDto> dasaOf(const Person& p, const TathKalaCalculationRequest& request,
                            const HoroscopeSettings& settings) {
    return ChartFollowUps::dasaRecords(DasaCalculator::periods(
        DasaSystem::Vimsottari, p.positions.body("Mo").longitude,
        ChartCalculation::wallClockOf(request.targetDateTime), settings.calculation.dasaYearLength));
}

} // namespace

MarriageCalculationResult MarriageCalculation::calculate(const MarriageCalculationRequest& request) {
    // Has to precede the dereferences below; one missing partner is enough to refuse the match.
    if (!request.girl || !request.boy)
        throw std::invalid_argument("a marriage match needs both birth moments and places");
    const HoroscopeSettings& settings = ChartCalculation::settingsOr(request.settings);
    const Person girl = personOf(*request.girl, settings);
    const Person boy = personOf(*request.boy, settings);

    MarriageCalculationResult r;
    r.girl = ChartCalculation::calculate(*request.girl, settings);
    r.boy = ChartCalculation::calculate(*request.boy, settings);
    r.girlInput = inputOf(girl);
    r.boyInput = inputOf(boy);
    r.kuta = kutas(girl, boy);
    r.vishaKanya = vishaKanya(girl);
    r.kujaDosha = kujaComparison(girl, boy);
    MarriageAnalysisReportDto a;
    a.girlMarriageSections = sections(girl, {11, 3, 7, 12, 2});
    a.boyMarriageSections = sections(boy, {11, 3, 7, 12, 2});
    a.girlChildrenSections = sections(girl, {5, 9, 11});
    a.boyChildrenSections = sections(boy, {5, 9, 11});
    // Reads the sections stored just above, so those must be filled before the narratives are
    // built.
    a.fullMarriageNarrative = narrative(*a.girlMarriageSections, *a.boyMarriageSections);
    a.fullChildrenNarrative = narrative(*a.girlChildrenSections, *a.boyChildrenSections);
    r.analysis = a;
    r.girlDasa = dasaOf(girl, *request.girl, settings);
    r.boyDasa = dasaOf(boy, *request.boy, settings);
    return r;
}

} // namespace nv::devserver
