#pragma once

// The birth the picture tools ask a calculation server for (ColomboBirth.h), and the gateway they ask it
// through.

#include "ColomboBirth.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"

#include <memory>

namespace nv::test {

/// The program's own gateway to the server at `url`; NV_API_KEY, when set, is sent as the Bearer key.
inline std::shared_ptr<RemoteCalcService> remoteCalcService(const QString& url) {
    std::shared_ptr<HttpTransport> transport = std::make_shared<QtHttpTransport>();
    const QString key = qEnvironmentVariable("NV_API_KEY");
    if (!key.trimmed().isEmpty())
        transport = std::make_shared<ApiKeyTransport>(key, transport);
    return std::make_shared<RemoteCalcService>(std::make_shared<HttpClient>(QUrl(url), transport));
}

} // namespace nv::test
