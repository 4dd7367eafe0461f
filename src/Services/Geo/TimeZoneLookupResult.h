#pragma once

#include <QString>

namespace nv {

/// The offset a zone had at a moment, in hours east of UTC, split into its standard and
/// daylight-saving parts.
struct TimeZoneLookupResult {
    double standardOffsetHours = 0.0;
    double daylightSavingHours = 0.0;
    double totalOffsetHours = 0.0;
    QString timeZoneId;
    bool hasDst = false;

    bool operator==(const TimeZoneLookupResult&) const = default;
};

} // namespace nv
