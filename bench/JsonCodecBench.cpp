// Decoding and encoding the stand-in server's full chart answer (about 87 KB, a natal chart for Colombo)
// through the wire codec, beside QJsonDocument::fromJson and a walk that reads every member, in the same
// run. Budgets: decode ≥ 150 MB/s, encode ≥ 300 MB/s, decode ≥ 4× the QJsonDocument reader.
//
// The fixture is the server's answer to tests/data/chart/chart-request-colombo-1990.json, taken with
//   curl -H "Authorization: Bearer $KEY" --data-binary @chart-request-colombo-1990.json $URL/api/v1/chart
// tests/Devserver/ChartAnswerFixtureTest fails when the server's answer no longer has its shape.

#include "MedianReporter.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace bench {

using nv::TathKalaCalculationResult;

// Compiled into the benchmark, so it is found however the benchmark is started.
const QByteArray& answer() {
    static const QByteArray text = [] {
        QFile file(QStringLiteral(":/bench/chart-answer-colombo-1990.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return text;
}

// Every member converted to its value, as a reader that fills records does. The answer survives the
// codec whole (checked before the run), so these are the same members the record decoder reads.
void walk(const QJsonValue& v, double& sum) {
    switch (v.type()) {
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            sum += it.key().size();
            walk(it.value(), sum);
        }
        break;
    }
    case QJsonValue::Array:
        for (const QJsonValue& e : v.toArray())
            walk(e, sum);
        break;
    case QJsonValue::Double:
        sum += v.toDouble();
        break;
    case QJsonValue::String:
        sum += v.toString().size();
        break;
    case QJsonValue::Bool:
        sum += v.toBool();
        break;
    default:
        break;
    }
}

void BM_DecodeChartAnswer(benchmark::State& state) {
    const QByteArray& text = answer();
    for (auto _ : state) {
        TathKalaCalculationResult r = nv::CalcWire::decode<TathKalaCalculationResult>(text);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_EncodeChartAnswer(benchmark::State& state) {
    const auto r = nv::CalcWire::decode<TathKalaCalculationResult>(answer());
    qint64 size = 0;
    for (auto _ : state) {
        const QByteArray text = nv::CalcWire::encode(r);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_QJsonDocumentChartAnswer(benchmark::State& state) {
    const QByteArray& text = answer();
    for (auto _ : state) {
        double sum = 0;
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        walk(doc.object(), sum);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

BENCHMARK(BM_DecodeChartAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EncodeChartAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_QJsonDocumentChartAnswer)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The answer must survive the codec whole, or the figures measure a reader that drops members.
bool roundTrips() {
    const auto decoded = nv::CalcWire::decode<TathKalaCalculationResult>(answer());
    return decoded == nv::CalcWire::decode<TathKalaCalculationResult>(nv::CalcWire::encode(decoded)) &&
           QJsonDocument::fromJson(nv::CalcWire::encode(decoded)) == QJsonDocument::fromJson(answer());
}

void printSummary(const MedianReporter& reporter) {
    const auto decode = reporter.figures("BM_DecodeChartAnswer");
    const auto encode = reporter.figures("BM_EncodeChartAnswer");
    const auto qt = reporter.figures("BM_QJsonDocumentChartAnswer");
    std::printf("\nChart answer, %lld bytes (medians, MB = 10^6 bytes):\n",
                static_cast<long long>(answer().size()));
    const auto line = [](const char* what, const std::optional<MedianReporter::Figures>& f, double budget) {
        if (!f)
            return;
        const double mbs = f->bytesPerSecond / 1e6;
        std::printf("  %-24s %8.1f MB/s  (budget >= %.0f: %s)\n", what, mbs, budget,
                    mbs >= budget ? "met" : "MISSED");
    };
    line("our reader, decode", decode, 150);
    line("our writer, encode", encode, 300);
    if (qt)
        std::printf("  %-24s %8.1f MB/s\n", "QJsonDocument + walk", qt->bytesPerSecond / 1e6);
    if (decode && qt && qt->bytesPerSecond > 0) {
        const double ratio = decode->bytesPerSecond / qt->bytesPerSecond;
        std::printf("  %-24s %8.2fx       (budget >= 4x: %s)\n", "decode / QJsonDocument", ratio,
                    ratio >= 4 ? "met" : "MISSED");
    }
}

} // namespace bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (bench::answer().isEmpty()) {
        std::fprintf(stderr, "the chart answer is not compiled into the benchmark\n");
        return EXIT_FAILURE;
    }
    if (!bench::roundTrips()) {
        std::fprintf(stderr, "the chart answer does not survive the codec unchanged\n");
        return EXIT_FAILURE;
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::printSummary(reporter);
    return 0;
}
