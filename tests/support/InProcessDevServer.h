#pragma once

// The stand-in server inside the test's own process, on a free port and without accounts, with the
// program's calculation gateway pointed at it; its hit counter sees this process's requests alone. A test
// folder that includes this links nv_devserver_engine in its test.cmake.

#include "DevServer.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"

#include <QUrl>

#include <memory>

namespace nv::test {

/// Starts the server and makes it the current calculation service; stop it before the test ends.
inline std::unique_ptr<devserver::DevServer> startInProcessDevServer() {
    devserver::ServerConfig config;
    config.port = 0;
    config.open = true;
    auto server = std::make_unique<devserver::DevServer>(config);
    const int port = server->start();
    CalcServices::setCurrent(std::make_shared<RemoteCalcService>(std::make_shared<HttpClient>(
        QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), std::make_shared<QtHttpTransport>())));
    return server;
}

} // namespace nv::test
