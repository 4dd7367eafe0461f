#include "WallClock.h"

#include <swephexp.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace nv::devserver {

double WallClock::toJulianDay() const {
    const double hours = hour + minute / 60.0 + second / 3600.0;
    return swe_julday(year, month, day, hours, SE_GREG_CAL);
}

WallClock WallClock::fromJulianDay(double jd) {
    // Rounded to the millisecond first, so that 12:00 does not come back as 11:59:59.999999.
    const double dayStart = std::floor(jd - 0.5) + 0.5;
    long long millis = std::llround((jd - dayStart) * 86400000.0);
    double start = dayStart;
    if (millis >= 86400000LL) {
        millis -= 86400000LL;
        start += 1.0;
    }
    int y = 0, m = 0, d = 0;
    double ignoredHours = 0;
    swe_revjul(start, SE_GREG_CAL, &y, &m, &d, &ignoredHours);
    WallClock c;
    c.year = y;
    c.month = m;
    c.day = d;
    c.hour = static_cast<int>(millis / 3600000LL);
    c.minute = static_cast<int>(millis / 60000LL % 60);
    c.second = static_cast<double>(millis % 60000LL) / 1000.0;
    return c;
}

std::string WallClock::toIsoText() const {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  static_cast<int>(std::floor(second)));
    return buffer;
}

WallClock WallClock::fromIsoText(const std::string& text) {
    WallClock c;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &c.year, &c.month, &c.day, &c.hour, &c.minute,
                    &consumed) != 5)
        throw std::invalid_argument("not an ISO 8601 date-time: " + text);
    std::size_t at = static_cast<std::size_t>(consumed);
    if (at < text.size() && text[at] == ':') {
        std::size_t end = at + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.'))
            ++end;
        c.second = std::stod(text.substr(at + 1, end - at - 1));
    }
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 ||
        c.second >= 61)
        throw std::invalid_argument("date-time out of range: " + text);
    return c;
}

} // namespace nv::devserver
