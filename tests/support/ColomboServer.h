#pragma once

// The birth the picture tools ask a calculation server for, and the gateway they ask it through.

#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"

#include <memory>

namespace nv::test {

/// 1990-05-15 10:30 (zone +5:30) at Colombo with default settings: a fixed birth, so committed pictures
/// change only when the drawing or the server does.
inline TathKalaCalculationRequest colomboBirth() {
    TathKalaCalculationRequest request = HoroscopeSettingsRuntime::createDefaultRequest(
        HoroscopeSettings{}, DateTime::fromParts(1990, 5, 15, 10, 30).value());
    request.temporaryLatitude = 6.9271;
    request.temporaryLongitude = 79.8612;
    request.timeZoneDifference = 5.5;
    request.isNatal = true;
    return request;
}

/// The program's own gateway to the server at `url`; NV_API_KEY, when set, is sent as the Bearer key.
inline std::shared_ptr<RemoteCalcService> remoteCalcService(const QString& url) {
    std::shared_ptr<HttpTransport> transport = std::make_shared<QtHttpTransport>();
    const QString key = qEnvironmentVariable("NV_API_KEY");
    if (!key.trimmed().isEmpty())
        transport = std::make_shared<ApiKeyTransport>(key, transport);
    return std::make_shared<RemoteCalcService>(std::make_shared<HttpClient>(QUrl(url), transport));
}

} // namespace nv::test
