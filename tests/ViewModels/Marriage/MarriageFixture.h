#pragma once

// The marriage workspace against the fake gateway: the hand-written answer of a match
// (tests/data/marriage/match-answer.json) and the calls the workspace posts.

#include "FakeGateway.h"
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

} // namespace nv::test
