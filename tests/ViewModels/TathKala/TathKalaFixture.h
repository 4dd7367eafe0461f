#pragma once

// The moment answer of the Tath Kala tests and the little they do around it.

#include "FakeCalcService.h"
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"

#include <QCoreApplication>
#include <QFile>

namespace nv::test {

inline TathKalaCalculationResult tathKalaFixture() {
    QFile file(dataPath(QStringLiteral("tathkala/moment-answer.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture tathkala/moment-answer.json");
    return CalcWire::decode<TathKalaCalculationResult>(file.readAll());
}

/// A new answer object on every call, as the server gives for each moment.
inline std::shared_ptr<const TathKalaCalculationResult> tathKalaAnswer() {
    return std::make_shared<const TathKalaCalculationResult>(tathKalaFixture());
}

inline DateTime at(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    return *DateTime::fromParts(year, month, day, hour, minute, second);
}

inline void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// Fails every call still waiting, so no task outlives its test.
inline void cancelPending(FakeCalcService& service) {
    const auto cancel = [](auto& calls) {
        for (auto& call : calls) {
            if (!call.gate->isOpen())
                call.gate->fail(OperationCanceledError());
        }
    };
    cancel(service.chartCalls);
    cancel(service.dasaCalls);
    cancel(service.wireCalls);
    settle();
}

/// No chart stored and a fake service installed whose dasa calls answer at once with no periods.
inline std::shared_ptr<FakeCalcService> installTathKalaService() {
    CalculationBoundary::reset();
    auto service = std::make_shared<FakeCalcService>();
    service->dasaAnswer = [](const DasaRequest&) { return QList<DasaPeriodDto>(); };
    CalcServices::setCurrent(service);
    return service;
}

} // namespace nv::test
