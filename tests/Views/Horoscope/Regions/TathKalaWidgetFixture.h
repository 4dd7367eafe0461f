#pragma once

#include "FakeCalcService.h"
#include "NvTest.h"

#include "Core/Async/CancellationToken.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"

#include <QCoreApplication>
#include <QFile>

// What the Tath Kala widget tests share: the server's answer for one moment, and the event loop run
// until the view model's calculations have settled.
namespace nv::test {

inline TathKalaCalculationResult tathKalaMomentAnswer() {
    QFile file(dataPath(QStringLiteral("tathkala/moment-answer.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture tathkala/moment-answer.json");
    return CalcWire::decode<TathKalaCalculationResult>(file.readAll());
}

inline void settleEvents() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// Ends every chart call still waiting as a superseded one ends, so no view model outlives its test
/// waiting.
inline void cancelWaitingCharts(FakeCalcService& service) {
    for (auto& call : service.chartCalls)
        if (!call.gate->isOpen())
            call.gate->fail(OperationCanceledError());
    settleEvents();
}

} // namespace nv::test
