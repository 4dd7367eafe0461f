/*
 * Turns computed positions and the day's panchanga facts into the short readings shown beside a
 * chart. extraDetails() gives the figures of the moment, while insights() builds the information
 * panel, the health text, the Moon's dasas, Saturn's vehicles and the star details. Both reduce
 * longitudes to signs and stars through Zodiac and take their wording from ServerLanguage and
 * ChartCalculation, so the texts follow the answer's language. The transit text and the dasa
 * records are handed on to ModuleCalculations and ChartFollowUps.
 */
#include "ChartReadings.h"

#include "ChartCalculation.h"
#include "ChartFollowUps.h"
#include "DasaCalculator.h"
#include "Divisions.h"
#include "ModuleCalculations.h"
#include "SeededFill.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <array>
#include <cmath>

namespace nv::devserver {

namespace {

// The order matters: extraDetails() steps through this ring to find one hora lord from another.
const std::array<const char*, 7> chaldean{"Sa", "Ju", "Ma", "Su", "Ve", "Me", "Mo"};

// A code that is not in the ring gives 0, the same answer as for Saturn, so the caller cannot tell
// the two apart.
std::size_t chaldeanIndex(const std::string& code) {
    for (std::size_t i = 0; i < chaldean.size(); ++i)
        if (code == chaldean[i])
            return i;
    return 0;
}

// The items for one longitude, used alike for the Moon and the ascendant. Gana, yoni and nadi
// depend on the star alone, the pada on the place within it.
QList<MainInfoItem> starItems(double longitude) {
    const StarPlace p = Zodiac::place(longitude);
    return {
        {ServerLanguage::text("NvString.Main.Field.Nakshatra"), ChartCalculation::nakshatraName(p.nakshatra)},
        {ServerLanguage::say("Pada", "පාදය"), QString::number(p.pada)},
        {ServerLanguage::text("NvString.Main.Field.Lord"), ChartCalculation::bodyName(p.starLord)},
        {ServerLanguage::text("NvString.Main.Field.Gana"), ServerLanguage::gana(p.nakshatra)},
        {ServerLanguage::text("NvString.Main.Field.Yoni"), ServerLanguage::yoni(p.nakshatra)},
        {ServerLanguage::text("NvString.Main.Field.Nadi"), ServerLanguage::nadi(p.nakshatra)}};
}

// Saturn's vehicle: the count from one star to the other, in nine.
std::pair<QString, QString> vahana(int fromStar, int toStar) {
    struct Vehicle {
        const char* name;
        const char* nameSi;
        const char* result;
        const char* resultSi;
    };
    static const std::array<Vehicle, 9> vehicles{
        {{"Donkey", "බූරුවා", "Losses and worry.", "පාඩු සහ කනස්සල්ල."},
         {"Horse", "අශ්වයා", "Gains and comfort.", "ලාභ සහ සැප පහසුව."},
         {"Elephant", "ඇතා", "Honour and wealth.", "ගෞරවය සහ ධනය."},
         {"Buffalo", "මීහරකා", "Quarrels and illness.", "කලහ සහ රෝග පීඩා."},
         {"Jackal", "හිවලා", "Fear and hindrance.", "බිය සහ බාධක."},
         {"Lion", "සිංහයා", "Success over rivals.", "සතුරන් අබිබවා ජය."},
         {"Crow", "කපුටා", "Discord at home.", "නිවසේ අසමගිය."},
         {"Peacock", "මොණරා", "Good fortune.", "වාසනාව."},
         {"Swan", "හංසයා", "Happiness and learning.",
          "සතුට සහ අධ්‍යාපන දියුණුව."}}};
    // Adding 27 keeps the count from going negative: from star 27 to star 1 it is 1, the Horse.
    // The same star at both ends gives 0, the Donkey. The table has to keep its nine entries in
    // this order, since the remainder is the index.
    const Vehicle& v = vehicles[static_cast<std::size_t>((toStar - fromStar + 27) % 27 % 9)];
    return {ServerLanguage::say(v.name, v.nameSi), ServerLanguage::say(v.result, v.resultSi)};
}

} // namespace

TathKalaExtraDetailsDto ChartReadings::extraDetails(const ChartPositions& positions,
                                                    const PanchangaFacts& facts) {
    // Rounding to whole seconds comes before the split, so a second never shows as 60. A time of
    // 23.99999 hours rounds to 86400 seconds and, with the hours taken modulo 24, reads 00:00:00.
    const long seconds = std::lround(positions.siderealTimeHours * 3600.0);
    const std::size_t hora = chaldeanIndex(facts.horaLord);
    TathKalaExtraDetailsDto d;
    d.siderealTime = QStringLiteral("%1:%2:%3")
                         .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
                         .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    // The fifth lord counted with the hora lord as the first, hence 4 steps. From the Sun at index
    // 3 this is 7 % 7 = 0, Saturn.
    d.panchamaHora = ChartCalculation::bodyName(chaldean[(hora + 4) % 7]);
    // This value is drawn from a fill seeded with the moment, not reckoned from the hora. The seed
    // text has six decimals of a day, so moments that agree to that depth share a seed.
    SeededFill fill(std::to_string(positions.jdUt));
    d.sukshmaHora = ChartCalculation::bodyName(chaldean[static_cast<std::size_t>(fill.integer(0, 6))]);
    // The 22nd drekkana and the 64th navamsa both begin 210° on.
    d.drekkanaLord22 =
        ChartCalculation::bodyName(Zodiac::signLord(Divisions::sign(positions.ascendant + 210.0, 3)));
    // Twenty-one drekkanas of 10° and sixty-three navamsas of 3°20' both make 210°. The drekkana
    // is counted from the ascendant, the navamsa from the Moon.
    d.navamsaLord64 = ChartCalculation::bodyName(
        Zodiac::signLord(Divisions::sign(positions.body("Mo").longitude + 210.0, 9)));
    d.deltaT = positions.deltaTSeconds;
    d.gati = positions.body("Mo").speed;
    return d;
}

ChartInsights ChartReadings::insights(const ChartPositions& positions, const ChartDto& chart,
                                      const PanchangaFacts& facts, const WallClock& birth,
                                      const HoroscopeSettings& settings) {
    const double moon = positions.body("Mo").longitude;
    const StarPlace moonPlace = Zodiac::place(moon);
    const StarPlace lagna = Zodiac::place(positions.ascendant);
    const int saturnStar = Zodiac::nakshatra(positions.body("Sa").longitude);

    ChartInsights in;
    using L = ServerLanguage;
    in.infoPanel = QList<MainInfoSection>{
        {L::say("Birth", "උපත"),
         QList<MainInfoItem>{
             {L::text("NvString.Main.Field.Ascendant"), ChartCalculation::signName(lagna.sign)},
             {L::say("Rasi", "චන්ද්‍ර රාශිය"),
              ChartCalculation::signName(moonPlace.sign)},
             {L::text("NvString.Main.Field.Nakshatra"),
              QStringLiteral("%1 %2")
                  .arg(ChartCalculation::nakshatraName(moonPlace.nakshatra))
                  .arg(moonPlace.pada)}}},
        {L::text("NvString.Main.Section.Panchanga"),
         QList<MainInfoItem>{{L::say("Weekday", "වාරය"), L::weekday(facts.weekday)},
                             {L::text("NvString.Main.Field.Tithi"), L::tithi(facts.tithi)},
                             {L::text("NvString.Main.Field.Yoga"), L::yoga(facts.yoga)},
                             {L::text("NvString.Main.Field.Karana"), L::karana(facts.karana)}}},
        {L::text("NvString.Main.Field.Ayanamsa"),
         QList<MainInfoItem>{{L::say("Applied", "යෙදූ අගය"), QString::number(positions.ayanamsa, 'f', 4)}}}};

    // The sixth sign counted from the ascendant's as the first: an ascendant in sign 9 gives (8 +
    // 5) % 12 + 1 = 2.
    const int sixth = (lagna.sign - 1 + 5) % 12 + 1;
    const std::string lord = Zodiac::signLord(sixth);
    const int lordHouse = ChartCalculation::houseOf(Zodiac::sign(positions.body(lord).longitude), lagna.sign);
    // The five bodies tried here are the ones the text calls malefics; another body in the 6th
    // house is not mentioned.
    QStringList occupants;
    for (const auto& code : {"Su", "Ma", "Sa", "Ra", "Ke"})
        if (ChartCalculation::houseOf(Zodiac::sign(positions.body(code).longitude), lagna.sign) == 6)
            occupants << ChartCalculation::bodyName(code);
    // The four values go in with a single arg call, so a percent sign inside one of them is not
    // taken for a place to fill. The list of occupants is joined into its own sentence first.
    in.healthReport =
        L::say("The 6th house falls in %1; its lord %2 stands in the %3 house. %4",
               "6 වන භාවය %1 රාශියයි; එහි අධිපති %2 %3 භාවයේ සිටී. %4")
            .arg(ChartCalculation::signName(sixth), ChartCalculation::bodyName(lord),
                 ChartCalculation::ordinal(lordHouse),
                 occupants.isEmpty()
                     ? L::say("No malefic occupies it.", "6 වන භාවයේ කිසිදු පාප ග්‍රහයෙක් "
                                                         "නොසිටී.")
                     : L::say("It holds %1.", "6 වන භාවයේ %1 සිටී.").arg(occupants.join(QStringLiteral(", "))));
    // The same chart stands in both chart places of the request, so no second moment enters the
    // reading, and only the text of the answer is kept.
    in.transitReportFromMoon = ModuleCalculations::transitReport(TransitReportRequest{chart, chart, 2}).text;
    // The periods start from the Moon's longitude and the birth's wall clock, with the year length
    // the user has set.
    in.moonVimsottari = ChartFollowUps::dasaRecords(
        DasaCalculator::periods(DasaSystem::Vimsottari, moon, birth, settings.calculation.dasaYearLength));
    in.moonLordCode = QString::fromStdString(moonPlace.starLord);
    in.moonSubCode = QString::fromStdString(moonPlace.subLord);
    // The two counts run in opposite directions. With the Moon in star 4 and Saturn in star 10 the
    // first is 6, the Crow, and the second 21 % 9 = 3, the Buffalo. The two indexes add up to 9
    // unless both are 0.
    const auto [transitName, transitResult] = vahana(moonPlace.nakshatra, saturnStar);
    const auto [natalName, natalResult] = vahana(saturnStar, moonPlace.nakshatra);
    in.vahana = VahanaInfo{transitName, transitResult, natalName, natalResult};
    // The texts "moon" and "lagna" are keys for the reader of the answer, not words to translate.
    OrderedMap<QString, std::optional<QList<MainInfoItem>>> details;
    details.insertOrAssign(QStringLiteral("moon"), starItems(moon));
    details.insertOrAssign(QStringLiteral("lagna"), starItems(positions.ascendant));
    in.nakshatraDetails = details;
    return in;
}

} // namespace nv::devserver
