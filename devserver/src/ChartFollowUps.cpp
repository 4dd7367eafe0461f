/*
 * Answers the requests that follow a chart: dasa periods, the sub-periods of one period, and
 * divisional positions. Vimsottari and Yogini go to the dasa calculator, while the Naarayana
 * periods are built here from the signs. Both routes end in the same conversion to records, and a
 * record sent back as a parent is turned into the engine's form again before it is divided. Input
 * that cannot be used, such as a missing chart where one is needed, raises std::invalid_argument.
 */
#include "ChartFollowUps.h"

#include "ChartCalculation.h"
#include "ChartTables.h"
#include "DasaCalculator.h"
#include "Divisions.h"
#include "SeededFill.h"
#include "Zodiac.h"

#include "Core/Serialization/CalcWire.h"

#include <algorithm>
#include <stdexcept>

namespace nv::devserver {

namespace {

// The result refers into the request's own chart, so it is valid only as long as the request.
const ChartDto& chartOf(const std::optional<ChartDto>& chart) {
    if (!chart)
        throw std::invalid_argument("the request carries no chart");
    return *chart;
}

// Naarayana periods run through the signs from the ascendant's; their lengths are filled from the chart.
std::vector<DasaPeriod> naarayana(const ChartDto& chart, const WallClock& birth, double yearDays) {
    // The filler receives the whole encoded chart, so a change to other chart data than the
    // ascendant can alter the lengths too.
    SeededFill fill(CalcWire::encode(chart).toStdString());
    std::vector<DasaPeriod> periods;
    double jd = birth.toJulianDay();
    // An ascendant outside 1 to 12 counts as 1, since it would otherwise lead to an index outside
    // the sign names. From 11 the signs run 11, 12, 1 and on to 10.
    const int first = chart.ascendantSign >= 1 && chart.ascendantSign <= 12 ? chart.ascendantSign : 1;
    for (int i = 0; i < 12; ++i) {
        const int sign = (first - 1 + i) % 12 + 1;
        // A drawn 3 with years of 365.2425 days gives 1095.7275 days.
        const double end = jd + fill.integer(1, 12) * yearDays;
        periods.push_back({Zodiac::signNames()[static_cast<std::size_t>(sign - 1)],
                           WallClock::fromJulianDay(jd), WallClock::fromJulianDay(end), i});
        // The next period starts from the unrounded day number, so no gap opens and clock rounding
        // does not add up.
        jd = end;
    }
    return periods;
}

// Sub-periods of a sign period: the twelve signs from its own, in equal shares.
std::vector<DasaPeriod> naarayanaChildren(const DasaPeriod& parent) {
    const auto& names = Zodiac::signNames();
    // The parent is recognised by its name alone, which must be spelt as `naarayana` writes it.
    const auto own = std::find(names.begin(), names.end(), parent.name);
    if (own == names.end())
        throw std::invalid_argument("\"" + parent.name + "\" is not a sign");
    const double start = parent.start.toJulianDay();
    const double span = (parent.end.toJulianDay() - start) / 12.0;
    if (span < 0)
        throw std::invalid_argument("the period ends before it starts");
    std::vector<DasaPeriod> periods;
    for (int i = 0; i < 12; ++i) {
        const auto sign = static_cast<std::size_t>((own - names.begin() + i) % 12);
        // Both ends are reckoned from the parent's start, so one share's end equals the next one's
        // start. A parent of 360 days gives shares of 30.
        periods.push_back({names[sign], WallClock::fromJulianDay(start + i * span),
                           WallClock::fromJulianDay(start + (i + 1) * span), i});
    }
    return periods;
}

} // namespace

QList<DasaPeriodDto> ChartFollowUps::dasaRecords(const std::vector<DasaPeriod>& periods) {
    QList<DasaPeriodDto> records;
    for (const auto& p : periods) {
        DasaPeriodDto d;
        d.name = QString::fromStdString(p.name);
        d.startDate = ChartCalculation::dateTimeOf(p.start);
        d.endDate = ChartCalculation::dateTimeOf(p.end);
        d.dasaIndex = p.index;
        records.append(d);
    }
    return records;
}

QList<DasaPeriodDto> ChartFollowUps::dasa(const DasaRequest& request) {
    const WallClock birth = ChartCalculation::wallClockOf(request.birth);
    // Zero or a negative length means the mean Gregorian year.
    const double yearDays = request.yearDays > 0 ? double(request.yearDays) : 365.2425;
    if (request.mode == DasaMode::Naarayana)
        return dasaRecords(naarayana(chartOf(request.chart), birth, yearDays));
    std::optional<double> total;
    if (request.totalYears)
        total = double(*request.totalYears);
    // A mode that is neither Naarayana nor Yogini is treated as Vimsottari.
    const auto system = request.mode == DasaMode::Yogini ? DasaSystem::Yogini : DasaSystem::Vimsottari;
    return dasaRecords(DasaCalculator::periods(system, request.seedLongitude, birth, yearDays, total));
}

QList<DasaPeriodDto> ChartFollowUps::dasaChildren(const DasaChildrenRequest& request) {
    // Both are optional and are read without further checks below.
    if (!request.parent || !request.parent->name)
        throw std::invalid_argument("the request names no parent period");
    DasaPeriod parent{request.parent->name->toStdString(),
                      ChartCalculation::wallClockOf(request.parent->startDate),
                      ChartCalculation::wallClockOf(request.parent->endDate), request.parent->dasaIndex};
    if (request.mode == DasaMode::Naarayana)
        return dasaRecords(naarayanaChildren(parent));
    const auto system = request.mode == DasaMode::Yogini ? DasaSystem::Yogini : DasaSystem::Vimsottari;
    return dasaRecords(DasaCalculator::children(system, parent));
}

// The results carry no names: each longitude belongs to the planet or point at the same place in
// the chart's list, so the order must be kept. Missing lists give empty ones.
VargaPositions ChartFollowUps::varga(const VargaRequest& request) {
    const ChartDto& chart = chartOf(request.chart);
    const bool parivritti = request.kind == NatalChartDivisionKind::Parivritti;
    VargaPositions v;
    v.ascendant = Divisions::longitude(chart.ascendantLongitude, request.division, parivritti);
    QList<Real> planets;
    for (const auto& p : chart.planets.value_or(QList<PlanetPositionDto>()))
        planets.append(Divisions::longitude(p.longitude, request.division, parivritti));
    v.planets = planets;
    QList<Real> points;
    for (const auto& p : chart.specialPoints.value_or(QList<SpecialPoint>()))
        points.append(Divisions::longitude(p.longitude, request.division, parivritti));
    v.specialPoints = points;
    return v;
}

VargaTables ChartFollowUps::vargaTables(const VargaTablesRequest& request) {
    return ChartTables::divisionTables(request);
}

} // namespace nv::devserver
