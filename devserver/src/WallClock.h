#pragma once

#include <string>
#include <string_view>

namespace nv::devserver {

/// A civil date and time as read on a clock, with no zone: the server works on the wall-clock part of
/// incoming date-times only, so answers never shift with the zone of the machine it runs on.
struct WallClock {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    double second = 0;

    bool operator==(const WallClock&) const = default;

    /// The Julian day number that this clock reading would have if it were universal time.
    [[nodiscard]] double toJulianDay() const;
    [[nodiscard]] static WallClock fromJulianDay(double jd);

    /// The clock reading in universal time, for a clock `zoneHours` east of Greenwich.
    [[nodiscard]] double julianDayUt(double zoneHours) const { return toJulianDay() - zoneHours / 24.0; }

    /// ISO 8601 without a zone, to whole seconds: "2000-01-01T12:00:00".
    [[nodiscard]] std::string toIsoText() const;
    /// Reads the date and time of an ISO 8601 text and drops any zone or offset that follows.
    /// Throws std::invalid_argument on anything else.
    [[nodiscard]] static WallClock fromIsoText(const std::string& text);
    /// A JSON text with the zone or offset ("Z", "+05:30") taken off every date-time string, so that
    /// reading it keeps the clock reading as written instead of moving it to this machine's zone.
    [[nodiscard]] static std::string withoutZones(std::string_view json);
};

} // namespace nv::devserver
