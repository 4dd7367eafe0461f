#pragma once

namespace nv {

class DateTime;

/// Julian days for the whole program: the chart state's Gregorian Julian day and the ephemeris-style
/// conversions that the horoscope and marriage files, the transit graphs and the annual chart store.
/// Every caller shares these, so a date written by one is read back identically by another.
class Calendar {
public:
    /// A calendar date with a decimal hour of the day.
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
        double hour = 0;
        bool operator==(const Date&) const = default;
    };

    /// Gregorian Julian day of a date and decimal hour; a day starts at x.5.
    static double julianDate(int year, int month, int day, double hours);
    /// Julian day of the wall-clock reading of `moment` (its kind is ignored); fractions of a second
    /// are dropped, as the historical zone table and the files expect.
    static double julianDate(const DateTime& moment);

    /// `gregorian` false reads the date in the Julian calendar.
    static double julDay(int year, int month, int day, double hour, bool gregorian = true);
    /// The inverse of julDay.
    static Date revJul(double jd, bool gregorian = true);
};

} // namespace nv
