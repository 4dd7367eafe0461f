#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nv {

/// A calendar date and time of day to 100-nanosecond ticks since 0001-01-01T00:00:00, with a kind
/// that says how to read it: a plain wall-clock reading (unspecified), the machine's local time, or UTC.
/// Equality and order compare ticks only, whatever the kind, as the records expect.
class DateTime {
public:
    enum class Kind : std::uint8_t { Unspecified, Local, Utc };

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    /// Ticks of 9999-12-31T23:59:59.9999999, the last representable moment.
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t ticks, Kind kind)
        : m_ticks(ticks)
        , m_kind(kind) {}

    /// Out-of-range parts give std::nullopt.
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, std::int64_t fractionTicks = 0,
                                             Kind kind = Kind::Unspecified);
    static DateTime fromDateAndTime(QDate date, QTime time, Kind kind = Kind::Unspecified);
    /// The present moment of the machine clock, of the local kind.
    static DateTime now();
    /// A UTC QDateTime gives a UTC value, a local one a local value; any other zone or offset is
    /// converted to local time.
    static DateTime fromQDateTime(const QDateTime& value);

    constexpr std::int64_t ticks() const { return m_ticks; }
    constexpr Kind kind() const { return m_kind; }

    QDate date() const;
    QTime time() const;
    /// Ticks within the second (0 to 9,999,999).
    constexpr std::int64_t fractionTicks() const { return m_ticks % TicksPerSecond; }

    /// Local values become local QDateTimes. Unspecified and UTC values keep their wall clock as a UTC
    /// QDateTime, so no daylight-saving rule can move a typed-in time.
    QDateTime toQDateTime() const;

    /// The machine's offset from UTC, in seconds, for this local wall-clock moment (0 unless local).
    int localOffsetSeconds() const;

    /// ISO 8601 text: "yyyy-MM-ddTHH:mm:ss", a fraction of up to seven digits without trailing zeros
    /// when the second has one, then "Z" (UTC), the machine offset "+05:30" (local) or nothing.
    QString toIsoString() const;
    void appendIso(std::string& out) const;
    /// Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm" or "yyyy-MM-ddTHH:mm:ss" with an optional fraction of up
    /// to 16 digits (7 kept) and an optional "Z" or numeric offset after the time. A numeric offset is
    /// converted to the machine's local time. Anything else gives std::nullopt.
    static std::optional<DateTime> parseIso(std::string_view text);

    friend constexpr bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.m_ticks <=> b.m_ticks;
    }

private:
    std::int64_t m_ticks = 0;
    Kind m_kind = Kind::Unspecified;
};

} // namespace nv
