#pragma once

// Requests the stand-in server tests send: a Colombo birth, its settings, and almanac and muhurtha
// searches around it.

#include "Core/Time/DateTime.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Calculation/Api/ChartWireRequest.h"
#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/MuhurthaWireRequest.h"

#include <memory>

namespace nv::test {

// 2000-01-01 12:00 on the clock of a place 5.5 hours east, so 06:30 UT.
inline TathKalaCalculationRequest colomboMoment() {
    TathKalaCalculationRequest r;
    r.targetDateTime = *DateTime::fromParts(2000, 1, 1, 12, 0, 0);
    r.temporaryLatitude = 6.9271;
    r.temporaryLongitude = 79.8612;
    r.timeZoneDifference = 5.5;
    return r;
}

inline std::shared_ptr<const HoroscopeSettings> defaults() {
    return std::make_shared<const HoroscopeSettings>();
}

inline ChartWireRequest colomboChart() {
    return ChartWireRequest{colomboMoment(), defaults()};
}

inline DateTime day(int year, int month, int d) {
    return *DateTime::fromParts(year, month, d, 0, 0, 0);
}

constexpr double j2000 = 2451545.0;

inline LithaAlmanacRequest almanacFor(LithaAlmanacMode mode, DateTime start, DateTime end,
                                      bool gati = false) {
    return LithaAlmanacRequest{mode, start, end, 6.9271, 79.8612, 5.5, gati, defaults()};
}

// A search over two Colombo days that keeps every interval.
inline MuhurthaSearchOptions everyInterval() {
    MuhurthaSearchOptions o;
    o.startLocalDateTime = day(2000, 1, 1);
    o.endLocalDateTime = day(2000, 1, 3);
    o.latitude = 6.9271;
    o.longitude = 79.8612;
    o.timeZoneHours = 5.5;
    o.filterBySrudhi = false;
    o.removeVishaKarana = false;
    o.removeVishaYoga = false;
    o.removeDagdaThithi = false;
    return o;
}

} // namespace nv::test
