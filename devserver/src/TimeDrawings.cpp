/*
 * Samples the longitudes of bodies over a span of Julian days for two drawings, and turns sign
 * changes and stations into dated lines of text. Both methods follow the same path: check the
 * range, build the calculation options from the request's settings, then ask Ephemeris for a
 * body's position at one moment after another. The wheel walks forwards or backwards in time at
 * the caller's step; the graph runs forwards with a fixed number of samples and also scans for
 * events through EventSearch. Neither method keeps state between calls.
 */
#include "TimeDrawings.h"

#include "ChartCalculation.h"
#include "EventSearch.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include "Models/Transit/MagicWheelBodies.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace nv::devserver {

namespace {

// Enough points for a smooth curve at any screen size, few enough to answer quickly.
constexpr int maxPointsPerTrack = 20000;
constexpr int graphPoints = 720;
constexpr int maxGraphYears = 50;
constexpr double maxMoonIngressDays = 400;

// The zone is in hours, so dividing by 24 gives days: 5.5 moves the moment by about 0.229 day. The
// first 16 characters of the ISO text end at the minutes, so seconds are cut off, not rounded.
QString momentText(double jdUt, double zone) {
    return QString::fromStdString(WallClock::fromJulianDay(jdUt + zone / 24.0).toIsoText().substr(0, 16))
        .replace(QLatin1Char('T'), QLatin1Char(' '));
}

} // namespace

MagicWheelResult TimeDrawings::magicWheel(const MagicWheelRequest& request) {
    const double start = request.startJdUt;
    const double end = request.endJdUt;
    const double step = request.stepDays;
    ChartCalculation::checkedJulianDay(start);
    ChartCalculation::checkedJulianDay(end);
    ChartCalculation::checkedJulianDay(request.currentJdUt);
    // Written as a negation so that NaN is refused too.
    if (!(step > 0))
        throw std::invalid_argument("the step must be positive");
    const double length = std::abs(end - start);
    if (length / step > maxPointsPerTrack)
        throw std::invalid_argument("the range holds more than " + std::to_string(maxPointsPerTrack) +
                                    " steps; choose a longer step");
    const QStringList qcodes = MagicWheelBodies::codes();
    std::vector<std::string> codes;
    for (const QString& c : qcodes)
        codes.push_back(c.toStdString());
    const CalcOptions options = ChartCalculation::optionsFrom(ChartCalculation::settingsOr(request.settings));

    QList<std::optional<MagicWheelTrack>> tracks;
    // The small addition absorbs division error: 0.3 / 0.1 comes out just under 3 and would lose
    // its last point. A length of 10 with step 3 gives 4 points, at offsets 0, 3, 6 and 9, so a
    // track may stop short of the end. A length of zero gives one point.
    const int count = static_cast<int>(std::floor(length / step + 1e-9)) + 1;
    const double direction = end >= start ? 1.0 : -1.0;
    for (const int index : request.bodyIndexes.value_or(QList<int>())) {
        if (index < 0 || index >= static_cast<int>(codes.size()))
            throw std::invalid_argument("body index " + std::to_string(index) + " is outside 0 to 11");
        QList<MagicWheelSample> points;
        for (int k = 0; k < count; ++k) {
            const double t = start + direction * k * step;
            const double longitude =
                Ephemeris::longitudes(t, {codes[static_cast<std::size_t>(index)]}, options)[0];
            // The first value is the share of the range covered, such as 0.3 for offset 3 of 10. A
            // range of no length would divide zero by zero, hence the fixed 0.
            points.append(MagicWheelSample{length > 0 ? k * step / length : 0.0, longitude});
        }
        tracks.append(MagicWheelTrack{index, points});
    }
    // The current positions cover the whole code list, whichever tracks were asked for, so a
    // request without body indexes still gets them.
    const auto now = Ephemeris::longitudes(request.currentJdUt, codes, options);
    return MagicWheelResult{tracks, QList<Real>(now.begin(), now.end())};
}

TransitGraphResult TimeDrawings::transitGraph(const TransitGraphRequest& request) {
    const double start = request.startJdUt;
    const double end = request.endJdUt;
    ChartCalculation::checkedJulianDay(start);
    ChartCalculation::checkedJulianDay(end);
    if (!(end > start))
        throw std::invalid_argument("the range must end after it starts");
    if (end - start > maxGraphYears * 365.25)
        throw std::invalid_argument("the range spans more than " + std::to_string(maxGraphYears) + " years");
    const double zone = request.timeZoneHours;
    if (!std::isfinite(zone) || std::abs(zone) > 14)
        throw std::invalid_argument("the zone is out of range");
    const CalcOptions options = ChartCalculation::optionsFrom(ChartCalculation::settingsOr(request.settings));
    const auto& known = Ephemeris::bodyCodes();

    QList<std::optional<TransitGraphSeries>> series;
    QStringList events;
    QStringList changes;
    // The loop below includes both ends, so 720 intervals make 721 samples; a range of 720 days is
    // sampled once a day.
    const double step = (end - start) / graphPoints;
    for (const auto& body : request.bodies.value_or(QList<std::optional<TransitGraphBody>>())) {
        if (!body)
            continue;
        const std::string code = body->code.value_or(QString()).toStdString();
        if (std::find(known.begin(), known.end(), code) == known.end())
            throw std::invalid_argument("unknown body code \"" + code + "\"");
        const QString name = body->displayName.value_or(ChartCalculation::bodyName(code));
        QList<std::optional<TransitGraphSample>> points;
        for (int k = 0; k <= graphPoints; ++k) {
            const double t = start + k * step;
            points.append(TransitGraphSample{t, Ephemeris::longitudes(t, {code}, options)[0]});
        }
        series.append(TransitGraphSeries{body->code, name, points});

        // Sign ingresses, and the stations where the motion turns (the nodes always go backwards).
        const bool slow = code != "Su" && code != "Mo" && code != "Ma" && code != "Me" && code != "Ve";
        // Steps well inside the shortest sign stay and the shortest retrograde spell of each body.
        const double scan = code == "Mo" ? 0.25 : slow ? 5.0 : 2.0;
        const auto sign = [&](double jd) {
            return Zodiac::sign(Ephemeris::longitudes(jd, {code}, options)[0]);
        };
        // The Moon changes sign every two days or so: over long ranges its ingresses would bury the rest.
        const bool listIngresses = code != "Mo" || end - start <= maxMoonIngressDays;
        for (const auto& c : listIngresses ? EventSearch::changes(sign, start, end, scan)
                                           : std::vector<EventSearch::Change>())
            events << ServerLanguage::say("%1: %2 enters %3", "%1: %2 %3 රාශියට පිවිසෙයි")
                          .arg(momentText(c.jdUt, zone), name, ChartCalculation::signName(c.to));
        // The Sun and the Moon have no retrograde motion, so like the nodes they have no station
        // to look for.
        if (code == "Su" || code == "Mo" || code == "Ra" || code == "Ke")
            continue;
        const auto backwards = [&](double jd) {
            return Ephemeris::positions(jd, {code}, options)[0].retrograde ? 1 : 0;
        };
        for (const auto& c : EventSearch::changes(backwards, start, end, scan))
            changes << (c.to ? ServerLanguage::say("%1: %2 turns retrograde",
                                                   "%1: %2 වක්‍ර වෙයි")
                             : ServerLanguage::say("%1: %2 turns direct", "%1: %2 සෘජු වෙයි"))
                           .arg(momentText(c.jdUt, zone), name);
    }
    // Lines were added body by body. Their text starts with the moment, year first, so a plain
    // text sort merges the bodies into time order.
    events.sort();
    changes.sort();
    return TransitGraphResult{series, events.join(QLatin1Char('\n')), changes.join(QLatin1Char('\n'))};
}

} // namespace nv::devserver
