#include "ChartCalculation.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/AwaitInTest.h"
#include "Services/Calculation/Http/FakeHttpTransport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The client's own cost of a chart call, the server's time left out: the fake transport answers at
// once with a whole chart answer.

namespace {

QByteArray g_answers[2]; // the hand-written full fixture; the stand-in server's answer for Colombo

nv::TathKalaCalculationRequest colombo(int secondOffset) {
    nv::TathKalaCalculationRequest r;
    const nv::DateTime noon = *nv::DateTime::fromParts(2000, 1, 1, 12, 0, 0);
    r.targetDateTime =
        nv::DateTime(noon.ticks() + std::int64_t(secondOffset) * nv::DateTime::TicksPerSecond, noon.kind());
    r.temporaryLatitude = 6.9271;
    r.temporaryLongitude = 79.8612;
    r.timeZoneDifference = 5.5;
    return r;
}

struct Gateway {
    std::shared_ptr<nv::FakeHttpTransport> server = std::make_shared<nv::FakeHttpTransport>();
    nv::RemoteCalcService service{
        std::make_shared<nv::HttpClient>(QUrl(QStringLiteral("http://127.0.0.1:5080")), server)};
    std::shared_ptr<const nv::HoroscopeSettings> settings = std::make_shared<const nv::HoroscopeSettings>();

    explicit Gateway(const QByteArray& answer) {
        server->setResponder(
            [answer](const nv::HttpRequest&) { return nv::FakeHttpTransport::Answer::json(answer); });
    }

    std::shared_ptr<const nv::TathKalaCalculationResult> chart(int secondOffset) {
        return nv::test::awaitTask(service.calculateChartAsync(colombo(secondOffset), settings, {}));
    }
};

} // namespace

// A chart not yet cached: envelope and key written, a full cache searched, the answer read on a worker
// and handed back on this thread.
static void BM_ChartCallMiss(benchmark::State& state) {
    const QByteArray& answer = g_answers[state.range(0)];
    Gateway gateway(answer);
    int moment = 0;
    for (int i = 0; i < nv::ChartCache<nv::TathKalaCalculationResult>::Capacity; ++i)
        gateway.chart(--moment); // a full cache, so every look-up compares all sixteen keys
    moment = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gateway.chart(++moment));
    state.SetBytesProcessed(state.iterations() * answer.size());
    state.counters["answer_bytes"] = double(answer.size());
}
BENCHMARK(BM_ChartCallMiss)
    ->ArgName("stand_in_answer")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A chart asked again in the same language: envelope and key written, found in the cache. Asking the
// sixteen charts in turn always wants the least recently used one, so every look-up passes all keys.
static void BM_ChartCallCacheHit(benchmark::State& state) {
    Gateway gateway(g_answers[1]);
    constexpr int capacity = nv::ChartCache<nv::TathKalaCalculationResult>::Capacity;
    for (int i = 0; i < capacity; ++i)
        gateway.chart(i);
    const qsizetype sent = gateway.server->requests().size();
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gateway.chart(next));
        next = (next + 1) % capacity;
    }
    if (gateway.server->requests().size() != sent)
        state.SkipWithError("a cache hit reached the server");
}
BENCHMARK(BM_ChartCallCacheHit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile fixture(QString::fromLocal8Bit(qgetenv("NV_TEST_DATA")) +
                  QStringLiteral("/chart/chart-result-full.json"));
    if (!fixture.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "chart fixture not found; set NV_TEST_DATA to tests/data\n");
        return EXIT_FAILURE;
    }
    g_answers[0] = fixture.readAll();
    g_answers[1] =
        nv::CalcWire::encode(nv::devserver::ChartCalculation::calculate(colombo(0), nv::HoroscopeSettings{}));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
