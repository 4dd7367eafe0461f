/*
 * Produces the texts of a printed horoscope: the birth narrative, the detail rows, the footer
 * sentence and the dasa tables. One request is worked out in two ways, as a finished chart whose
 * panchanga strings fill their rows directly, and as raw positions from which names, divisions and
 * the dasa balance are derived. Small helpers turn longitudes and numbers into words in the
 * server's language, and the narrative and footer are templates filled by key. All parts share one
 * birth time, Moon longitude and year length, which keeps the narrative's balance in step with the
 * tables.
 */
#include "PrintTextWriter.h"

#include "ChartCalculation.h"
#include "DasaCalculator.h"
#include "Divisions.h"
#include "PanchangaCalculator.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace nv::devserver {

namespace {

using L = ServerLanguage;

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString signName(double longitude) {
    return ChartCalculation::signName(Zodiac::sign(longitude));
}

QString degrees(double value) {
    return QString::number(value, 'f', 4) + QChar(0x00B0);
}

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// A dasa lord as printed: a planet by its name, a Yogini by hers.
QString lordName(const std::string& lord) {
    static const std::map<std::string, const char*> yoginis{{"Mangala", "මංගලා"},
                                                            {"Pingala", "පිංගලා"},
                                                            {"Dhanya", "ධාන්‍යා"},
                                                            {"Bhramari", "භ්‍රාමරී"},
                                                            {"Bhadrika", "භද්‍රිකා"},
                                                            {"Ulka", "උල්කා"},
                                                            {"Siddha", "සිද්ධා"},
                                                            {"Sankata", "සංකටා"}};
    // Planets are tried first, then the Yogini table. A lord known to neither is printed as it
    // came, so a new dasa system shows its raw names and does not fail.
    if (const std::string code = Zodiac::bodyCode(lord); !code.empty())
        return ChartCalculation::bodyName(code);
    if (const auto yogini = yoginis.find(lord); yogini != yoginis.end())
        return L::say(lord.c_str(), yogini->second);
    return text(lord);
}

// A maha period per block, each with its sub-periods and when they begin.
QList<DasaPrintBlock> blocks(DasaSystem system, double moon, const WallClock& birth, double yearDays) {
    QList<DasaPrintBlock> list;
    // Only two levels are expanded. Each line carries the start of its sub-period and no end.
    for (const auto& maha : DasaCalculator::periods(system, moon, birth, yearDays)) {
        QList<DasaPrintLine> lines;
        for (const auto& sub : DasaCalculator::children(system, maha))
            lines.append(DasaPrintLine{lordName(maha.name), lordName(sub.name),
                                       ChartCalculation::dateTimeOf(sub.start)});
        list.append(DasaPrintBlock{lordName(maha.name), lines});
    }
    return list;
}

// The lord of the sign a longitude falls in within a division, by name.
QString divisionLord(double longitude, int division) {
    // The sign is first found within the division and its lord taken from that, so the lord
    // matches the sign divisionSign prints for the same arguments.
    return ChartCalculation::bodyName(Zodiac::signLord(Divisions::sign(longitude, division)));
}

QString divisionSign(double longitude, int division) {
    return ChartCalculation::signName(Divisions::sign(longitude, division));
}

// The nakshatra's attributes as the birth narrative names them, from the program's marriage tables.
struct StarAttributes {
    // attributesOf fills these by position. All are strings, so a changed order would still
    // compile and print values under the wrong headings.
    QString rajju, tree, bird, element, gotra, gender;
};

StarAttributes attributesOf(int nakshatra) {
    static const std::array<int, 9> rajju{0, 1, 2, 3, 4, 4, 3, 2, 1};
    const auto keyed = [](const char* table, int index) {
        return L::text(QStringLiteral("NvString.Marriage.%1.%2").arg(QLatin1String(table)).arg(index));
    };
    // The tables and text keys count from 0, nakshatras from 1. A nakshatra below 1 would make the
    // array index negative.
    const int n = nakshatra - 1;
    // The three stars of the neuter gender; the others alternate, the first being male.
    const bool neuter = nakshatra == 5 || nakshatra == 19 || nakshatra == 24;
    // Stars are shared out in three ways: by remainder, so that the values cycle; by n itself, one
    // tree per star; and by n * 5 / 27, which cuts the 27 stars into five consecutive runs. There,
    // n = 5 gives 25 / 27 = 0 and n = 6 gives 30 / 27 = 1, so the first run has six stars. For
    // gender, nakshatra 6 has n = 5 and takes key 1, while a neuter star takes key 2 whatever its
    // parity.
    return {keyed("Rajju", rajju[static_cast<std::size_t>(n % 9)]),
            keyed("Wruksha", n),
            keyed("Pakshi", std::min(4, n * 5 / 27)),
            keyed("Bhuta", n % 5),
            keyed("Gotra", n % 7),
            keyed("Gender", neuter ? 2 : n % 2)};
}

// Fire signs are Kshatriya, earth Vaishya, air Shudra and water Brahmana.
QString varnaOf(int moonSign) {
    // Elements repeat every four signs, starting with fire at sign 1. Sign 4, a water sign, has
    // index 3 and so takes key 0, the Brahmana text.
    static const std::array<int, 4> byElement{1, 2, 3, 0};
    return L::text(QStringLiteral("NvString.Marriage.Varna.%1")
                       .arg(byElement[static_cast<std::size_t>((moonSign - 1) % 4)]));
}

} // namespace

PrintTexts PrintTextWriter::write(const PrintTextRequest& request) {
    if (!request.request)
        throw std::invalid_argument("the request carries no moment and place");
    const HoroscopeSettings& settings = ChartCalculation::settingsOr(request.settings);
    const TathKalaCalculationRequest& moment = *request.request;
    // This result is used only for its ready-made panchanga strings; the calculations below work
    // on positions, cast from the same moment and settings.
    const TathKalaCalculationResult chart = ChartCalculation::calculate(moment, settings);
    const ChartPositions positions =
        ChartCalculation::positionsOf(moment, ChartCalculation::optionsFrom(settings));
    // The weekday in these facts runs from sunrise where one is found, while the printed date is
    // the civil one. A birth at 03:00 on a Monday can therefore be printed with Monday's date and
    // Sunday's name.
    const PanchangaFacts facts =
        PanchangaCalculator::at(positions, moment.temporaryLatitude, moment.temporaryLongitude,
                                moment.timeZoneDifference, moment.sunriseFlags);
    const WallClock birth = ChartCalculation::wallClockOf(moment.targetDateTime);
    const std::string iso = birth.toIsoText();
    // The split relies on a ten-character date followed by one separator, so the time starts at
    // position 11.
    const QString date = text(iso.substr(0, 10));
    const QString time = text(iso.substr(11));
    const double moon = positions.body("Mo").longitude;
    const double ascendant = positions.ascendant;
    const StarPlace moonPlace = Zodiac::place(moon);
    const QString nakshatra = ChartCalculation::nakshatraName(moonPlace.nakshatra);
    const HoroscopeFileMetadata metadata = request.metadata.value_or(HoroscopeFileMetadata());
    const QString name = metadata.userName.value_or(QString());
    // Without metadata the wording falls back to the boy's text, whereas the sex row further down
    // stays blank.
    const QString child =
        L::text(!request.metadata || metadata.isMale ? "NvString.Book.Boy" : "NvString.Book.Girl");
    QStringList placeParts;
    // Absent and empty parts are both left out, so the joined place never shows a stray comma.
    for (const auto& part : {metadata.placeE, metadata.prov, metadata.country})
        if (part && !part->isEmpty())
            placeParts << *part;
    // A chart without a panchanga yields an empty record, and its rows are printed without values.
    const PanchangaDto panchanga = chart.panchanga.value_or(PanchangaDto());
    // A year length of zero or less is replaced because the balance below divides by it.
    const double yearDays =
        settings.calculation.dasaYearLength > 0 ? settings.calculation.dasaYearLength : 365.2425;

    // The time since sunrise in Sinhala hours (paya, 24 minutes), vinadi (24 s) and tatpara (0.4 s).
    const long tatparas =
        facts.sunriseJdUt ? std::lround(std::max(0.0, positions.jdUt - *facts.sunriseJdUt) * 86400.0 / 0.4)
                          : 0;
    // What remains of the major period running at birth.
    const auto vimsottari = DasaCalculator::periods(DasaSystem::Vimsottari, moon, birth, yearDays);
    // The first period is the one running at birth, so its end minus the birth is what remains.
    // The call to front() needs at least one period, and the lower limit of zero keeps rounding
    // from giving a negative balance.
    const double balanceDays = std::max(0.0, vimsottari.front().end.toJulianDay() - birth.toJulianDay());
    // Each step truncates and passes the remainder on. With a year of 365.25 days, a balance of
    // 1000 days gives 2 years and leaves 269.5 days; months of 30.4375 days take 8 of these, and
    // 26 whole days remain.
    const int balanceYears = static_cast<int>(balanceDays / yearDays);
    const double monthDays = yearDays / 12.0;
    const int balanceMonths = static_cast<int>((balanceDays - balanceYears * yearDays) / monthDays);
    const int balanceRest =
        static_cast<int>(balanceDays - balanceYears * yearDays - balanceMonths * monthDays);
    const StarAttributes star = attributesOf(moonPlace.nakshatra);
    const QString ascendantLord = ChartCalculation::bodyName(Zodiac::signLord(Zodiac::sign(ascendant)));

    PrintTexts t;
    // The keys must match the placeholders of the template. The Shaka year is taken to turn on 1
    // April: March 2000 gives 1921 and May 2000 gives 1922. The time since sunrise is split from
    // one total: 90 minutes are 13500 tatpara, hence 13500 / 3600 = 3 paya, 225 % 60 = 45 vinadi
    // and 0 tatpara. With no sunrise found all three print as 0.
    t.narrative = L::fill(QStringLiteral("NvString.Book.Narrative"),
                          {{"ShakaYear", QString::number(birth.year - (birth.month >= 4 ? 78 : 79))},
                           {"SunSign", signName(positions.body("Su").longitude)},
                           {"Tithi", L::tithi(facts.tithi)},
                           {"Weekday", L::weekday(facts.weekday)},
                           {"Paya", QString::number(tatparas / 3600)},
                           {"Vinadi", QString::number(tatparas / 60 % 60)},
                           {"Tatpara", QString::number(tatparas % 60)},
                           {"Lagna", signName(ascendant)},
                           {"LagnaLord", ascendantLord},
                           {"Hora", divisionSign(ascendant, 2)},
                           {"HoraLord", divisionLord(ascendant, 2)},
                           {"Drekkana", divisionSign(ascendant, 3)},
                           {"DrekkanaLord", divisionLord(ascendant, 3)},
                           {"Navamsa", divisionSign(ascendant, 9)},
                           {"NavamsaLord", divisionLord(ascendant, 9)},
                           {"Dwadasamsa", divisionSign(ascendant, 12)},
                           {"DwadasamsaLord", divisionLord(ascendant, 12)},
                           {"Trimsamsa", divisionSign(ascendant, 30)},
                           {"TrimsamsaLord", divisionLord(ascendant, 30)},
                           {"Nakshatra", nakshatra},
                           {"NakshatraLord", ChartCalculation::bodyName(moonPlace.starLord)},
                           {"Pada", QString::number(moonPlace.pada)},
                           {"Gana", L::gana(moonPlace.nakshatra)},
                           {"Yoni", L::yoni(moonPlace.nakshatra)},
                           {"Rajju", star.rajju},
                           {"Tree", star.tree},
                           {"Bird", star.bird},
                           {"Element", star.element},
                           {"Gotra", star.gotra},
                           {"Varna", varnaOf(moonPlace.sign)},
                           {"Gender", star.gender},
                           {"Nadi", L::nadi(moonPlace.nakshatra)},
                           {"Child", child},
                           {"DasaYears", QString::number(balanceYears)},
                           {"DasaMonths", QString::number(balanceMonths)},
                           {"DasaDays", QString::number(balanceRest)},
                           {"DasaLord", lordName(vimsottari.front().name)}});
    // Each row is a label and its value, printed in this order. The Rasi row shows the Moon's sign
    // and the Ascendant row the rising sign, both from the same positions as the narrative.
    t.birthRows = QList<PrintDetailRow>{
        {L::say("Name", "නම"), name},
        {L::text("NvString.Print.Field.Sex"), !request.metadata ? QString()
                                              : metadata.isMale ? L::say("Male", "පුරුෂ")
                                                                : L::say("Female", "ස්ත්‍රී")},
        {L::say("Place", "උපන් ස්ථානය"), placeParts.join(QStringLiteral(", "))},
        {L::text("NvString.Print.Field.BirthDate"), date},
        {L::text("NvString.Print.Field.BirthTime"), time},
        {L::say("Latitude", "අක්ෂාංශය"), degrees(moment.temporaryLatitude)},
        {L::say("Longitude", "දේශාංශය"), degrees(moment.temporaryLongitude)},
        {L::say("Time zone", "වේලා කලාපය"), QString::number(double(moment.timeZoneDifference), 'f', 2)},
        {L::text("NvString.Main.Field.Ayanamsa"), degrees(positions.ayanamsa)},
        {L::text("NvString.Main.Field.Ascendant"), signName(ascendant)},
        {L::say("Rasi", "චන්ද්‍ර රාශිය"), signName(moon)},
        {L::text("NvString.Main.Field.Nakshatra"),
         nakshatra + QStringLiteral(" ") + QString::number(moonPlace.pada)},
    };
    // These values come ready-worded from the calculated chart, not from the numeric facts used in
    // the narrative.
    t.panchangaRows = QList<PrintDetailRow>{
        {L::say("Sunrise", "සූර්‍යෝදය"), panchanga.sunrise},
        {L::say("Sunset", "සූර්‍යාස්තය"), panchanga.sunset},
        {L::text("NvString.Main.Field.Tithi"), panchanga.thithi},
        {L::text("NvString.Main.Field.Nakshatra"), panchanga.nakshatra},
        {L::text("NvString.Main.Field.Yoga"), panchanga.yoga},
        {L::text("NvString.Main.Field.Karana"), panchanga.karana},
        {L::text("NvString.Main.Field.Hora"), panchanga.hora},
    };
    // Hour 0 and hour 12 both print as 12, and 13 becomes 1. DayPart tells the halves apart by the
    // 24-hour value, so midnight reads as 12 in the morning.
    const int hour12 = birth.hour % 12 == 0 ? 12 : birth.hour % 12;
    // Seconds are cut down, not rounded, so 59.7 prints as 59 and can never show as 60.
    t.footerSentence = L::fill(QStringLiteral("NvString.Print.FooterSentence"),
                               {{"Name", name},
                                {"Child", child},
                                {"Weekday", L::weekday(facts.weekday)},
                                {"Day", QString::number(birth.day)},
                                {"Month", L::month(birth.month)},
                                {"Year", QString::number(birth.year)},
                                {"DayPart", birth.hour < 12 ? L::say("in the morning", "පෙරවරු")
                                                            : L::say("in the afternoon", "පස්වරු")},
                                {"Hour", QString::number(hour12)},
                                {"Minute", twoDigits(birth.minute)},
                                {"Second", twoDigits(static_cast<int>(std::floor(birth.second)))}});
    // Uses the same Moon, birth and year length as the balance above, so the first block ends when
    // the narrative says the running period does.
    t.vimsottari = blocks(DasaSystem::Vimsottari, moon, birth, yearDays);
    // The book gets its own copy of the same blocks, which saves calculating them twice.
    t.vimsottariBook = t.vimsottari;
    t.yogini = blocks(DasaSystem::Yogini, moon, birth, yearDays);
    return t;
}

} // namespace nv::devserver
