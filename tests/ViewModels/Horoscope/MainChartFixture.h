#pragma once

// The main tab's fixture chart: a birth on 1985-03-07 at 06:05 in Colombo, ascendant 100.5 (Cancer),
// Sun 16.25, Moon 45.5, Mars 200, Saturn 285.5, and its navamsa as the server answers it.

#include "FakeCalcService.h"
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

namespace nv::test {

inline TathKalaCalculationResult fixtureResult() {
    QFile file(dataPath(QStringLiteral("horoscope/main-chart.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture horoscope/main-chart.json");
    return CalcWire::decode<TathKalaCalculationResult>(file.readAll());
}

inline std::shared_ptr<const TathKalaCalculationResult> chartResult() {
    return std::make_shared<const TathKalaCalculationResult>(fixtureResult());
}

/// Navamsa of the fixture: ascendant 280.5 (Capricorn); Sun 146.25 (Leo), Moon 49.5 (Taurus), Mars,
/// Saturn.
inline const QByteArray navamsaAnswer =
    R"({"ascendant":280.5,"planets":[146.25,49.5,0.5,129.5],"specialPoints":[]})";

inline TathKalaCalculationRequest colomboRequest() {
    TathKalaCalculationRequest request;
    request.targetDateTime = *DateTime::fromParts(1985, 3, 7, 6, 5, 0);
    request.temporaryLatitude = 6.9;
    request.temporaryLongitude = 79.8667;
    request.timeZoneDifference = 5.5;
    request.isNatal = true;
    return request;
}

/// Makes `result` the natal chart a new main view model opens on.
inline void makeCurrent(std::shared_ptr<const TathKalaCalculationResult> result) {
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(colomboRequest()),
                                         nullptr, std::move(result));
}

inline void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// English, no chart, and a fake gateway whose dasa calls answer with no periods at once.
inline std::shared_ptr<FakeCalcService> installFakeCalc() {
    LocalizationService::apply(QStringLiteral("en"));
    CalculationBoundary::reset();
    auto service = std::make_shared<FakeCalcService>();
    service->dasaAnswer = [](const DasaRequest&) { return QList<DasaPeriodDto>{}; };
    CalcServices::setCurrent(service);
    return service;
}

/// Cancels every call still waiting, so no coroutine outlives the test.
inline void cancelWaitingCalls(FakeCalcService& service) {
    const auto cancel = [](auto& calls) {
        for (auto& call : calls) {
            if (!call.gate->isOpen())
                call.gate->fail(OperationCanceledError());
        }
    };
    cancel(service.chartCalls);
    cancel(service.wireCalls);
    cancel(service.dasaCalls);
    cancel(service.childrenCalls);
    settle();
    LocalizationService::apply(QStringLiteral("en"));
    CalcServices::setCurrent(nullptr);
}

} // namespace nv::test
