/*
 * Turns a moment, a place and horoscope settings into a full chart answer. The settings become
 * engine options, the engine returns positions, and row builders and helper classes turn those
 * into records with names in the answer's language. `calculate` drives this path and works on one
 * set of positions for most of the answer; the KP tables and the Sripati table get calculations of
 * their own. The methods keep no state between calls apart from constant tables and default
 * settings.
 */
#include "ChartCalculation.h"

#include "ChartFollowUps.h"
#include "ChartPoints.h"
#include "ChartReadings.h"
#include "ChartTables.h"
#include "KpTables.h"
#include "ModuleCalculations.h"
#include "PanchangaCalculator.h"
#include "ServerLanguage.h"
#include "WallClock.h"
#include "Zodiac.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace nv::devserver {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Rounding to whole seconds comes before the split, so minutes and seconds never show 60. For
// 187.068 the part within the sign is 7.068, which is 25444.8 and so 25445 seconds: 7 degrees, 4
// minutes, 5 seconds.
QString ChartCalculation::degreesInSign(double longitude) {
    const double inSign = std::fmod(Zodiac::normalize(longitude), 30.0);
    const long totalSeconds = std::lround(inSign * 3600.0);
    return QStringLiteral("%1°%2'%3\"")
        .arg(totalSeconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(totalSeconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(totalSeconds % 60, 2, 10, QLatin1Char('0'));
}

namespace {

// A missing time gives a null string. The zone is added as a fraction of a day (5.5 hours is about
// 0.229), and the first eleven characters, the date and its separator, are cut off.
QString clockText(std::optional<double> jdUt, double zoneHours) {
    if (!jdUt)
        return QString();
    return text(WallClock::fromJulianDay(*jdUt + zoneHours / 24.0).toIsoText().substr(11));
}

} // namespace

// Both signs must be 1 to 12. Adding 12 keeps the remainder from going negative: sign 2 with
// ascendant 11 gives (2 - 11 + 12) % 12 + 1 = 4, and the ascendant's own sign gives 1.
int ChartCalculation::houseOf(int sign, int ascendantSign) {
    return (sign - ascendantSign + 12) % 12 + 1;
}

// `chartOf` computes one divisional chart for each number here, so a new entry adds work and data
// to every full answer.
const std::vector<int>& ChartCalculation::standardDivisions() {
    static const std::vector<int> divisions{1, 2, 3, 4, 7, 9, 10, 12, 16, 20, 24, 27, 30, 40, 45, 60};
    return divisions;
}

QString ChartCalculation::bodyName(const std::string& code) {
    return ServerLanguage::body(code);
}

QString ChartCalculation::signName(int sign) {
    return ServerLanguage::sign(sign);
}

QString ChartCalculation::nakshatraName(int nakshatra) {
    return ServerLanguage::nakshatra(nakshatra);
}

const std::vector<std::string>& ChartCalculation::grahaCodes() {
    static const std::vector<std::string> codes{"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke"};
    return codes;
}

QString ChartCalculation::ordinal(int n) {
    return ServerLanguage::ordinal(n);
}

// The reference points into the caller's shared settings or to the static defaults, so the caller
// must keep its pointer alive while using it.
const HoroscopeSettings&
ChartCalculation::settingsOr(const std::shared_ptr<const HoroscopeSettings>& settings) {
    static const HoroscopeSettings defaults;
    return settings ? *settings : defaults;
}

double ChartCalculation::checkedJulianDay(double jdUt) {
    // The range is tested in the positive and then negated so that NaN, for which both comparisons
    // are false, is refused too. The bounds themselves are accepted.
    if (!(jdUt >= 1721425.5 && jdUt <= 2816787.5))
        throw std::invalid_argument("the moment " + std::to_string(jdUt) + " is outside the years 1 to 3000");
    return jdUt;
}

// The sunrise flags are not part of the settings and keep their default here; `positionsOf` fills
// them from the request.
CalcOptions ChartCalculation::optionsFrom(const HoroscopeSettings& settings, bool kpAyanamsa) {
    const AyanamsaSettings& a = settings.ayanamsa;
    CalcOptions o;
    o.ayanamsaMethod = kpAyanamsa ? a.kpMethod : a.standardMethod;
    o.ayanamsaOffsetSign = kpAyanamsa ? a.kpSign : a.standardSign;
    // The parts add up to decimal degrees: 1 degree, 30 minutes and 36 seconds make 1 + 0.5 + 0.01
    // = 1.51. The direction travels separately in the sign field.
    o.ayanamsaOffsetDegrees = kpAyanamsa
                                  ? a.kpDegrees + a.kpMinutes / 60.0 + a.kpSeconds / 3600.0
                                  : a.standardDegrees + a.standardMinutes / 60.0 + a.standardSeconds / 3600.0;
    const CalculationSettings& c = settings.calculation;
    o.trueNodes = c.rahuKetuMode == 1;
    o.apparentPositions = c.planetPositionMode == 1;
    o.useNutation = c.useNutation;
    o.bhavaSystemId = c.bhavaSystemId;
    o.startHousesFromMidpoint = c.startHousesFromMidpoint;
    return o;
}

WallClock ChartCalculation::wallClockOf(const DateTime& value) {
    const QDate d = value.date();
    const QTime t = value.time();
    // The ticks below a second join the seconds as a fraction: 5 seconds and 2,500,000 ticks
    // become 5.25.
    return WallClock{
        d.year(),   d.month(),
        d.day(),    t.hour(),
        t.minute(), t.second() + static_cast<double>(value.fractionTicks()) / DateTime::TicksPerSecond};
}

// The fraction is rounded to milliseconds of 10,000 ticks each: 12.3456 seconds become 12 whole
// seconds and 346 ms, or 3,460,000 ticks. Finer detail is lost on the way from the engine to a
// record. Parts that `fromParts` refuses yield a default DateTime instead of an error.
DateTime ChartCalculation::dateTimeOf(const WallClock& clock) {
    const int whole = static_cast<int>(std::floor(clock.second));
    const auto fraction = static_cast<std::int64_t>(std::llround((clock.second - whole) * 1000.0)) * 10'000;
    return DateTime::fromParts(clock.year, clock.month, clock.day, clock.hour, clock.minute, whole, fraction)
        .value_or(DateTime());
}

ChartDto ChartCalculation::chartOf(const ChartPositions& positions, bool withVargas,
                                   const QList<SpecialPoint>& specialPoints) {
    ChartDto chart;
    chart.ascendantLongitude = positions.ascendant;
    // The houses below are counted from this sign, so it has to be set before the loop.
    chart.ascendantSign = Zodiac::sign(positions.ascendant);
    QList<PlanetPositionDto> planets;
    for (const auto& b : positions.bodies) {
        PlanetPositionDto p;
        p.name = QString::fromStdString(b.code); // the program keys bodies by their two-letter codes
        p.longitude = b.longitude;
        p.signNumber = Zodiac::sign(b.longitude);
        p.houseNumber = houseOf(p.signNumber, chart.ascendantSign);
        p.isRetrograde = b.retrograde;
        planets.append(p);
    }
    chart.planets = planets;
    chart.specialPoints = specialPoints;
    if (withVargas) {
        // The divisional charts are computed from the record itself, so planets and special points
        // must already be in it. They gather in a local map, which keeps the chart passed to each
        // request free of earlier divisions.
        OrderedMap<QString, VargaPositions> vargas;
        for (const int d : standardDivisions())
            vargas.insertOrAssign(
                QStringLiteral("D%1.1").arg(d),
                ChartFollowUps::varga(VargaRequest{chart, d, 1, NatalChartDivisionKind::Legacy}));
        chart.vargas = vargas;
    }
    return chart;
}

ChartPositions ChartCalculation::positionsOf(const TathKalaCalculationRequest& request,
                                             const CalcOptions& options) {
    // Works on a copy, because the request's sunrise flags replace whatever the caller's options
    // hold.
    CalcOptions o = options;
    o.sunriseFlags = request.sunriseFlags;
    return Ephemeris::chart(wallClockOf(request.targetDateTime), request.timeZoneDifference,
                            request.temporaryLatitude, request.temporaryLongitude, o);
}

QList<KpBhavaRowDto> ChartCalculation::bhavaRows(const ChartPositions& positions) {
    QList<KpBhavaRowDto> rows;
    for (const auto& h : positions.houses) {
        // The lords, nakshatra and sign describe the point where the house starts, not its middle.
        const StarPlace place = Zodiac::place(h.start);
        KpBhavaRowDto b;
        b.house = QString::number(h.house);
        b.startLong = degreesInSign(h.start);
        b.nakshatra = nakshatraName(place.nakshatra);
        b.pada = QString::number(place.pada);
        b.starLord = bodyName(place.starLord);
        b.subLord = bodyName(place.subLord);
        b.subSubLord = bodyName(place.subSubLord);
        b.sign = signName(place.sign);
        b.signLord = bodyName(Zodiac::signLord(place.sign));
        rows.append(b);
    }
    return rows;
}

QList<KpGrahaRowDto> ChartCalculation::grahaRows(const ChartPositions& positions) {
    QList<KpGrahaRowDto> rows;
    for (const auto& body : positions.bodies) {
        const StarPlace place = Zodiac::place(body.longitude);
        KpGrahaRowDto g;
        g.planet = bodyName(body.code);
        // This house is looked up from the longitude and the calculated positions, whereas
        // `chartOf` counts whole signs from the ascendant, so the two numbers can differ for the
        // same body.
        g.house = QString::number(KpTables::houseOf(positions, body.longitude));
        g.sign = signName(place.sign);
        g.longitude = degreesInSign(body.longitude);
        g.nakshatra = nakshatraName(place.nakshatra);
        g.pada = QString::number(place.pada);
        g.starLord = bodyName(place.starLord);
        g.subLord = bodyName(place.subLord);
        g.subSubLord = bodyName(place.subSubLord);
        g.isRetrograde = body.retrograde;
        rows.append(g);
    }
    return rows;
}

// The order matters in places: the panchanga facts supply sunrise and sunset for the special
// points, the points go into the main chart, and later steps read that chart and the KP chart back
// out of the result.
TathKalaCalculationResult ChartCalculation::calculate(const TathKalaCalculationRequest& request,
                                                      const HoroscopeSettings& settings) {
    const double zone = request.timeZoneDifference;
    const double latitude = request.temporaryLatitude;
    const double longitude = request.temporaryLongitude;
    const ChartPositions positions = positionsOf(request, optionsFrom(settings));

    const PanchangaFacts facts =
        PanchangaCalculator::at(positions, latitude, longitude, zone, request.sunriseFlags);
    const auto points = ChartPoints::specialPoints(positions, facts.sunriseJdUt, facts.sunsetJdUt);
    const auto arudhas = ChartPoints::arudhas(positions);

    TathKalaCalculationResult r;
    r.tathKalaChart = chartOf(positions, true, ChartPoints::chartPoints(points, arudhas));
    // The transit chart is the same moment's chart without the divisional positions; nothing is
    // calculated anew.
    r.transitChart = r.tathKalaChart->withoutVargas();
    r.appliedAyanamsa = positions.ayanamsa;

    PanchangaDto panchanga;
    panchanga.sunrise = clockText(facts.sunriseJdUt, zone);
    panchanga.sunset = clockText(facts.sunsetJdUt, zone);
    panchanga.nextSunrise = clockText(facts.nextSunriseJdUt, zone);
    panchanga.thithi = ServerLanguage::tithi(facts.tithi);
    panchanga.karana = ServerLanguage::karana(facts.karana);
    panchanga.yoga = ServerLanguage::yoga(facts.yoga);
    panchanga.nakshatra = nakshatraName(facts.nakshatra);
    panchanga.hora = bodyName(facts.horaLord);
    r.panchanga = panchanga;
    // Near the poles the Sun may not rise on a day; the field then keeps its default.
    if (facts.sunriseJdUt)
        r.momentSunriseJdUt = *facts.sunriseJdUt;

    QList<HouseCuspDto> cusps;
    for (const auto& h : positions.houses) {
        const StarPlace place = Zodiac::place(h.start);
        HouseCuspDto c;
        c.houseNumber = h.house;
        c.startLongitude = h.start;
        c.midLongitude = h.mid;
        c.endLongitude = h.end;
        c.starLord = bodyName(place.starLord);
        c.subLord = bodyName(place.subLord);
        c.subSubLord = bodyName(place.subSubLord);
        cusps.append(c);
    }
    r.houseCusps = cusps;

    r.gridRows = ChartTables::gridRows(positions);
    r.ashtakaVarga = ChartTables::ashtakaVarga(positions);
    r.extraDetails = ChartReadings::extraDetails(positions, facts);
    r.specialPoints = points;
    r.shadvargaRows = ChartTables::shadvargaRows(positions);
    r.arudhas = arudhas;
    r.astronomyRows = ChartTables::astronomyRows(positions);
    r.aspectMatrixRows = ChartTables::aspectMatrix(positions);
    // The KP tables are the KP chart's: Placidus cusps in the KP ayanamsa.
    r.kpChart = ModuleCalculations::kpChart(KpChartKind::Natal, 0, request, settings);
    // These fields repeat tables held inside the KP chart, so they can be filled only after it.
    r.kpBhavaRows = r.kpChart->bhavaRows;
    r.kpGrahaRows = r.kpChart->grahaRows;
    r.kpRulingPlanets = r.kpChart->rulingPlanets;
    r.kpSignificators = r.kpChart->significators;
    // Sripati's bhavas have the Porphyry cusps as their middles.
    CalcOptions sripatiOptions = optionsFrom(settings);
    // Only the house system and the start rule are forced; the ayanamsa and position choices stay
    // those of the settings. The changed houses need a second run of the engine, while the planets
    // come from the main chart.
    sripatiOptions.bhavaSystemId = 2;
    sripatiOptions.startHousesFromMidpoint = true;
    r.sripati = ChartTables::sripati(positionsOf(request, sripatiOptions),
                                     r.tathKalaChart->planets.value_or(QList<PlanetPositionDto>()));
    r.rashiTables = ChartTables::tables(positions, points, arudhas);
    r.insights = ChartReadings::insights(positions, r.tathKalaChart->withoutVargas(), facts,
                                         wallClockOf(request.targetDateTime), settings);
    return r;
}

} // namespace nv::devserver
