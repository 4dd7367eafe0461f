#pragma once

#include "Models/Chart/TathKalaCalculationRequest.h"

#include <QString>

#include <optional>

namespace nv {

class DateTime;
struct CalculationSettings;
struct HoroscopeSettings;
struct LocationTimeSettings;

/// Turns the stored horoscope settings into calculation inputs and status texts. Pure functions only.
class HoroscopeSettingsRuntime {
public:
    /// The chart of `moment` (none: the machine's local time now) at the settings' Tath Kala place, not
    /// natal. No historical zone correction is applied here.
    static TathKalaCalculationRequest
    createDefaultRequest(const HoroscopeSettings& settings,
                         const std::optional<DateTime>& moment = std::nullopt);
    /// `request` with the sunrise flags of the settings; everything else kept.
    static TathKalaCalculationRequest applyGlobalOverrides(const TathKalaCalculationRequest& request,
                                                           const HoroscopeSettings& settings);
    /// Hours east of Greenwich; sign 1 means west.
    static double getTimeZoneDifference(const LocationTimeSettings& location);
    /// The server's rise flags for a row of the sunrise catalogue: 256 takes the disc's centre, 512 drops
    /// refraction. Any other row counts as row 0.
    static int getSunriseFlags(int sunriseDefinitionIndex);

    /// Sri Lanka's standard time moved away from +5:30 twice (the war years and 1996 to 2006). When the
    /// correction is on and the place is in Sri Lanka, the zone of the local clock time `moment` replaces
    /// `zoneHours` entirely, any daylight-saving part included; otherwise `zoneHours` is returned.
    static double applySriLankaHistoricalTimeZoneCorrection(const DateTime& moment, bool enabled,
                                                            bool isSriLanka, double zoneHours);

    static QString getNodeModeName(const CalculationSettings& calculation);
    static QString getNutationModeName(const CalculationSettings& calculation);
    static QString getPlanetPositionModeName(const CalculationSettings& calculation);
    /// The status bar's line: ayanamsa, house system, nodes, nutation and position mode, joined by " | ".
    static QString buildRuntimeSummary(const HoroscopeSettings& settings);
    /// The offset sign means nothing for Krishnamurti (2), Sayan (6) and Khullar (8).
    static bool showsCustomAyanamsaOffsetSign(int ayanamsaMethod);
};

} // namespace nv
