/*
 * Converts between calendar dates and Julian days by arithmetic alone, without tables or shared
 * state. julianDate applies the Gregorian rule to every date, while julDay and revJul take a flag
 * for the calendar. A date comes back from revJul only if both calls get the same flag.
 */
#include "Core/Calendar/Calendar.h"

#include "Core/Time/DateTime.h"

#include <cmath>

namespace nv {

double Calendar::julianDate(int year, int month, int day, double hours) {
    double y = year;
    double m = month;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end.
    if (month <= 2) {
        y -= 1;
        m += 12;
    }
    const double a = std::floor(y / 100);
    const double b = 2 - a + std::floor(a / 4);
    return std::floor(365.25 * (y + 4716)) + std::floor(30.6001 * (m + 1)) + day + hours / 24 + b - 1524.5;
}

double Calendar::julianDate(const DateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    const double hours = time.hour() + time.minute() / 60.0 + time.second() / 3600.0;
    return julianDate(date.year(), date.month(), date.day(), hours);
}

double Calendar::julDay(int year, int month, int day, double hour, bool gregorian) {
    double u = year;
    if (month < 3)
        u -= 1;
    double u1 = month + 1.0;
    if (u1 < 4)
        u1 += 12;
    // The small addend keeps products that should be whole, such as 30.6 * 5 = 153, from being
    // floored one too low.
    double jd = std::floor((u + 4712) * 365.25) + std::floor(30.6 * u1 + 0.000001) + day + hour / 24 - 63.5;
    if (gregorian) {
        // For 2000-01-01 12h, u is 1999 and jd so far 2451558; u2 = 19 - 4 = 15 gives 2451545.
        double u2 = std::floor(std::fabs(u) / 100) - std::floor(std::fabs(u) / 400);
        if (u < 0)
            u2 = -u2;
        jd = jd - u2 + 2;
        if (u < 0 && u / 100 == std::floor(u / 100) && u / 400 != std::floor(u / 400))
            jd -= 1;
    }
    return jd;
}

Calendar::Date Calendar::revJul(double jd, bool gregorian) {
    double u0 = jd + 32082.5;
    if (gregorian) {
        double u1 = u0 + std::floor(u0 / 36525) - std::floor(u0 / 146100) - 38;
        if (jd >= 1830691.5)
            u1 += 1;
        u0 = u0 + std::floor(u1 / 36525) - std::floor(u1 / 146100) - 38;
    }
    const double u2 = std::floor(u0 + 123);
    const double u3 = std::floor((u2 - 122.2) / 365.25);
    const double u4 = std::floor((u2 - std::floor(365.25 * u3)) / 30.6001);
    Date d;
    d.month = static_cast<int>(u4 - 1);
    if (d.month > 12)
        d.month -= 12;
    d.day = static_cast<int>(u2 - std::floor(365.25 * u3) - std::floor(30.6001 * u4));
    d.year = static_cast<int>(u3 + std::floor((u4 - 2) / 12) - 4800);
    // Days start at x.5, hence the half-day shift: 2451545.0 gives 0.5 * 24 = 12 hours.
    d.hour = (jd - std::floor(jd + 0.5) + 0.5) * 24;
    return d;
}

} // namespace nv
