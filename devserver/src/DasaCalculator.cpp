/*
 * Turns a seed longitude into a cycle of dated periods, and a period into its sub-periods. Both
 * calculations pick a first lord and the number of days one lord year is worth, then pass the lord
 * table to the same walk, which lays the lords end to end in time. For major periods the first
 * lord comes from the seed's nakshatra; for sub-periods it is looked up by the parent's name. No
 * state is kept between calls.
 */
#include "DasaCalculator.h"

#include "Zodiac.h"

#include <cmath>
#include <stdexcept>

namespace nv::devserver {

namespace {

double totalOf(const std::vector<DasaCalculator::Lord>& lords) {
    double sum = 0;
    for (const auto& l : lords)
        sum += l.years;
    return sum;
}

// The lord running at the start of a nakshatra (1..27).
std::size_t firstLordOf(DasaSystem system, int nakshatra) {
    if (system == DasaSystem::Vimsottari)
        return static_cast<std::size_t>(Zodiac::nakshatraLordIndex(nakshatra));
    // Yogini: the nakshatra number plus three, counted in eights, Mangala being one.
    const int yogini = (nakshatra + 3) % 8;
    // A remainder of 0 means the eighth lord, so it maps to index 7 and the others move down by
    // one: nakshatra 1 gives 4 and index 3 (Bhramari), nakshatra 5 gives 0 and index 7 (Sankata).
    return static_cast<std::size_t>(yogini == 0 ? 7 : yogini - 1);
}

std::vector<DasaPeriod> sequence(const std::vector<DasaCalculator::Lord>& lords, std::size_t first,
                                 double startJd, double daysPerYearUnit) {
    std::vector<DasaPeriod> result;
    double at = startJd;
    for (std::size_t k = 0; k < lords.size(); ++k) {
        // The index wraps past the end of the table, so each lord appears once whatever the first
        // one is.
        const auto& lord = lords[(first + k) % lords.size()];
        const double end = at + lord.years * daysPerYearUnit;
        result.push_back(
            {lord.name, WallClock::fromJulianDay(at), WallClock::fromJulianDay(end), static_cast<int>(k)});
        at = end;
    }
    return result;
}

} // namespace

std::vector<DasaCalculator::Lord> DasaCalculator::lords(DasaSystem system) {
    if (system == DasaSystem::Vimsottari) {
        std::vector<Lord> result;
        for (const auto& l : Zodiac::vimsottari())
            result.push_back({l.name, static_cast<double>(l.years)});
        return result;
    }
    return {{"Mangala", 1},  {"Pingala", 2}, {"Dhanya", 3}, {"Bhramari", 4},
            {"Bhadrika", 5}, {"Ulka", 6},    {"Siddha", 7}, {"Sankata", 8}};
}

std::vector<DasaPeriod> DasaCalculator::periods(DasaSystem system, double seedLongitude,
                                                const WallClock& birth, double yearDays,
                                                std::optional<double> totalYears) {
    if (!std::isfinite(seedLongitude))
        throw std::invalid_argument("the seed longitude is not a number");
    if (!(yearDays > 0) || !std::isfinite(yearDays))
        throw std::invalid_argument("the dasa year length must be positive");
    const auto all = lords(system);
    const double cycle = totalOf(all);
    double scale = 1.0;
    if (totalYears) {
        if (!(*totalYears > 0) || !std::isfinite(*totalYears))
            throw std::invalid_argument("the total years must be positive");
        // A Yogini cycle is 36 years; a total of 72 gives a scale of 2, and Mangala then runs two
        // years instead of one.
        scale = *totalYears / cycle;
    }
    const double lon = Zodiac::normalize(seedLongitude);
    const int star = Zodiac::nakshatra(lon);
    // The share of the nakshatra already crossed, from 0 at its start to just under 1 at its end.
    const double elapsed = (lon - (star - 1) * Zodiac::nakshatraSpan) / Zodiac::nakshatraSpan;
    const std::size_t first = firstLordOf(system, star);
    const double daysPerYear = yearDays * scale;
    // The same share of the first lord's period has passed at birth: a quarter crossed under an
    // unscaled lord of 20 years puts the start 5 years before birth.
    const double start = birth.toJulianDay() - elapsed * all[first].years * daysPerYear;
    return sequence(all, first, start, daysPerYear);
}

std::vector<DasaPeriod> DasaCalculator::children(DasaSystem system, const DasaPeriod& parent) {
    const auto all = lords(system);
    std::size_t first = all.size();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].name == parent.name)
            first = i;
    if (first == all.size())
        throw std::invalid_argument("not a dasa lord: " + parent.name);
    const double start = parent.start.toJulianDay();
    const double span = parent.end.toJulianDay() - start;
    if (!(span > 0))
        throw std::invalid_argument("the period ends before it starts");
    // Dividing by the cycle makes the sub-periods fill the parent: 36 days of Yogini give Mangala
    // 1 day and Sankata 8.
    return sequence(all, first, start, span / totalOf(all));
}

} // namespace nv::devserver
