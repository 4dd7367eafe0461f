#include "Services/Settings/HoroscopeSettingsRuntime.h"

#include "Core/Calendar/Calendar.h"
#include "Core/Time/DateTime.h"

#include <array>

namespace nv {

namespace {

struct ZonePeriod {
    double fromJd; // inclusive, local midnight
    double toJd;   // exclusive
    double zoneHours;
};

// Checked in this order: the first match wins, so 1996-10-26, in both of the last two periods, is +6:30.
constexpr std::array<ZonePeriod, 4> SriLankaZonePeriods{{
    {2430364.5, 2430603.5, 6.0}, // 1942-01-05 to 1942-08-31
    {2430603.5, 2431471.5, 6.5}, // 1942-09-01 to 1945-01-15
    {2450229.5, 2450383.5, 6.5}, // 1996-05-26 to 1996-10-26
    {2450382.5, 2453840.5, 6.0}, // 1996-10-26 to 2006-04-14
}};

constexpr double SriLankaStandardZone = 5.5;

} // namespace

double HoroscopeSettingsRuntime::applySriLankaHistoricalTimeZoneCorrection(const DateTime& moment,
                                                                           bool enabled, bool isSriLanka,
                                                                           double zoneHours) {
    if (!enabled || !isSriLanka)
        return zoneHours;
    const double jd = Calendar::julianDate(moment);
    for (const ZonePeriod& period : SriLankaZonePeriods) {
        if (jd >= period.fromJd && jd < period.toJd)
            return period.zoneHours;
    }
    return SriLankaStandardZone;
}

} // namespace nv
