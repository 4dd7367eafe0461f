#pragma once

// A fixed birth for pictures drawn from a calculation server's answer, so they change only when the
// drawing or the server does: 1990-05-15 10:30 (zone +5:30) at Colombo, 6.9271 N 79.8612 E.

#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"

namespace nv::test {

inline TathKalaCalculationRequest colomboBirth() {
    TathKalaCalculationRequest request = HoroscopeSettingsRuntime::createDefaultRequest(
        HoroscopeSettings{}, DateTime::fromParts(1990, 5, 15, 10, 30).value());
    request.temporaryLatitude = 6.9271;
    request.temporaryLongitude = 79.8612;
    request.timeZoneDifference = 5.5;
    request.isNatal = true;
    return request;
}

} // namespace nv::test
