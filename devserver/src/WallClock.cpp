#include "WallClock.h"

#include <algorithm>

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

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when `s` at `at` starts like "2024-03-05T00:00".
bool startsDateTime(std::string_view s, std::size_t at) {
    static constexpr std::string_view shape = "dddd-dd-ddTdd:dd";
    if (at + shape.size() > s.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = s[at + i];
        if (shape[i] == 'd' ? !isDigit(c) : c != shape[i])
            return false;
    }
    return true;
}

// The length of the zone at the end of a date-time string's content, 0 for none.
std::size_t zoneLength(std::string_view content) {
    if (content.size() >= 17 && content.back() == 'Z')
        return 1;
    if (content.size() >= 22) {
        const std::string_view tail = content.substr(content.size() - 6);
        if ((tail[0] == '+' || tail[0] == '-') && isDigit(tail[1]) && isDigit(tail[2]) && tail[3] == ':' &&
            isDigit(tail[4]) && isDigit(tail[5]))
            return 6;
    }
    return 0;
}

} // namespace

std::string WallClock::withoutZones(std::string_view json) {
    std::string out;
    out.reserve(json.size());
    std::size_t at = 0;
    while (at < json.size()) {
        const char c = json[at];
        if (c != '"') {
            out += c;
            ++at;
            continue;
        }
        // A string: copied whole, escapes included; a date-time loses its zone.
        std::size_t end = at + 1;
        while (end < json.size() && json[end] != '"')
            end += json[end] == '\\' ? 2 : 1;
        const std::string_view content = json.substr(at + 1, std::min(end, json.size()) - at - 1);
        const std::size_t zone = startsDateTime(json, at + 1) ? zoneLength(content) : 0;
        out += '"';
        out += content.substr(0, content.size() - zone);
        if (end < json.size())
            out += '"';
        at = end + 1;
    }
    return out;
}

} // namespace nv::devserver
