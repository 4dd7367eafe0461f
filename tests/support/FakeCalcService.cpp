/*
 * Pairs every calculation call with a gate shared by the test's record and the returned task. The
 * service methods keep one order: make the gate, record the call, open the gate if an answer
 * function is set, then return the wait. Without that function the task stays pending until the
 * test opens or fails the recorded gate.
 */
#include "FakeCalcService.h"

namespace nv::test {

// Compares the whole path. The copies share their gates with `wireCalls`, so opening one here
// releases the original call.
QList<FakeCalcService::WireCall> FakeCalcService::callsTo(const QString& path) const {
    QList<WireCall> calls;
    for (const WireCall& call : wireCalls) {
        if (call.path == path)
            calls << call;
    }
    return calls;
}

QCoro::Task<FakeCalcService::Result> FakeCalcService::calculateChartAsync(TathKalaCalculationRequest request,
                                                                          Settings settings,
                                                                          CancellationToken token) {
    auto gate = std::make_shared<Gate<Result>>();
    chartCalls.append({request, settings, token, gate});
    // This method is not itself a coroutine, so an exception from the answer function reaches the
    // caller directly, not through the task, and leaves the recorded gate closed.
    if (chartAnswer)
        gate->open(chartAnswer(request));
    return Gate<Result>::wait(gate);
}

QCoro::Task<QList<DasaPeriodDto>> FakeCalcService::calculateDasaAsync(DasaRequest request,
                                                                      CancellationToken) {
    auto gate = std::make_shared<Gate<QList<DasaPeriodDto>>>();
    dasaCalls.append({request, gate});
    if (dasaAnswer)
        gate->open(dasaAnswer(request));
    return Gate<QList<DasaPeriodDto>>::wait(gate);
}

QCoro::Task<QList<DasaPeriodDto>> FakeCalcService::calculateDasaChildrenAsync(DasaChildrenRequest request,
                                                                              CancellationToken) {
    auto gate = std::make_shared<Gate<QList<DasaPeriodDto>>>();
    childrenCalls.append({request, gate});
    if (childrenAnswer)
        gate->open(childrenAnswer(request));
    return Gate<QList<DasaPeriodDto>>::wait(gate);
}

QCoro::Task<std::optional<QByteArray>> FakeCalcService::postWireAsync(QString path, QByteArray body,
                                                                      CancellationToken) {
    auto gate = std::make_shared<Gate<std::optional<QByteArray>>>();
    wireCalls.append({path, body, gate});
    // An answer of nullopt still opens the gate; the caller then receives an empty optional.
    if (wireAnswer)
        gate->open(wireAnswer(path, body));
    return Gate<std::optional<QByteArray>>::wait(gate);
}

} // namespace nv::test
