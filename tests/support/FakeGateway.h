#pragma once

// The fake gateway installed for a view-model test, and the calls it received: what the module view
// model tests share.

#include "FakeCalcService.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace nv::test {

// Answers are decoded on a worker thread; a run resumes once the worker is done and the UI thread has
// had its events.
inline void settleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
    }
}

inline QList<FakeCalcService::WireCall> callsTo(const FakeCalcService& service, const char* path) {
    QList<FakeCalcService::WireCall> calls;
    for (const FakeCalcService::WireCall& call : service.wireCalls)
        if (call.path == QLatin1String(path))
            calls << call;
    return calls;
}

/// English, no current chart, a fresh fake gateway (of a test's own kind, when given).
template <class Service = FakeCalcService> std::shared_ptr<Service> installFakeGateway() {
    LocalizationService::apply(QStringLiteral("en"));
    CalculationBoundary::reset();
    auto service = std::make_shared<Service>();
    CalcServices::setCurrent(service);
    return service;
}

/// Ends every call still waiting, so no run outlives its test.
inline void endWaitingCalls(FakeCalcService& service) {
    for (auto& call : service.wireCalls)
        if (!call.gate->isOpen())
            call.gate->fail(OperationCanceledError());
    settleEvents();
}

} // namespace nv::test
