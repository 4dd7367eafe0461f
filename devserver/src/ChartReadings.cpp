#include "ChartReadings.h"

#include "ChartCalculation.h"
#include "ChartFollowUps.h"
#include "DasaCalculator.h"
#include "Divisions.h"
#include "ModuleCalculations.h"
#include "SeededFill.h"
#include "Zodiac.h"

#include <array>
#include <cmath>

namespace nv::devserver {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

const std::array<const char*, 7> chaldean{"Sa", "Ju", "Ma", "Su", "Ve", "Me", "Mo"};

std::size_t chaldeanIndex(const std::string& code) {
    for (std::size_t i = 0; i < chaldean.size(); ++i)
        if (code == chaldean[i])
            return i;
    return 0;
}

QList<MainInfoItem> starItems(double longitude) {
    static const std::array<const char*, 3> nadis{"Adi", "Madhya", "Antya"};
    const StarPlace p = Zodiac::place(longitude);
    return {{QStringLiteral("Nakshatra"), ChartCalculation::nakshatraName(p.nakshatra)},
            {QStringLiteral("Pada"), QString::number(p.pada)},
            {QStringLiteral("Lord"), ChartCalculation::bodyName(p.starLord)},
            {QStringLiteral("Gana"), text(Zodiac::ganaOf(p.nakshatra))},
            {QStringLiteral("Yoni"), text(Zodiac::yoniOf(p.nakshatra))},
            {QStringLiteral("Nadi"),
             QLatin1String(nadis[static_cast<std::size_t>(Zodiac::nadiOf(p.nakshatra) - 1)])}};
}

// Saturn's vehicle: the count from one star to the other, in nine.
std::pair<QString, QString> vahana(int fromStar, int toStar) {
    static const std::array<std::pair<const char*, const char*>, 9> vehicles{
        {{"Donkey", "Losses and worry."},
         {"Horse", "Gains and comfort."},
         {"Elephant", "Honour and wealth."},
         {"Buffalo", "Quarrels and illness."},
         {"Jackal", "Fear and hindrance."},
         {"Lion", "Success over rivals."},
         {"Crow", "Discord at home."},
         {"Peacock", "Good fortune."},
         {"Swan", "Happiness and learning."}}};
    const auto& [name, result] = vehicles[static_cast<std::size_t>((toStar - fromStar + 27) % 27 % 9)];
    return {QLatin1String(name), QLatin1String(result)};
}

} // namespace

TathKalaExtraDetailsDto ChartReadings::extraDetails(const ChartPositions& positions,
                                                    const PanchangaFacts& facts) {
    const long seconds = std::lround(positions.siderealTimeHours * 3600.0);
    const std::size_t hora = chaldeanIndex(facts.horaLord);
    TathKalaExtraDetailsDto d;
    d.siderealTime = QStringLiteral("%1:%2:%3")
                         .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
                         .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                         .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    d.panchamaHora = ChartCalculation::bodyName(chaldean[(hora + 4) % 7]);
    SeededFill fill(std::to_string(positions.jdUt));
    d.sukshmaHora = ChartCalculation::bodyName(chaldean[static_cast<std::size_t>(fill.integer(0, 6))]);
    // The 22nd drekkana and the 64th navamsa both begin 210° on.
    d.drekkanaLord22 =
        ChartCalculation::bodyName(Zodiac::signLord(Divisions::sign(positions.ascendant + 210.0, 3)));
    d.navamsaLord64 = ChartCalculation::bodyName(
        Zodiac::signLord(Divisions::sign(positions.body("Mo").longitude + 210.0, 9)));
    d.deltaT = positions.deltaTSeconds;
    d.gati = positions.body("Mo").speed;
    return d;
}

ChartInsights ChartReadings::insights(const ChartPositions& positions, const ChartDto& chart,
                                      const PanchangaFacts& facts, const WallClock& birth,
                                      const HoroscopeSettings& settings) {
    static const std::array<const char*, 7> weekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    const double moon = positions.body("Mo").longitude;
    const StarPlace moonPlace = Zodiac::place(moon);
    const StarPlace lagna = Zodiac::place(positions.ascendant);
    const int saturnStar = Zodiac::nakshatra(positions.body("Sa").longitude);

    ChartInsights in;
    in.infoPanel = QList<MainInfoSection>{
        {QStringLiteral("Birth"),
         QList<MainInfoItem>{
             {QStringLiteral("Lagna"), ChartCalculation::signName(lagna.sign)},
             {QStringLiteral("Rasi"), ChartCalculation::signName(moonPlace.sign)},
             {QStringLiteral("Nakshatra"), QStringLiteral("%1 %2")
                                               .arg(ChartCalculation::nakshatraName(moonPlace.nakshatra))
                                               .arg(moonPlace.pada)}}},
        {QStringLiteral("Panchanga"),
         QList<MainInfoItem>{
             {QStringLiteral("Weekday"), QLatin1String(weekdays[static_cast<std::size_t>(facts.weekday)])},
             {QStringLiteral("Thithi"), text(facts.tithiName)},
             {QStringLiteral("Yoga"), text(facts.yogaName)},
             {QStringLiteral("Karana"), text(facts.karanaName)}}},
        {QStringLiteral("Ayanamsa"),
         QList<MainInfoItem>{{QStringLiteral("Applied"), QString::number(positions.ayanamsa, 'f', 4)}}}};

    const int sixth = (lagna.sign - 1 + 5) % 12 + 1;
    const std::string lord = Zodiac::signLord(sixth);
    const int lordHouse = ChartCalculation::houseOf(Zodiac::sign(positions.body(lord).longitude), lagna.sign);
    QStringList occupants;
    for (const auto& code : {"Su", "Ma", "Sa", "Ra", "Ke"})
        if (ChartCalculation::houseOf(Zodiac::sign(positions.body(code).longitude), lagna.sign) == 6)
            occupants << ChartCalculation::bodyName(code);
    in.healthReport =
        QStringLiteral("The 6th house falls in %1; its lord %2 stands in the %3 house. %4")
            .arg(ChartCalculation::signName(sixth), ChartCalculation::bodyName(lord),
                 ChartCalculation::ordinal(lordHouse),
                 occupants.isEmpty()
                     ? QStringLiteral("No malefic occupies it.")
                     : QStringLiteral("It holds %1.").arg(occupants.join(QStringLiteral(", "))));
    in.transitReportFromMoon = ModuleCalculations::transitReport(TransitReportRequest{chart, chart, 2}).text;
    in.moonVimsottari = ChartFollowUps::dasaRecords(
        DasaCalculator::periods(DasaSystem::Vimsottari, moon, birth, settings.calculation.dasaYearLength));
    in.moonLordCode = text(moonPlace.starLord);
    in.moonSubCode = text(moonPlace.subLord);
    const auto [transitName, transitResult] = vahana(moonPlace.nakshatra, saturnStar);
    const auto [natalName, natalResult] = vahana(saturnStar, moonPlace.nakshatra);
    in.vahana = VahanaInfo{transitName, transitResult, natalName, natalResult};
    OrderedMap<QString, std::optional<QList<MainInfoItem>>> details;
    details.insertOrAssign(QStringLiteral("moon"), starItems(moon));
    details.insertOrAssign(QStringLiteral("lagna"), starItems(positions.ascendant));
    in.nakshatraDetails = details;
    return in;
}

} // namespace nv::devserver
