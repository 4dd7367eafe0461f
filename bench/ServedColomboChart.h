#pragma once

// The stand-in server inside the benchmark's process, with the Colombo chart asked of it through the
// program's gateway and made the current chart: what the print benchmarks build their documents from.

#include "ColomboServer.h"
#include "DevServer.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace bench {

/// Starts the server and makes the Colombo chart current; stop the server before the program ends.
inline std::unique_ptr<nv::devserver::DevServer> serveColomboChart() {
    nv::devserver::ServerConfig config;
    config.port = 0;
    config.apiKey = "bench-key";
    auto server = std::make_unique<nv::devserver::DevServer>(config);
    const int port = server->start();
    qputenv("NV_API_KEY", "bench-key");
    nv::CalcServices::setCurrent(
        nv::test::remoteCalcService(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    auto request = std::make_shared<const nv::TathKalaCalculationRequest>(nv::test::colomboBirth());
    auto result = QCoro::waitFor(nv::CalcServices::current()->calculateChartAsync(
        *request, std::make_shared<const nv::HoroscopeSettings>(), nv::CancellationToken()));
    nv::CalculationBoundary::setCurrentChart(request, nullptr, result);
    return server;
}

} // namespace bench
