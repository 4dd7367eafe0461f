/*
 * Turns workspace requests into answers by checking the input, asking the chart engine for
 * positions and shaping these into result records or bilingual text. The three KP entry points
 * differ only in which chart supplies the houses and which supplies the moment; both then go
 * through kpAnswer, which builds the whole answer. The solar return and the wheel positions pass a
 * checked Julian day to the ephemeris. The transit report and the house analysis work from charts
 * already in the request and count houses by whole signs, without casting anything. No state is
 * kept between calls except one compiled pattern in soundYoni.
 */
#include "ModuleCalculations.h"

#include "ChartCalculation.h"
#include "ChartFollowUps.h"
#include "DasaCalculator.h"
#include "KpTables.h"
#include "PanchangaCalculator.h"
#include "SeededFill.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include "Models/Transit/MagicWheelBodies.h"

#include <QRegularExpression>

#include <stdexcept>

namespace nv::devserver {

namespace {

// The letters of a word as a reader counts them: a vowel sign, the al-lakuna, the anusvara and any other
// combining sign belong to the letter before them, and a joiner (ZWJ, ZWNJ) stays inside the letter it joins
// on, never a letter of its own; a character beyond the 16-bit range stays whole. Spaces and the brackets of
// a phrase are no letters.
QStringList soundLetters(const QString& word) {
    // Each entry is a base character with everything that hangs on it. The conjunct KA, al-lakuna,
    // ZWJ, RA gives two entries: the first three characters together, then RA, because a joiner
    // does not pull in the letter after it.
    QStringList letters;
    for (const QChar c : word) {
        if (c.isSpace() || c == QLatin1Char('[') || c == QLatin1Char(']'))
            continue;
        const bool joiner = c == QChar(0x200D) || c == QChar(0x200C);
        // A low surrogate completes the high surrogate stored just before it. A mark with no
        // letter before it falls through and starts an entry of its own, while a leading joiner is
        // dropped, so letters.last() is never called on an empty list.
        if ((c.isMark() || joiner || c.isLowSurrogate()) && !letters.isEmpty())
            letters.last() += c;
        else if (!joiner)
            letters << QString(c);
    }
    return letters;
}

const TathKalaCalculationRequest& momentOf(const std::optional<TathKalaCalculationRequest>& request) {
    // The returned reference points into the caller's optional, so the request must outlive every
    // use of the moment.
    if (!request)
        throw std::invalid_argument("the request carries no moment and place");
    return *request;
}

// KP reads its houses from Placidus cusps, each cusp opening its house (cusp 1 is the ascendant), in
// the KP ayanamsa.
CalcOptions kpOptions(const HoroscopeSettings& settings) {
    // The house fields are overwritten after the settings have been read, so a user's own choice
    // of house system never reaches a KP chart. Starting houses at the cusp matters to kpAnswer,
    // which reports each house's start as the cusp.
    CalcOptions options = ChartCalculation::optionsFrom(settings, true);
    options.bhavaSystemId = 0;
    options.startHousesFromMidpoint = false;
    return options;
}

ChartPositions kpPositions(const TathKalaCalculationRequest& moment, const HoroscopeSettings& settings) {
    // All KP charts here are cast through this one helper, so charts that are later combined share
    // the same options.
    return ChartCalculation::positionsOf(moment, kpOptions(settings));
}

// `chart` holds the bodies and the houses the answer shows; `own` is the moment's own chart, whose
// ascendant, Moon and weekday give the ruling planets of the moment of judgement.
KpChartResult kpAnswer(KpChartKind kind, int kpNumber, const ChartPositions& chart, const ChartPositions& own,
                       const TathKalaCalculationRequest& moment, const HoroscopeSettings& settings) {
    KpChartResult r;
    r.kind = kind;
    r.kpNumber = kpNumber;
    r.ascendantLongitude = chart.ascendant;
    r.questionTime = ChartCalculation::dateTimeOf(ChartCalculation::wallClockOf(moment.targetDateTime));
    // The cusps keep the order of chart.houses, and with kpOptions each house start is the cusp
    // itself.
    QList<Real> cusps;
    for (const auto& h : chart.houses)
        cusps.append(h.start);
    r.cusps = cusps;
    r.bhavaRows = ChartCalculation::bhavaRows(chart);
    r.grahaRows = ChartCalculation::grahaRows(chart);
    // The Moon is taken from the moment's own chart and also seeds the Vimsottari periods below,
    // so the periods follow the moment judged and not the borrowed houses.
    r.moonLongitude = own.body("Mo").longitude;
    // Only the weekday is used from these facts. It runs from sunrise where one is found, so a
    // question asked before dawn still takes the lord of the previous day.
    const PanchangaFacts facts =
        PanchangaCalculator::at(own, moment.temporaryLatitude, moment.temporaryLongitude,
                                moment.timeZoneDifference, moment.sunriseFlags);
    r.bodies = KpTables::bodies(chart);
    r.rulingPlanets = KpTables::rulingPlanets(own, facts.weekday);
    r.significators = KpTables::significators(chart);
    r.chart = KpTables::chart(chart);
    // The values are given by position, so their order must match the fields of KpChartContext.
    // kpGochara writes transitLagna into this context afterwards and relies on it being set here.
    r.context =
        KpChartContext{moment.targetDateTime,     moment.timeZoneDifference,  moment.temporaryLatitude,
                       moment.temporaryLongitude, settings.ayanamsa.kpMethod, std::nullopt};
    r.dasaPeriods = ChartFollowUps::dasaRecords(DasaCalculator::periods(
        DasaSystem::Vimsottari, r.moonLongitude, ChartCalculation::wallClockOf(moment.targetDateTime),
        settings.calculation.dasaYearLength));
    return r;
}

} // namespace

KpChartResult ModuleCalculations::kpChart(KpChartKind kind, int kpNumber,
                                          const TathKalaCalculationRequest& moment,
                                          const HoroscopeSettings& settings) {
    // One chart plays both parts, since the houses shown are those of the moment itself. kpNumber
    // is only copied into the answer and is not checked here; kpHorary does its own range check.
    const ChartPositions positions = kpPositions(moment, settings);
    return kpAnswer(kind, kpNumber, positions, positions, moment, settings);
}

KpChartResult ModuleCalculations::kpHorary(const KpHoraryWireRequest& request) {
    // The number is checked before any chart is cast, because it is used below to look up a
    // division's start.
    if (request.kpNumber < 1 || request.kpNumber > 249)
        throw std::invalid_argument("the horary number " + std::to_string(request.kpNumber) +
                                    " is outside 1 to 249");
    const TathKalaCalculationRequest& moment = momentOf(request.request);
    const HoroscopeSettings& settings = ChartCalculation::settingsOr(request.settings);
    // This chart keeps the real ascendant of the moment. The ruling planets need it even though
    // the answer shows houses built from the number.
    const ChartPositions own = kpPositions(moment, settings);
    // The number names the rising degree: the start of its division, and a hair past it so that the
    // division's own lords are read from it whatever the rounding.
    const ChartPositions asked =
        Ephemeris::withAscendant(own, moment.temporaryLatitude, moment.temporaryLongitude,
                                 Zodiac::horaryDivisionStart(request.kpNumber) + 1e-7, kpOptions(settings));
    return kpAnswer(KpChartKind::Horary, request.kpNumber, asked, own, moment, settings);
}

KpChartResult ModuleCalculations::kpGochara(const KpGocharaWireRequest& request) {
    // Both moments are required, and a missing one throws from momentOf. They are cast with the
    // same settings so that transit longitudes and natal cusps are measured in one zodiac.
    const TathKalaCalculationRequest& transit = momentOf(request.transit);
    const HoroscopeSettings& settings = ChartCalculation::settingsOr(request.settings);
    const ChartPositions natal = kpPositions(momentOf(request.natal), settings);
    const ChartPositions now = kpPositions(transit, settings);
    // The transiting bodies fall into the natal houses.
    ChartPositions over = now;
    // Ascendant, midheaven and houses must be replaced together, or the reported ascendant would
    // disagree with the first cusp. Everything else in the copy, the bodies included, stays that
    // of the transit.
    over.ascendant = natal.ascendant;
    over.midheaven = natal.midheaven;
    over.houses = natal.houses;
    // Zero stands in the number field because no horary number is involved. The unmodified transit
    // chart goes in as the moment's own, so its ascendant and weekday decide the ruling planets.
    KpChartResult r = kpAnswer(KpChartKind::Gochara, 0, over, now, transit, settings);
    // The answer's main ascendant is the natal one, so the transit's rising degree would be lost
    // without this.
    r.context->transitLagna = now.ascendant;
    return r;
}

double ModuleCalculations::solarReturn(const SolarReturnWireRequest& request) {
    // Zero is allowed: the search then starts ten days before birth and meets the birth position
    // itself.
    if (request.returnNumber < 0 || request.returnNumber > 200)
        throw std::invalid_argument("the return number is outside 0 to 200");
    // Start a little before the anniversary, so the crossing found is that year's.
    const double start =
        ChartCalculation::checkedJulianDay(request.birthJdUt) + request.returnNumber * 365.2422 - 10.0;
    // For return 30 the start lies 30 * 365.2422 - 10, about 10947.3 days after birth. The ten
    // days absorb the drift between the mean year and the real crossing; a start later than the
    // crossing would lead to the next year's return. The settings should be those under which the
    // natal longitude was reckoned, since another zodiac shifts the crossing.
    return Ephemeris::sunCrossing(
        Zodiac::normalize(request.natalSunLongitude), start,
        ChartCalculation::optionsFrom(ChartCalculation::settingsOr(request.settings)));
}

QList<double> ModuleCalculations::magicWheelPositions(const MagicWheelPositionsWireRequest& request) {
    // The answer is a bare list of numbers without body codes, so the order of
    // MagicWheelBodies::codes() is the only link between a value and its body.
    std::vector<std::string> codes;
    for (const QString& code : MagicWheelBodies::codes())
        codes.push_back(code.toStdString());
    const auto longitudes =
        Ephemeris::longitudes(ChartCalculation::checkedJulianDay(request.jdUt), codes,
                              ChartCalculation::optionsFrom(ChartCalculation::settingsOr(request.settings)));
    return QList<double>(longitudes.begin(), longitudes.end());
}

TextWireResult ModuleCalculations::transitReport(const TransitReportRequest& request) {
    if (!request.birth || !request.transit)
        throw std::invalid_argument("a transit report needs the birth and the transit chart");
    // The Lagna is the default base: any baseId other than 1 or 2 keeps it.
    int baseSign = request.birth->ascendantSign;
    QString base = ServerLanguage::say("the Lagna", "ලග්නයේ");
    const auto natalPlanets = request.birth->planets.value_or(QList<PlanetPositionDto>());
    // A planet may be stored under its short code or its English name, so both are tried. A
    // missing one throws, because there would be no sign to count from.
    const auto named = [&](const QString& code, const QString& name) {
        for (const auto& p : natalPlanets)
            if (p.name == code || p.name == name)
                return p.signNumber;
        throw std::invalid_argument("the birth chart has no " + name.toStdString());
    };
    if (request.baseId == 2) {
        baseSign = named(QStringLiteral("Mo"), QStringLiteral("Moon"));
        base = ServerLanguage::say("the natal Moon", "ජන්ම චන්ද්‍රයාගේ");
    } else if (request.baseId == 1) {
        baseSign = named(QStringLiteral("Su"), QStringLiteral("Sun"));
        base = ServerLanguage::say("the natal Sun", "ජන්ම රවියාගේ");
    }
    QStringList lines;
    for (const auto& p : request.transit->planets.value_or(QList<PlanetPositionDto>())) {
        // Counts signs inclusively from the base, which is house 1. With base sign 11 and a body
        // in sign 2, (2 - 11 + 12) % 12 + 1 gives 4. The added 12 keeps the left side of % from
        // going negative, where C++ would return a negative remainder.
        const int house = (p.signNumber - baseSign + 12) % 12 + 1;
        // The two languages use the placeholders in different orders, so the arguments are bound
        // by number. Passing all three in one arg call also keeps a percent sign in a name from
        // being taken for a placeholder.
        lines << ServerLanguage::say("%1 transits the %2 house from %3.", "%1 %3 සිට %2 භාවයේ ගමන් කරයි.")
                     .arg(ChartCalculation::bodyName(p.name.value_or(QString()).toStdString()),
                          ChartCalculation::ordinal(house), base);
    }
    return TextWireResult{lines.join(QLatin1Char('\n'))};
}

AnalysisResultDto ModuleCalculations::analysis(const AnalysisRequest& request) {
    if (!request.chart)
        throw std::invalid_argument("an analysis needs a chart");
    if (request.house < 1 || request.house > 12)
        throw std::invalid_argument("house " + std::to_string(request.house) + " is outside 1 to 12");
    // Whole-sign counting: with the ascendant in sign 10, house 5 is (9 + 4) % 12 + 1 = 2.
    const int sign = (request.chart->ascendantSign - 1 + request.house - 1) % 12 + 1;
    if (sign < 1)
        throw std::invalid_argument("the chart has no ascendant sign");
    QStringList occupants;
    // Occupancy is decided by sign number alone; degrees and cusps play no part.
    for (const auto& p : request.chart->planets.value_or(QList<PlanetPositionDto>()))
        if (p.signNumber == sign)
            occupants << ChartCalculation::bodyName(p.name.value_or(QString()).toStdString());
    QString content =
        ServerLanguage::say("The %1 house falls in %2, ruled by %3. ", "%1 භාවය %3 හිමි %2 රාශියයි. ")
            .arg(ChartCalculation::ordinal(request.house), ChartCalculation::signName(sign),
                 ChartCalculation::bodyName(Zodiac::signLord(sign)));
    content +=
        occupants.isEmpty()
            ? ServerLanguage::say(
                  "No body occupies it.",
                  "එහි කිසිදු ග්‍රහයෙක් නොසිටී.")
            : ServerLanguage::say("It holds %1.", "එහි %1 සිටී.").arg(occupants.join(QStringLiteral(", ")));
    return AnalysisResultDto{
        ServerLanguage::say("%1 house", "%1 භාවය").arg(ChartCalculation::ordinal(request.house)), content};
}

QList<SoundYoniItemDto> ModuleCalculations::soundYoni(const SoundYoniWireRequest& request) {
    constexpr int yoniCount = 8; // the yonis the program names, "NvString.SoundYoni.Yoni.0" to 7
    QList<SoundYoniItemDto> items;
    const QString text = request.text.value_or(QString());
    // A phrase in square brackets is read as one unit; everything else word by word.
    static const QRegularExpression unit(QStringLiteral("\\[[^\\]]*\\]|[^\\s\\[]+"));
    // The bracket alternative is tried first, so "ab [cd ef] gh" yields three units. An unclosed
    // "[" matches neither alternative and is skipped, leaving its words to be read singly.
    for (const auto& match : unit.globalMatch(text)) {
        const QString word = match.captured();
        // A leading "[" is proof enough, since the pattern lets one through only with its closing
        // bracket. Round brackets count only when they enclose a single word, because a space
        // inside them still splits the text.
        const bool bracketed = word.startsWith(QLatin1Char('[')) ||
                               (word.startsWith(QLatin1Char('(')) && word.endsWith(QLatin1Char(')')));
        SoundYoniItemDto item;
        item.word = word;
        item.decomposedLetters = soundLetters(word).join(QStringLiteral(" + "));
        // The seed is the word alone, so neither its place in the text nor its neighbours affect
        // the weight.
        SeededFill fill(word.toStdString());
        item.totalWeight = fill.integer(1, 108);
        // The remainder keeps the code within the names 0 to 7: a weight of 50 gives 2 and a
        // weight of 108 gives 4.
        item.yoniCode = item.totalWeight % yoniCount;
        item.yoniName = ServerLanguage::text(QStringLiteral("NvString.SoundYoni.Yoni.%1").arg(item.yoniCode));
        // Reads through yoniName, so it has to follow the assignment above.
        item.yoniSymbol = item.yoniName->left(1);
        item.isBracketedPhrase = bracketed;
        items.append(item);
    }
    return items;
}

} // namespace nv::devserver
