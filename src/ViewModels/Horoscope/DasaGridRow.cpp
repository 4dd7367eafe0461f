/*
 * Turns periods into display rows and answers how a row stands to a given day. Fractions are
 * measured in ticks through one shared helper, and the closing row, which has no period, takes the
 * fallback in each test.
 */
#include "ViewModels/Horoscope/DasaGridRow.h"

#include "Services/Localization/DasaNames.h"

#include <algorithm>

namespace nv::ui {

namespace {

// Dates compare by their clock value whatever kind they carry.
double daysBetween(const DateTime& from, const DateTime& to) {
    return double(to.ticks() - from.ticks()) / double(DateTime::TicksPerDay);
}

double fractionOf(const DasaPeriodDto& period, const DateTime& until) {
    // An empty or reversed period counts as 0, which also avoids dividing by zero. In a ten-day
    // period, day four gives 0.4; moments outside are clamped to 0 or 1.
    const double length = daysBetween(period.startDate, period.endDate);
    if (length <= 0)
        return 0;
    return std::clamp(daysBetween(period.startDate, until) / length, 0.0, 1.0);
}

} // namespace

DasaGridRow DasaGridRow::fromPeriod(const DasaPeriodDto& period, std::optional<DateTime> moment) {
    return {DasaNames::shortName(period.name.value_or(QString())), period.startDate, period, moment};
}

DasaGridRow DasaGridRow::boundary(const DateTime& date) {
    return {QString(), date, std::nullopt, std::nullopt};
}

QList<DasaGridRow> DasaGridRow::rowsOf(const QList<DasaPeriodDto>& periods, std::optional<DateTime> moment) {
    QList<DasaGridRow> rows;
    if (periods.isEmpty())
        return rows;
    rows.reserve(periods.size() + 1);
    for (const DasaPeriodDto& period : periods)
        rows.append(fromPeriod(period, moment));
    // Takes the end of the last list entry, so the periods must come in time order.
    rows.append(boundary(periods.last().endDate));
    return rows;
}

DateTime DasaGridRow::today() {
    return DateTime::fromDateAndTime(QDate::currentDate(), QTime(0, 0), DateTime::Kind::Local);
}

bool DasaGridRow::isActive(const DateTime& today) const {
    // The start belongs to the period and the end does not, so adjoining periods are never both
    // active.
    return period && !(today < period->startDate) && today < period->endDate;
}

bool DasaGridRow::isPassed(const DateTime& today) const {
    return period && !(today < period->endDate);
}

bool DasaGridRow::isFuture(const DateTime& today) const {
    // The closing row always counts as future, hence never fades.
    return !period || today < period->startDate;
}

double DasaGridRow::progressFraction(const DateTime& today) const {
    return period ? fractionOf(*period, today) : 0.0;
}

double DasaGridRow::preBirthFraction() const {
    // A moment at or before the start leaves nothing to mark.
    if (!period || !birthDate || !(period->startDate < *birthDate))
        return 0;
    return fractionOf(*period, *birthDate);
}

double DasaGridRow::rowOpacity(const DateTime& today) const {
    return isPassed(today) ? 0.5 : 1.0;
}

} // namespace nv::ui
