/*
 * Derives calculation inputs and status texts from stored settings codes, keeping no state between
 * calls. A new request is filled from the location settings, with the zone and the rise flags
 * worked out by two helpers; the rise flags can also be put on a request that already exists. The
 * Sri Lankan zone table is a separate step that the caller has to make. The status line joins
 * catalogue labels with localized texts chosen by mode.
 */
#include "Services/Settings/HoroscopeSettingsRuntime.h"

#include "Core/Calendar/Calendar.h"
#include "Core/Time/DateTime.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Settings/HoroscopeSettingsOptions.h"
#include "Services/Localization/LocalizationService.h"

#include <array>

namespace nv {

namespace {

// Both bounds are Julian days of the local clock, so a moment is compared as it stands, without
// shifting it to Greenwich first. Midnights end in .5 because a Julian day begins at noon.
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

TathKalaCalculationRequest
HoroscopeSettingsRuntime::createDefaultRequest(const HoroscopeSettings& settings,
                                               const std::optional<DateTime>& moment) {
    TathKalaCalculationRequest request;
    request.targetDateTime = moment ? *moment : DateTime::now();
    request.temporaryLatitude = settings.locationTime.tathKalaLatitude();
    request.temporaryLongitude = settings.locationTime.tathKalaLongitude();
    request.timeZoneDifference = getTimeZoneDifference(settings.locationTime);
    request.sunriseFlags = getSunriseFlags(settings.locationTime.sunriseDefinitionIndex);
    request.isNatal = false;
    return request;
}

TathKalaCalculationRequest
HoroscopeSettingsRuntime::applyGlobalOverrides(const TathKalaCalculationRequest& request,
                                               const HoroscopeSettings& settings) {
    TathKalaCalculationRequest copy = request;
    copy.sunriseFlags = getSunriseFlags(settings.locationTime.sunriseDefinitionIndex);
    return copy;
}

// Hours and minutes are combined before the sign is applied, so both go the same way: 5 h 30 min
// gives 5.5, and −5.5 with sign 1.
double HoroscopeSettingsRuntime::getTimeZoneDifference(const LocationTimeSettings& location) {
    const double hours = location.tathKalaTimeZoneHours + location.tathKalaTimeZoneMinutes / 60.0;
    return location.tathKalaTimeZoneSign == 1 ? -hours : hours;
}

// 768 is 512 and 256 together, so row 3 sets both flags. The legacy importer's applyLocation holds
// the reverse mapping; keep the two in step.
int HoroscopeSettingsRuntime::getSunriseFlags(int sunriseDefinitionIndex) {
    switch (sunriseDefinitionIndex) {
    case 1:
        return 512;
    case 2:
        return 256;
    case 3:
        return 768;
    default:
        return 0;
    }
}

double HoroscopeSettingsRuntime::applySriLankaHistoricalTimeZoneCorrection(const DateTime& moment,
                                                                           bool enabled, bool isSriLanka,
                                                                           double zoneHours) {
    if (!enabled || !isSriLanka)
        return zoneHours;
    const double jd = Calendar::julianDate(moment);
    for (const ZonePeriod& period : SriLankaZonePeriods) {
        // With the upper bound exclusive, 1942-09-01 00:00 (2430603.5) misses the first period and
        // gets 6.5 from the second.
        if (jd >= period.fromJd && jd < period.toJd)
            return period.zoneHours;
    }
    // A moment outside the table gets 5.5 even when `zoneHours` says otherwise.
    return SriLankaStandardZone;
}

// Here 1 selects the true nodes, and any other value shows as mean nodes.
QString HoroscopeSettingsRuntime::getNodeModeName(const CalculationSettings& calculation) {
    return LocalizationService::getString(calculation.rahuKetuMode == 1
                                              ? QStringLiteral("NvString.Runtime.TrueNodes")
                                              : QStringLiteral("NvString.Runtime.MeanNodes"));
}

QString HoroscopeSettingsRuntime::getNutationModeName(const CalculationSettings& calculation) {
    return LocalizationService::getString(calculation.useNutation
                                              ? QStringLiteral("NvString.Runtime.NutationOn")
                                              : QStringLiteral("NvString.Runtime.NutationOff"));
}

// The sense is the reverse of the node mode: 0 is the true position, and any other value shows as
// apparent.
QString HoroscopeSettingsRuntime::getPlanetPositionModeName(const CalculationSettings& calculation) {
    return LocalizationService::getString(calculation.planetPositionMode == 0
                                              ? QStringLiteral("NvString.Runtime.TruePosition")
                                              : QStringLiteral("NvString.Runtime.ApparentPosition"));
}

// A house system code without a row falls back to row 0's label, so an unknown code still yields a
// line of five parts.
QString HoroscopeSettingsRuntime::buildRuntimeSummary(const HoroscopeSettings& settings) {
    return QStringList{
        HoroscopeSettingsOptions::getStandardAyanamsaName(settings.ayanamsa.standardMethod),
        HoroscopeSettingsOptions::getLabel(HoroscopeSettingsOptions::bhavaSystem(),
                                           settings.calculation.bhavaSystemId, 0),
        getNodeModeName(settings.calculation),
        getNutationModeName(settings.calculation),
        getPlanetPositionModeName(settings.calculation),
    }
        .join(QStringLiteral(" | "));
}

// Works by exclusion, so a code unknown to the catalogue counts as one whose sign matters.
bool HoroscopeSettingsRuntime::showsCustomAyanamsaOffsetSign(int ayanamsaMethod) {
    return ayanamsaMethod != 2 && ayanamsaMethod != 6 && ayanamsaMethod != 8;
}

} // namespace nv
