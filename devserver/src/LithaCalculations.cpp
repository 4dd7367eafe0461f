/*
 * Computes almanac tables and searches for auspicious times at one place. Both entry points first
 * turn the request into a checked `Place` and, except for the yearly samvatsara table, a checked
 * `Range`; the rows then come either from a walk over the local days or from `EventSearch` over a
 * function that gives the sky's state as a whole number. Days run from sunrise to the next
 * sunrise, and moments found stay Julian days in universal time until they are formatted in the
 * place's zone. Input that fails a check leaves as `std::invalid_argument`.
 */
#include "LithaCalculations.h"

#include "ChartCalculation.h"
#include "EventSearch.h"
#include "PanchangaCalculator.h"
#include "SeededFill.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace nv::devserver {

namespace {

// These caps count calendar days touched, or years with both ends included, and bound how much
// ephemeris work one request can cause.
constexpr int maxAlmanacDays = 400;
constexpr int maxMuhurthaDays = 120;
constexpr int maxSamvatsaraYears = 200;

// A place that passed the checks of `placeOf`, with the zone in hours ahead of universal time and
// the calculation options already resolved, so that each lookup of a request uses the same zodiac.
struct Place {
    double latitude = 0;
    double longitude = 0;
    double zone = 0;
    CalcOptions options;
};

Place placeOf(double latitude, double longitude, double zone,
              const std::shared_ptr<const HoroscopeSettings>& settings) {
    // The finiteness tests are needed beside the limits: a comparison with NaN is false, so
    // `std::abs(latitude) > 90` alone would let NaN through to the ephemeris.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 ||
        std::abs(longitude) > 180 || !std::isfinite(zone) || std::abs(zone) > 14)
        throw std::invalid_argument("place or zone out of range");
    return Place{latitude, longitude, zone,
                 ChartCalculation::optionsFrom(ChartCalculation::settingsOr(settings))};
}

// The local calendar days a range touches, and its ends in universal time.
struct Range {
    double firstMidnight = 0; // local, as a Julian day
    int days = 0;
    double startUt = 0;
    double endUt = 0;
};

// Finds the midnight at or before the start and counts the calendar days up to the end. A range
// from 2460310.75 (06:00) to 2460312.0 (noon) starts at midnight 2460310.5; the end lies 1.5 days
// later, which rounds up to 2 days. An end exactly at midnight, 2460311.5, gives 1, so the day
// that begins there is not counted.
Range rangeOf(const DateTime& start, const DateTime& end, double zone, int maxDays) {
    const double s = ChartCalculation::wallClockOf(start).toJulianDay();
    const double e = ChartCalculation::wallClockOf(end).toJulianDay();
    if (!(e > s))
        throw std::invalid_argument("the range must end after it starts");
    if (s < 1721425.5 || e > 2816787.5)
        throw std::invalid_argument("the range must lie within the years 1 to 3000");
    Range r;
    r.firstMidnight = std::floor(s - 0.5) + 0.5;
    const double days = std::ceil(e - r.firstMidnight);
    if (days > maxDays)
        throw std::invalid_argument("the range spans more than " + std::to_string(maxDays) + " days");
    r.days = static_cast<int>(days);
    // The day count works on local time, but the searches run in universal time: 06:00 at zone 5.5
    // becomes 00:30.
    r.startUt = s - zone / 24.0;
    r.endUt = e - zone / 24.0;
    return r;
}

// One civil day of the place: its sunrise, sunset and the next sunrise (six o'clock where the Sun
// does not rise or set), and its weekday.
struct Day {
    double sunrise = 0;
    double sunset = 0;
    double nextSunrise = 0;
    int weekday = 0; // Sunday 0
};

// Sunset and next sunrise are both searched from the sunrise found first, so a fallback there
// carries over to them. Without a sunrise the day starts at 06:00 local (midnight plus 0.25),
// without a sunset daylight lasts 12 hours, and without a next sunrise the day closes after 24
// hours.
Day dayOf(double midnightLocal, const Place& p) {
    const double midnightUt = midnightLocal - p.zone / 24.0;
    Day d;
    d.sunrise = Ephemeris::nextSunrise(midnightUt, p.latitude, p.longitude, 0).value_or(midnightUt + 0.25);
    d.sunset = Ephemeris::nextSunset(d.sunrise, p.latitude, p.longitude, 0).value_or(d.sunrise + 0.5);
    // The extra 0.01 day, about 14 minutes, moves the search past the sunrise just found, which it
    // could otherwise return again.
    d.nextSunrise =
        Ephemeris::nextSunrise(d.sunrise + 0.01, p.latitude, p.longitude, 0).value_or(d.sunrise + 1.0);
    // A Julian day starts at noon, so local midnight ends in .5 and adding 1.5 gives a whole
    // number whose remainder by 7 is 0 on Sundays. 1 January 2000 at 2451544.5 gives 2451546,
    // remainder 6, a Saturday.
    d.weekday = static_cast<int>(std::fmod(std::floor(midnightLocal + 1.5), 7.0));
    return d;
}

struct SunMoon {
    double sun = 0;
    double moon = 0;
};

SunMoon sunMoon(double jdUt, const CalcOptions& options) {
    const auto l = Ephemeris::longitudes(jdUt, {"Su", "Mo"}, options);
    return {l[0], l[1]};
}

WallClock localClock(double jdUt, double zone) {
    return WallClock::fromJulianDay(jdUt + zone / 24.0);
}

DateTime localDateTime(double jdUt, double zone) {
    return ChartCalculation::dateTimeOf(localClock(jdUt, zone));
}

QString dateText(double jdUt, double zone) {
    return QString::fromStdString(localClock(jdUt, zone).toIsoText().substr(0, 10));
}

QString clockText(double jdUt, double zone) {
    return QString::fromStdString(localClock(jdUt, zone).toIsoText().substr(11));
}

// A moment as the ghatis (24 minutes) and vinadis (24 seconds) since the day's sunrise.
QString gatiText(double jdUt, double sunrise) {
    // A day has 86400 / 24 = 3600 vinadis. Rounding to whole vinadis before the split keeps the
    // second number below 60: half a day gives 1800, shown as 30 gh 00 vi.
    const long vinadis = std::lround((jdUt - sunrise) * 86400.0 / 24.0);
    return ServerLanguage::say("%1 gh %2 vi", "පැය %1 විනාඩි %2")
        .arg(vinadis / 60)
        .arg(vinadis % 60, 2, 10, QLatin1Char('0'));
}

// The eighth part of daylight that each weekday gives to Rahu and to Yama.
const std::array<int, 7> rahuPart{8, 2, 7, 5, 6, 4, 3};
const std::array<int, 7> yamaPart{5, 4, 3, 2, 1, 7, 6};

// Part 1 starts at sunrise and part 8 ends at sunset. With daylight from 06:00 to 18:00 an eighth
// is 90 minutes, so Sunday's Rahu part 8 runs from 16:30 to 18:00.
std::pair<double, double> dayPart(const Day& d, int part) {
    const double eighth = (d.sunset - d.sunrise) / 8.0;
    return {d.sunrise + (part - 1) * eighth, d.sunrise + part * eighth};
}

// The weekday's burnt (dagdha) thithi, counted within its half of the month.
bool isDagda(int weekday, int tithi) {
    static const std::array<int, 7> burnt{12, 11, 5, 3, 6, 8, 9};
    // Tithis 16 to 30 fold back onto 1 to 15, so tithi 27 counts as 12 and is burnt on a Sunday
    // just as tithi 12 is.
    return (tithi - 1) % 15 + 1 == burnt[static_cast<std::size_t>(weekday)];
}

bool isVishaYoga(int yoga) {
    for (const int bad : {1, 6, 9, 10, 13, 15, 17, 19, 27})
        if (yoga == bad)
            return true;
    return false;
}

QString specialName(SpecialNakathType type) {
    switch (type) {
    case SpecialNakathType::SeedSowing:
        return ServerLanguage::say("seed sowing", "බීජ වැපිරීම");
    case SpecialNakathType::CoconutTreePlanting:
        return ServerLanguage::say("coconut planting", "පොල් පැළ සිටුවීම");
    case SpecialNakathType::HairCutting:
        return ServerLanguage::say("hair cutting", "කෙස් කැපීම");
    case SpecialNakathType::FirstSolidFood:
        return ServerLanguage::say("first solid food", "ඉඳුල් කට ගෑම");
    case SpecialNakathType::EarPiercing:
        return ServerLanguage::say("ear piercing", "කන් විදීම");
    case SpecialNakathType::Marriage:
        return ServerLanguage::say("marriage", "විවාහය");
    case SpecialNakathType::None:
        break;
    }
    return QString();
}

// A seed text for the deterministic fill: a tag and numbers, joined by colons.
std::string seedOf(const char* tag, std::initializer_list<int> numbers) {
    // Tag "dina" with 0, 4 and 1 gives `dina:0:4:1`; the colons keep 1, 12 apart from 11, 2.
    std::string seed(tag);
    for (const int n : numbers) {
        seed += ':';
        seed += std::to_string(n);
    }
    return seed;
}

// Marriage has a fixed list of nakshatras. For the other undertakings the answer is drawn from a
// seed of type and nakshatra, so the same pair gets the same answer in every request.
bool suitsUndertaking(SpecialNakathType type, int nakshatra) {
    if (type == SpecialNakathType::Marriage) {
        for (const int good : {4, 5, 10, 12, 13, 15, 17, 19, 21, 26, 27})
            if (nakshatra == good)
                return true;
        return false;
    }
    return SeededFill(seedOf("special", {static_cast<int>(type), nakshatra})).integer(0, 2) != 0;
}

// Packs three numbers into one so that a single search finds a change of any of them: karana 7,
// nakshatra 4 and yoga 12 give 70412. Nakshatra and yoga stay at 27 or less, so two digits each
// are enough and no two combinations collide. The tithi needs no place here, because a karana is
// half a tithi and each tithi boundary is a karana boundary too.
int panchangaState(double jdUt, const CalcOptions& options) {
    const SunMoon sm = sunMoon(jdUt, options);
    return PanchangaCalculator::karana(sm.sun, sm.moon) * 10000 + Zodiac::nakshatra(sm.moon) * 100 +
           PanchangaCalculator::yoga(sm.sun, sm.moon);
}

// A code missing from the list yields the list's size, one past the last valid index.
int bodyIndex(const std::string& code) {
    const auto& codes = Ephemeris::bodyCodes();
    return static_cast<int>(std::find(codes.begin(), codes.end(), code) - codes.begin());
}

LithaAlmanacRowDto row(double jdUt, double zone, QString c1, QString c2, QString c3, QString c4,
                       QString c5 = QString(), QString c6 = QString(), QString c7 = QString()) {
    return LithaAlmanacRowDto{localDateTime(jdUt, zone), c1, c2, c3, c4, c5, c6, c7};
}

QString span(const std::pair<double, double>& s, double zone) {
    return clockText(s.first, zone) + QStringLiteral(" - ") + clockText(s.second, zone);
}

QString durationText(long minutes) {
    return ServerLanguage::say("%1h %2m", "පැය %1 මිනි. %2")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QList<LithaAlmanacRowDto> dailyRows(const LithaAlmanacRequest& request, const Place& p, const Range& r) {
    QList<LithaAlmanacRowDto> rows;
    for (int i = 0; i < r.days; ++i) {
        const Day d = dayOf(r.firstMidnight + i, p);
        const QString date =
            dateText(d.sunrise, p.zone) + QLatin1Char(' ') + ServerLanguage::weekday(d.weekday);
        // In the gati format the second value is the length of daylight, not a clock time, since
        // it counts from sunrise.
        const QString daylight =
            request.showGatiFormat
                ? clockText(d.sunrise, p.zone) + QStringLiteral(" - ") + gatiText(d.sunset, d.sunrise)
                : span({d.sunrise, d.sunset}, p.zone);
        const auto rahu = dayPart(d, rahuPart[static_cast<std::size_t>(d.weekday)]);
        const auto yama = dayPart(d, yamaPart[static_cast<std::size_t>(d.weekday)]);
        // This mode leaves before the Sun and Moon lookup it has no use for. The empty columns
        // keep the Rahu span in the last column, where the panchanga rows have it too.
        if (request.mode == LithaAlmanacMode::DailyRahuKalaya) {
            rows.append(row(d.sunrise, p.zone, date, daylight,
                            ServerLanguage::say("Yama: ", "යමගණ්ඩ කාලය: ") + span(yama, p.zone), QString(),
                            QString(), QString(),
                            ServerLanguage::say("Maha: ", "රාහු කාලය: ") + span(rahu, p.zone)));
            continue;
        }
        // The panchanga values are those in force at sunrise; one that changes later in the day is
        // not shown.
        const SunMoon sm = sunMoon(d.sunrise, p.options);
        rows.append(row(
            d.sunrise, p.zone, date, daylight, ChartCalculation::nakshatraName(Zodiac::nakshatra(sm.moon)),
            ServerLanguage::tithi(PanchangaCalculator::tithi(sm.sun, sm.moon)),
            ServerLanguage::yoga(PanchangaCalculator::yoga(sm.sun, sm.moon)),
            ServerLanguage::karana(PanchangaCalculator::karana(sm.sun, sm.moon)), span(rahu, p.zone)));
    }
    return rows;
}

// Splits each day at the moments when the rising sign changes. With sunrise at 06:00 and changes
// at 07:10 and 09:00 the rows cover 06:00 to 07:10, 07:10 to 09:00 and 09:00 to the next sunrise.
QList<LithaAlmanacRowDto> lagnaRows(const Place& p, const Range& r) {
    QList<LithaAlmanacRowDto> rows;
    const auto sign = [&p](double jd) {
        return Zodiac::sign(Ephemeris::ascendant(jd, p.latitude, p.longitude, p.options));
    };
    for (int i = 0; i < r.days; ++i) {
        const Day d = dayOf(r.firstMidnight + i, p);
        double from = d.sunrise;
        int current = sign(from);
        auto changes = EventSearch::changes(sign, d.sunrise, d.nextSunrise, 5.0 / 1440.0);
        // Closes the last window at the next sunrise, which the search itself excludes. Only the
        // moment of this entry matters, as nothing reads its signs once the loop is over.
        changes.push_back({d.nextSunrise, current, current});
        for (const auto& c : changes) {
            const long minutes = std::lround((c.jdUt - from) * 1440.0);
            rows.append(row(from, p.zone, dateText(d.sunrise, p.zone), span({from, c.jdUt}, p.zone),
                            ServerLanguage::text("NvString.Main.Reference.Lagna"),
                            ChartCalculation::signName(current), durationText(minutes)));
            from = c.jdUt;
            current = c.to;
        }
    }
    return rows;
}

// The angle from the Sun to the Moon is below 180° while the Moon waxes (0) and 180° or more while
// it wanes (1). A change to 1 is therefore a full moon and a change to 0 a new moon. Each half
// lasts about two weeks, so sampling once a day is close enough.
QList<LithaAlmanacRowDto> poyaRows(const Place& p, const Range& r) {
    const auto half = [&p](double jd) {
        const SunMoon sm = sunMoon(jd, p.options);
        return static_cast<int>(Zodiac::normalize(sm.moon - sm.sun) / 180.0);
    };
    QList<LithaAlmanacRowDto> rows;
    for (const auto& c : EventSearch::changes(half, r.startUt, r.endUt, 1.0)) {
        const bool full = c.to == 1;
        rows.append(row(c.jdUt, p.zone, dateText(c.jdUt, p.zone), clockText(c.jdUt, p.zone),
                        full ? ServerLanguage::say("Full Moon (Poya)", "පසළොස්වක පෝය")
                             : ServerLanguage::say("New Moon (Amavaka)", "අමාවක (නව සඳ)"),
                        ServerLanguage::tithi(full ? 15 : 30)));
    }
    return rows;
}

QList<LithaAlmanacRowDto> transitRows(const Place& p, const Range& r) {
    struct Event {
        double jd;
        std::string code;
        int from;
        int to;
    };
    std::vector<Event> events;
    for (const auto& code : Ephemeris::bodyCodes()) {
        const auto sign = [&p, &code](double jd) {
            return Zodiac::sign(Ephemeris::longitudes(jd, {code}, p.options)[0]);
        };
        // The Moon crosses a sign in a little over two days, so it is sampled four times a day. A
        // planet that turns retrograde and goes back over a boundary brings a row for each
        // crossing found.
        for (const auto& c : EventSearch::changes(sign, r.startUt, r.endUt, code == "Mo" ? 0.25 : 1.0))
            events.push_back({c.jdUt, code, c.from, c.to});
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.jd < b.jd; });
    QList<LithaAlmanacRowDto> rows;
    for (const auto& e : events)
        rows.append(
            row(e.jd, p.zone, dateText(e.jd, p.zone), clockText(e.jd, p.zone),
                ChartCalculation::bodyName(e.code), ChartCalculation::signName(e.to),
                ServerLanguage::say("from %1", "%1 රාශියේ සිට").arg(ChartCalculation::signName(e.from))));
    return rows;
}

QList<LithaAlmanacRowDto> aspectRows(const Place& p, const Range& r) {
    // Each angle starts a sector that reaches up to the next one, the last up to 360°. Angles past
    // 180° are the same aspects seen from the other side: 240° is a trine like 120°.
    static const std::array<double, 8> angles{0, 60, 90, 120, 180, 240, 270, 300};
    static const std::vector<std::string> bodies{"Su", "Ma", "Me", "Ju", "Ve", "Sa"};
    // Exact comparison of doubles works here because the angles are copied unchanged from the
    // table. What remains after the tests is 60° and 300°.
    const auto aspectName = [](double angle) {
        if (angle == 0)
            return ServerLanguage::say("Conjunction", "යුතිය");
        if (angle == 180)
            return ServerLanguage::say("Opposition", "සමසප්තකය");
        if (angle == 120 || angle == 240)
            return ServerLanguage::say("Trine", "ත්‍රිකෝණ දෘෂ්ටිය");
        if (angle == 90 || angle == 270)
            return ServerLanguage::say("Square", "චතුරස්‍ර දෘෂ්ටිය");
        return ServerLanguage::say("Sextile", "ෂඩ්භාග දෘෂ්ටිය (60°)");
    };
    struct Event {
        double jd;
        std::size_t a;
        std::size_t b;
        double angle;
    };
    std::vector<Event> events;
    for (std::size_t a = 0; a < bodies.size(); ++a)
        for (std::size_t b = a + 1; b < bodies.size(); ++b) {
            const auto sector = [&](double jd) {
                const auto l = Ephemeris::longitudes(jd, {bodies[a], bodies[b]}, p.options);
                const double separation = Zodiac::normalize(l[0] - l[1]);
                // Ends at the last angle not above the separation: 130° passes 60, 90 and 120 and
                // stops in sector 3.
                int s = 0;
                while (s + 1 < static_cast<int>(angles.size()) &&
                       separation >= angles[static_cast<std::size_t>(s + 1)])
                    ++s;
                return s;
            };
            for (const auto& c : EventSearch::changes(sector, r.startUt, r.endUt, 1.0)) {
                // The crossed angle is the start of the higher sector. Going from 2 to 3 crosses
                // 120°, the start of 3, and going back from 3 to 2 crosses the same angle, now the
                // start of `from`. The wrap fits in: 7 to 0 and 0 to 7 both cross 0°.
                const int crossed = (c.to == (c.from + 1) % 8) ? c.to : c.from;
                events.push_back({c.jdUt, a, b, angles[static_cast<std::size_t>(crossed)]});
            }
        }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& x, const Event& y) { return x.jd < y.jd; });
    QList<LithaAlmanacRowDto> rows;
    for (const auto& e : events)
        rows.append(row(e.jd, p.zone, dateText(e.jd, p.zone), clockText(e.jd, p.zone),
                        ChartCalculation::bodyName(bodies[e.a]), ChartCalculation::bodyName(bodies[e.b]),
                        aspectName(e.angle)));
    return rows;
}

QList<LithaAlmanacRowDto> samvatsaraRows(const LithaAlmanacRequest& request, const Place& p) {
    struct Name {
        const char* english;
        const char* sinhala;
    };
    static const std::array<Name, 60> names{{{"Prabhava", "ප්‍රභව"},
                                             {"Vibhava", "විභව"},
                                             {"Shukla", "ශුක්ල"},
                                             {"Pramoda", "ප්‍රමෝද"},
                                             {"Prajapati", "ප්‍රජාපති"},
                                             {"Angirasa", "ආංගිරස"},
                                             {"Shrimukha", "ශ්‍රීමුඛ"},
                                             {"Bhava", "භාව"},
                                             {"Yuva", "යුව"},
                                             {"Dhatri", "ධාතෘ"},
                                             {"Ishvara", "ඊශ්වර"},
                                             {"Bahudhanya", "බහුධාන්‍ය"},
                                             {"Pramathi", "ප්‍රමාථී"},
                                             {"Vikrama", "වික්‍රම"},
                                             {"Vrisha", "වෘෂ"},
                                             {"Chitrabhanu", "චිත්‍රභානු"},
                                             {"Subhanu", "සුභානු"},
                                             {"Tarana", "තාරණ"},
                                             {"Parthiva", "පාර්‍ථිව"},
                                             {"Vyaya", "ව්‍යය"},
                                             {"Sarvajit", "සර්‍වජිත්"},
                                             {"Sarvadhari", "සර්‍වධාරී"},
                                             {"Virodhi", "විරෝධී"},
                                             {"Vikriti", "විකෘති"},
                                             {"Khara", "ඛර"},
                                             {"Nandana", "නන්දන"},
                                             {"Vijaya", "විජය"},
                                             {"Jaya", "ජය"},
                                             {"Manmatha", "මන්මථ"},
                                             {"Durmukhi", "දුර්‍මුඛී"},
                                             {"Hevilambi", "හේවිළම්බී"},
                                             {"Vilambi", "විළම්බී"},
                                             {"Vikari", "විකාරී"},
                                             {"Sharvari", "ශාර්‍වරී"},
                                             {"Plava", "ප්ලව"},
                                             {"Shubhakrit", "ශුභකෘත්"},
                                             {"Shobhakrit", "ශෝභකෘත්"},
                                             {"Krodhi", "ක්‍රෝධී"},
                                             {"Vishvavasu", "විශ්වාවසු"},
                                             {"Parabhava", "පරාභව"},
                                             {"Plavanga", "ප්ලවංග"},
                                             {"Kilaka", "කීලක"},
                                             {"Saumya", "සෞම්‍ය"},
                                             {"Sadharana", "සාධාරණ"},
                                             {"Virodhikrit", "විරෝධිකෘත්"},
                                             {"Paridhavi", "පරිධාවී"},
                                             {"Pramadi", "ප්‍රමාදී"},
                                             {"Ananda", "ආනන්ද"},
                                             {"Rakshasa", "රාක්ෂස"},
                                             {"Nala", "නල"},
                                             {"Pingala", "පිංගල"},
                                             {"Kalayukti", "කාලයුක්ති"},
                                             {"Siddharthi", "සිද්ධාර්‍ථී"},
                                             {"Raudra", "රෞද්‍ර"},
                                             {"Durmati", "දුර්‍මතී"},
                                             {"Dundubhi", "දුන්දුභි"},
                                             {"Rudhirodgari", "රුධිරෝද්ගාරී"},
                                             {"Raktakshi", "රක්තාක්ෂී"},
                                             {"Krodhana", "ක්‍රෝධන"},
                                             {"Akshaya", "අක්ෂය"}}};
    const int first = ChartCalculation::wallClockOf(request.startLocal).year;
    const int last = ChartCalculation::wallClockOf(request.endLocal).year;
    if (last < first)
        throw std::invalid_argument("the range must end after it starts");
    if (last - first + 1 > maxSamvatsaraYears || first < 1 || last > 2999)
        throw std::invalid_argument("the years must lie within 1 to 3000, at most " +
                                    std::to_string(maxSamvatsaraYears) + " of them");
    QList<LithaAlmanacRowDto> rows;
    for (int year = first; year <= last; ++year) {
        // The year begins when the Sun enters the sidereal Aries, in April.
        const double entry = Ephemeris::sunCrossing(0.0, WallClock{year, 1, 1}.toJulianDay(), p.options);
        // The second addition and remainder keep years before 1987 in range, since C++ remainders
        // take the sign of the dividend: 1986 gives -1, then 59, the last name. 2024 gives 37,
        // Krodhi, shown as 38 of 60.
        const int index = ((year - 1987) % 60 + 60) % 60;
        const double jupiter = Ephemeris::longitudes(entry, {"Ju"}, p.options)[0];
        rows.append(
            row(entry, p.zone, QStringLiteral("%1-%2").arg(year).arg(year + 1),
                dateText(entry, p.zone) + QLatin1Char(' ') + clockText(entry, p.zone),
                ServerLanguage::say(names[static_cast<std::size_t>(index)].english,
                                    names[static_cast<std::size_t>(index)].sinhala),
                ServerLanguage::say("%1 in %2", "%1 %2 රාශියේ")
                    .arg(ChartCalculation::bodyName("Ju"), ChartCalculation::signName(Zodiac::sign(jupiter))),
                ServerLanguage::say("%1 of 60", "60න් %1 වැන්න").arg(index + 1)));
    }
    return rows;
}

} // namespace

QList<LithaAlmanacRowDto> LithaCalculations::almanac(const LithaAlmanacRequest& request) {
    const Place p = placeOf(request.latitude, request.longitude, request.timeZoneHours, request.settings);
    // Answered before `rangeOf`, whose day limit would refuse a table of many years.
    if (request.mode == LithaAlmanacMode::JupiterSamvatsara)
        return samvatsaraRows(request, p);
    const Range r = rangeOf(request.startLocal, request.endLocal, p.zone, maxAlmanacDays);
    switch (request.mode) {
    case LithaAlmanacMode::DailyPanchanga:
    case LithaAlmanacMode::DailyRahuKalaya:
        return dailyRows(request, p, r);
    case LithaAlmanacMode::PoyaAndAmavaka:
        return poyaRows(p, r);
    case LithaAlmanacMode::PlanetRashiTransits:
        return transitRows(p, r);
    case LithaAlmanacMode::PlanetaryAspects:
        return aspectRows(p, r);
    case LithaAlmanacMode::DailyLagnaWindows:
        return lagnaRows(p, r);
    case LithaAlmanacMode::JupiterSamvatsara:
        break;
    }
    throw std::invalid_argument("unknown almanac mode " + std::to_string(static_cast<int>(request.mode)));
}

// Cuts each day where the karana, nakshatra or yoga changes, trims the pieces to the requested
// range, drops those that the chosen filters rule out and describes the rest. The undertaking only
// labels a row as suitable or not and removes none.
QList<MuhurthaResultRowDto> LithaCalculations::muhurtha(const MuhurthaWireRequest& request) {
    if (!request.options)
        throw std::invalid_argument("a muhurtha search needs its options");
    const MuhurthaSearchOptions& o = *request.options;
    const Place p = placeOf(o.latitude, o.longitude, o.timeZoneHours, request.settings);
    const Range r = rangeOf(o.startLocalDateTime, o.endLocalDateTime, p.zone, maxMuhurthaDays);
    const auto state = [&p](double jd) { return panchangaState(jd, p.options); };

    QList<MuhurthaResultRowDto> rows;
    for (int i = 0; i < r.days; ++i) {
        const Day d = dayOf(r.firstMidnight + i, p);
        std::vector<double> bounds{d.sunrise};
        // With the two sunrises added, `bounds` is in ascending order and each neighbouring pair
        // encloses one piece. The step of 20 minutes is far shorter than a karana, which lasts
        // about half a day.
        for (const auto& c : EventSearch::changes(state, d.sunrise, d.nextSunrise, 20.0 / 1440.0))
            bounds.push_back(c.jdUt);
        bounds.push_back(d.nextSunrise);
        for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
            const double start = std::max(bounds[k], r.startUt);
            const double end = std::min(bounds[k + 1], r.endUt);
            // A piece wholly outside the range ends before it starts after trimming, so this test
            // drops it too, along with slivers under a minute.
            if (end - start < 1.0 / 1440.0)
                continue;
            // The middle is clear of both edges, which are only known to about a second.
            const SunMoon sm = sunMoon((start + end) / 2.0, p.options);
            MuhurthaInterval iv;
            iv.startJdUt = start;
            iv.endJdUt = end;
            iv.dayIndex = i;
            iv.thithiNumber = PanchangaCalculator::tithi(sm.sun, sm.moon);
            iv.nakshatra = Zodiac::nakshatra(sm.moon);
            iv.karana = PanchangaCalculator::karana(sm.sun, sm.moon);
            iv.yoga = PanchangaCalculator::yoga(sm.sun, sm.moon);
            iv.sunRashi = Zodiac::sign(sm.sun);
            // Drawn from a seed, so the same weekday, nakshatra and method give the same number in
            // every search; the thithi value works alike with its own tag.
            iv.dinaSrudhi =
                SeededFill(seedOf("dina", {d.weekday, iv.nakshatra, o.dinaThithiMethod})).integer(1, 20);
            iv.thithiSrudhi =
                SeededFill(seedOf("thithi", {d.weekday, iv.thithiNumber, o.dinaThithiMethod})).integer(1, 20);
            iv.dagdaFlag = isDagda(d.weekday, iv.thithiNumber) ? 1 : 0;
            // The filters run before the hora is worked out, so a dropped piece costs no chart.
            if (o.removeVishaKarana && PanchangaCalculator::isVishti(iv.karana))
                continue;
            if (o.removeVishaYoga && isVishaYoga(iv.yoga))
                continue;
            if (o.removeDagdaThithi && iv.dagdaFlag)
                continue;
            // A search that names no codes at all keeps every srudhi.
            if (o.filterBySrudhi && o.selectedSrudhiCodes && !o.selectedSrudhiCodes->contains(iv.dinaSrudhi))
                continue;
            const bool special = o.specialPurpose != SpecialNakathType::None;
            const bool suits = special && suitsUndertaking(o.specialPurpose, iv.nakshatra);
            // 0 without an undertaking, 1 for a suitable nakshatra, 2 for an unsuitable one.
            iv.specialCode = special ? (suits ? 1 : 2) : 0;
            QString hora;
            if (o.showHora) {
                // `start` is universal time, so both the clock and the chart get zone 0; using the
                // place's zone in only one of them would shift the moment. The lord is that of the
                // piece's first moment, though an hora lasts only about an hour and a piece can
                // cover several.
                const PanchangaFacts facts = PanchangaCalculator::at(
                    Ephemeris::chart(localClock(start, 0), 0, p.latitude, p.longitude, p.options), p.latitude,
                    p.longitude, p.zone, 0);
                iv.horaPlanet = bodyIndex(facts.horaLord);
                hora = ChartCalculation::bodyName(facts.horaLord);
            }

            MuhurthaResultRowDto row;
            row.startLocal = localDateTime(start, p.zone);
            row.endLocal = localDateTime(end, p.zone);
            row.startDateText = dateText(start, p.zone);
            row.startTimeText = clockText(start, p.zone);
            row.endDateText = dateText(end, p.zone);
            row.endTimeText = clockText(end, p.zone);
            const long minutes = std::lround((end - start) * 1440.0);
            row.durationText = durationText(minutes);
            row.weekdayText = ServerLanguage::weekday(d.weekday);
            row.nakshatraText = ChartCalculation::nakshatraName(iv.nakshatra);
            row.dinaSrudhiText = ServerLanguage::thathwa(iv.dinaSrudhi);
            // Srudhi numbers up to 3 count as auspicious, for the thithi as well.
            row.isDinaAuspicious = iv.dinaSrudhi <= 3;
            row.thithiPakshaText = iv.thithiNumber <= 15 ? ServerLanguage::say("Shukla", "පුර")
                                                         : ServerLanguage::say("Krishna", "අව");
            row.thithiNameText = ServerLanguage::tithi(iv.thithiNumber);
            row.thithiSrudhiText = ServerLanguage::thathwa(iv.thithiSrudhi);
            row.isThithiAuspicious = iv.thithiSrudhi <= 3;
            row.karanaText = ServerLanguage::karana(iv.karana);
            row.yogaText = ServerLanguage::yoga(iv.yoga);
            row.dagdaText = iv.dagdaFlag ? ServerLanguage::say("Dagdha thithi", "දග්ධ තිථිය") : QString();
            row.horaText = hora;
            row.specialStatusText = !special ? QString()
                                    : suits ? ServerLanguage::say("Suitable for %1", "%1 සඳහා සුදුසුයි")
                                                  .arg(specialName(o.specialPurpose))
                                            : ServerLanguage::say("Not suitable for %1", "%1 සඳහා නුසුදුසුයි")
                                                  .arg(specialName(o.specialPurpose));
            row.rawInterval = iv;
            rows.append(row);
        }
    }
    return rows;
}

} // namespace nv::devserver
