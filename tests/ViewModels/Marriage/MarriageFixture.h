#pragma once

// The marriage workspace against the fake gateway: the hand-written answer of a match
// (tests/data/marriage/match-answer.json) and the calls the workspace posts.

#include "FakeCalcService.h"
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/MarriageCalculationRequest.h"
#include "Services/Calculation/Api/MarriageCalculationResult.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>

namespace nv::test {

using WireCall = FakeCalcService::WireCall;

inline MarriageCalculationResult matchAnswer() {
    QFile file(dataPath(QStringLiteral("marriage/match-answer.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture marriage/match-answer.json");
    return CalcWire::decode<MarriageCalculationResult>(file.readAll());
}

/// The fixture with the girl's panchanga naming `nakshatra`, so that tests can tell answers apart.
inline QByteArray answerNaming(const QString& nakshatra) {
    MarriageCalculationResult answer = matchAnswer();
    answer.girl->panchanga->nakshatra = nakshatra;
    return CalcWire::encode(answer);
}

// Answers are decoded on a worker thread; the run resumes once the worker is done and the UI thread
// has had its events.
inline void settleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
    }
}

inline QList<WireCall> callsTo(const FakeCalcService& service, const char* path) {
    QList<WireCall> calls;
    for (const WireCall& call : service.wireCalls)
        if (call.path == QLatin1String(path))
            calls << call;
    return calls;
}

inline QList<WireCall> matchCalls(const FakeCalcService& service) {
    return callsTo(service, "/api/v1/marriage");
}

inline MarriageCalculationRequest requestOf(const WireCall& call) {
    return CalcWire::decode<MarriageCalculationRequest>(call.body);
}

inline void answer(const WireCall& call, const QByteArray& body) {
    call.gate->open(body);
    settleEvents();
}

/// English, no current chart, a fresh fake gateway.
inline std::shared_ptr<FakeCalcService> installFakeGateway() {
    LocalizationService::apply(QStringLiteral("en"));
    CalculationBoundary::reset();
    auto service = std::make_shared<FakeCalcService>();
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
