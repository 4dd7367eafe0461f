#pragma once

#include <QString>

namespace nv {

class DateTime;

/// Turns the stored horoscope settings into calculation inputs and status texts. Pure functions only.
class HoroscopeSettingsRuntime {
public:
    /// Sri Lanka's standard time moved away from +5:30 twice (the war years and 1996 to 2006). When the
    /// correction is on and the place is in Sri Lanka, the zone of the local clock time `moment` replaces
    /// `zoneHours` entirely, any daylight-saving part included; otherwise `zoneHours` is returned.
    static double applySriLankaHistoricalTimeZoneCorrection(const DateTime& moment, bool enabled,
                                                            bool isSriLanka, double zoneHours);
};

} // namespace nv
