/*
 * Converts between calendar fields, ISO text, Qt's date types and a single count of 100-nanosecond
 * ticks from 0001-01-01, paired with a kind (UTC, local or unspecified). Fields from text or Qt
 * pass through fromParts, which checks the ranges before doing the arithmetic; reading back
 * divides the ticks into days and a remainder and hands the days to civilFromDays. The ticks hold
 * the wall-clock reading of their kind, so only text with a numeric offset and Qt values in other
 * zones are shifted, in both cases to the system zone.
 */
#include "Core/Time/DateTime.h"

#include <QTimeZone>

#include <charconv>

namespace nv {

namespace {

constexpr std::int64_t TicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t TicksPerMs = 10'000;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t UnixEpochDays = 719'162;

// Days since 0001-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil, shifted).
constexpr std::int64_t daysFromCivil(int y, int m, int d) {
    // Counting years from March puts the leap day last, so month lengths before it never vary. For
    // 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080
    // - 306 gives 719162. Plain division is enough for the era because y stays at 0 or above for
    // years from 1.
    y -= m <= 2;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Day 0 of the era count is 0000-03-01, 306 days before 0001-01-01.
    return std::int64_t(era) * 146097 + doe - 306;
}

struct Civil {
    int year, month, day;
};

// The inverse of daysFromCivil, for day counts of 0 or more. 719162 gives era 4, doe 135080, yoe
// 369, doy 306 and mp 10, which is January; the year then gains 1 because January and February
// belong to the March-based year before.
constexpr Civil civilFromDays(std::int64_t days) {
    // Shift to days since 0000-03-01.
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const int doe = int(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    return {int(yoe + era * 400 + (m <= 2)), m, d};
}

static_assert(daysFromCivil(1, 1, 1) == 0);
static_assert(daysFromCivil(1970, 1, 1) == UnixEpochDays);
static_assert(civilFromDays(UnixEpochDays).year == 1970);
static_assert(civilFromDays(daysFromCivil(2024, 2, 29)).day == 29);

constexpr bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be within 1 to 12, as it indexes the table; fromParts tests it first.
constexpr int daysInMonth(int y, int m) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Offset in seconds of the system zone at a UTC instant given in ticks.
int systemOffsetAtUtc(std::int64_t utcTicks) {
    const qint64 ms = (utcTicks - UnixEpochDays * DateTime::TicksPerDay) / TicksPerMs;
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toLocalTime().offsetFromUtc();
}

// Reads exactly `count` decimal digits, with no sign or space allowed. The length is checked
// before any character is read, so callers may pass a position past the end. On failure `value`
// may hold a partial number.
bool digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
    if (at + count > s.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// Expects 0 to 99; larger values would not give digits.
void append2(std::string& out, int v) {
    out += char('0' + v / 10);
    out += char('0' + v % 10);
}

} // namespace

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, Kind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        fractionTicks < 0 || fractionTicks >= TicksPerSecond)
        return std::nullopt;
    const std::int64_t ticks = daysFromCivil(year, month, day) * TicksPerDay + hour * 60 * TicksPerMinute +
                               minute * TicksPerMinute + second * TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

// A date or time that fromParts rejects, such as an invalid QDate, becomes tick 0 of the given
// kind instead of an error.
DateTime DateTime::fromDateAndTime(QDate date, QTime time, Kind kind) {
    const auto value = fromParts(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                 time.second(), std::int64_t(time.msec()) * TicksPerMs, kind);
    return value.value_or(DateTime(0, kind));
}

DateTime DateTime::now() {
    return fromQDateTime(QDateTime::currentDateTime());
}

DateTime DateTime::fromQDateTime(const QDateTime& value) {
    // UTC can appear as its own time spec or as a time zone, so both are tested; everything else
    // is converted to local time.
    const bool utc = value.timeSpec() == Qt::UTC ||
                     (value.timeSpec() == Qt::TimeZone && value.timeZone() == QTimeZone::utc());
    const Kind kind = utc ? Kind::Utc : Kind::Local;
    const QDateTime wall = kind == Kind::Utc ? value : value.toLocalTime();
    return fromDateAndTime(wall.date(), wall.time(), kind);
}

QDate DateTime::date() const {
    const Civil c = civilFromDays(m_ticks / TicksPerDay);
    return QDate(c.year, c.month, c.day);
}

QTime DateTime::time() const {
    const std::int64_t t = m_ticks % TicksPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(t / TicksPerMs));
}

// An unspecified value is labelled UTC, so its reading passes through unshifted. Ticks below a
// millisecond are dropped by time().
QDateTime DateTime::toQDateTime() const {
    if (m_kind == Kind::Local)
        return QDateTime(date(), time(), Qt::LocalTime);
    return QDateTime(date(), time(), QTimeZone::utc());
}

int DateTime::localOffsetSeconds() const {
    if (m_kind != Kind::Local)
        return 0;
    // The offset in force at this wall-clock reading; a reading inside a gap or an overlap takes the
    // offset Qt settles on for it.
    return QDateTime(date(), time(), Qt::LocalTime).offsetFromUtc();
}

void DateTime::appendIso(std::string& out) const {
    const Civil c = civilFromDays(m_ticks / TicksPerDay);
    std::int64_t rest = m_ticks % TicksPerDay;
    const int hour = int(rest / (60 * TicksPerMinute));
    rest %= 60 * TicksPerMinute;
    const int minute = int(rest / TicksPerMinute);
    rest %= TicksPerMinute;
    const int second = int(rest / TicksPerSecond);
    int fraction = int(rest % TicksPerSecond);

    append2(out, c.year / 100);
    append2(out, c.year % 100);
    out += '-';
    append2(out, c.month);
    out += '-';
    append2(out, c.day);
    out += 'T';
    append2(out, hour);
    out += ':';
    append2(out, minute);
    out += ':';
    append2(out, second);
    // The fraction is written as seven digits and stripped of trailing zeros, so 1,230,000 ticks
    // give ".123". A nonzero fraction guarantees that the stripping loop stops.
    if (fraction != 0) {
        char buf[7];
        for (int i = 6; i >= 0; --i) {
            buf[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        int len = 7;
        while (buf[len - 1] == '0')
            --len;
        out += '.';
        out.append(buf, std::size_t(len));
    }
    if (m_kind == Kind::Utc) {
        out += 'Z';
    } else if (m_kind == Kind::Local) {
        int offset = localOffsetSeconds() / 60;
        // The sign is written before the split into hours and minutes, so -210 minutes gives
        // "-03:30" with both parts positive.
        out += offset < 0 ? '-' : '+';
        offset = offset < 0 ? -offset : offset;
        append2(out, offset / 60);
        out += ':';
        append2(out, offset % 60);
    }
}

QString DateTime::toIsoString() const {
    std::string text;
    appendIso(text);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Takes a date alone, or a date with hours and minutes, optional seconds and fraction, and then an
// optional "Z" or offset. Text without either stays unspecified.
std::optional<DateTime> DateTime::parseIso(std::string_view s) {
    int year, month, day, hour = 0, minute = 0, second = 0;
    if (!digits(s, 0, 4, year) || s.size() < 10 || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
        !digits(s, 8, 2, day))
        return std::nullopt;
    std::size_t at = 10;
    std::int64_t fraction = 0;
    if (at < s.size()) {
        if (s[at] != 'T' || !digits(s, at + 1, 2, hour) || at + 3 >= s.size() || s[at + 3] != ':' ||
            !digits(s, at + 4, 2, minute))
            return std::nullopt;
        at += 6;
        if (at < s.size() && s[at] == ':') {
            if (!digits(s, at + 1, 2, second))
                return std::nullopt;
            at += 3;
            if (at < s.size() && s[at] == '.') {
                ++at;
                std::size_t count = 0;
                while (at < s.size() && s[at] >= '0' && s[at] <= '9') {
                    // Up to 16 digits are read; ticks keep the first seven.
                    if (count < 7)
                        fraction = fraction * 10 + (s[at] - '0');
                    ++count;
                    ++at;
                }
                if (count == 0 || count > 16)
                    return std::nullopt;
                // Scales short fractions to ticks: ".5" reads as 5 and becomes 5,000,000.
                for (std::size_t i = count; i < 7; ++i)
                    fraction *= 10;
            }
        }
    }
    Kind kind = Kind::Unspecified;
    int offsetMinutes = 0;
    bool hasOffset = false;
    if (at < s.size() && at > 10) {
        if (s[at] == 'Z') {
            kind = Kind::Utc;
            ++at;
        } else if (s[at] == '+' || s[at] == '-') {
            const int sign = s[at] == '-' ? -1 : 1;
            int oh = 0, om = 0;
            if (!digits(s, at + 1, 2, oh))
                return std::nullopt;
            at += 3;
            if (at < s.size()) {
                if (s[at] != ':' || !digits(s, at + 1, 2, om))
                    return std::nullopt;
                at += 3;
            }
            if (oh > 14 || om > 59)
                return std::nullopt;
            offsetMinutes = sign * (oh * 60 + om);
            hasOffset = true;
        }
    }
    // Leftover characters make the whole text invalid.
    if (at != s.size())
        return std::nullopt;
    auto value = fromParts(year, month, day, hour, minute, second, fraction, kind);
    if (!value || !hasOffset)
        return value;
    // "12:00+02:00" is 10:00 UTC, which a system zone at +03:00 stores as 13:00 local. The shift
    // can leave the supported range near either end, hence the second check.
    const std::int64_t utc = value->ticks() - offsetMinutes * TicksPerMinute;
    const std::int64_t local = utc + std::int64_t(systemOffsetAtUtc(utc)) * TicksPerSecond;
    if (local < 0 || local > MaxTicks)
        return std::nullopt;
    return DateTime(local, Kind::Local);
}

} // namespace nv
