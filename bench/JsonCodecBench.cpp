// Decoding and encoding the stand-in server's full chart answer (about 87 KB, a natal chart for Colombo)
// through the wire codec, beside QJsonDocument::fromJson and a walk that reads every member, in the same
// run. Budgets: decode ≥ 150 MB/s, encode ≥ 300 MB/s, decode ≥ 4× the QJsonDocument reader.
//
// The two readers are timed in alternating rounds, so load on the shared machine falls on both alike,
// and the ratio is the median of the rounds' own ratios. Beside it, when valgrind is installed, the
// benchmark runs itself under callgrind and prints the instructions each reader and the writer spend per
// answer, which load does not change.
//
// The fixture is the server's answer to tests/data/chart/chart-request-colombo-1990.json, taken with
//   curl -H "Authorization: Bearer $KEY" --data-binary @chart-request-colombo-1990.json $URL/api/v1/chart
// tests/Devserver/ChartAnswerFixtureTest fails when the server's answer no longer has its shape.

#include "MedianReporter.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationResult.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NV_HAS_CALLGRIND 1
#else
#define NV_HAS_CALLGRIND 0
#endif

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

[[gnu::noinline]] void decodeAnswer() {
    TathKalaCalculationResult r = nv::CalcWire::decode<TathKalaCalculationResult>(answer());
    benchmark::DoNotOptimize(r);
}

[[gnu::noinline]] void encodeAnswer(const TathKalaCalculationResult& r) {
    const QByteArray text = nv::CalcWire::encode(r);
    benchmark::DoNotOptimize(text);
}

[[gnu::noinline]] void readWithQJsonDocument() {
    double sum = 0;
    const QJsonDocument doc = QJsonDocument::fromJson(answer());
    walk(doc.object(), sum);
    benchmark::DoNotOptimize(sum);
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

BENCHMARK(BM_EncodeChartAnswer)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Timing {
    double wall = 0;      // seconds per answer
    double processor = 0; // this thread's own time on the processor, which waiting for it does not count
};

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

template <class F> Timing timePerAnswer(F read, int answers) {
    QElapsedTimer timer;
    const double processorStart = threadSeconds();
    timer.start();
    for (int i = 0; i < answers; ++i)
        read();
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    return {wall / answers, (threadSeconds() - processorStart) / answers};
}

struct Rounds {
    int count = 0;
    double ratio = 0; // median of the rounds' QJsonDocument wall time over decode wall time
    double lowest = 0;
    double highest = 0;
    double processorRatio = 0; // the same on processor time
    double decodeSeconds = 0;  // medians of wall time, per answer
    double qtSeconds = 0;
};

// Both readers in each round, the one going first alternating, about 20 ms of decoding per round.
Rounds alternatingRounds(int count) {
    decodeAnswer();
    readWithQJsonDocument();
    const int answers = std::max(1, int(0.02 / timePerAnswer(decodeAnswer, 20).wall));
    std::vector<double> ratios, processorRatios, decode, qt;
    for (int round = 0; round < count; ++round) {
        Timing d;
        Timing q;
        if (round % 2 == 0) {
            d = timePerAnswer(decodeAnswer, answers);
            q = timePerAnswer(readWithQJsonDocument, answers);
        } else {
            q = timePerAnswer(readWithQJsonDocument, answers);
            d = timePerAnswer(decodeAnswer, answers);
        }
        ratios.push_back(q.wall / d.wall);
        processorRatios.push_back(q.processor / d.processor);
        decode.push_back(d.wall);
        qt.push_back(q.wall);
    }
    Rounds r;
    r.count = count;
    r.ratio = median(ratios);
    r.lowest = *std::min_element(ratios.begin(), ratios.end());
    r.highest = *std::max_element(ratios.begin(), ratios.end());
    r.processorRatio = median(processorRatios);
    r.decodeSeconds = median(decode);
    r.qtSeconds = median(qt);
    return r;
}

constexpr int countedAnswers = 10;
const char* const countArgument = "--count-instructions";

// Run under callgrind by the benchmark itself: each reader's answers and the writer's counted on their
// own, after a first read and write that are left out (tables built, buffers grown).
int countInstructions() {
#if NV_HAS_CALLGRIND
    decodeAnswer();
    readWithQJsonDocument();
    const auto decoded = nv::CalcWire::decode<TathKalaCalculationResult>(answer());
    encodeAnswer(decoded);
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < countedAnswers; ++i)
        decodeAnswer();
    CALLGRIND_DUMP_STATS_AT("decode");
    for (int i = 0; i < countedAnswers; ++i)
        readWithQJsonDocument();
    CALLGRIND_DUMP_STATS_AT("qjsondocument");
    for (int i = 0; i < countedAnswers; ++i)
        encodeAnswer(decoded);
    CALLGRIND_DUMP_STATS_AT("encode");
#endif
    return 0;
}

struct Instructions {
    double decode = 0; // per answer
    double qt = 0;
    double encode = 0;
};

// The instructions per answer of both readers and the writer, from a run of this program under
// callgrind; none without valgrind.
std::optional<Instructions> countedInstructions(const QString& program) {
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir dir;
    if (!NV_HAS_CALLGRIND || valgrind.isEmpty() || !dir.isValid())
        return std::nullopt;
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(valgrind, {QStringLiteral("--tool=callgrind"), QStringLiteral("--dump-instr=no"),
                         QStringLiteral("--callgrind-out-file=") + dir.filePath(QStringLiteral("cg.out")),
                         QStringLiteral("--log-file=") + dir.filePath(QStringLiteral("valgrind.log")),
                         program, QString::fromLatin1(countArgument)});
    if (!run.waitForFinished(600000) || run.exitCode() != 0)
        return std::nullopt;
    Instructions counted;
    for (int part = 1; part <= 3; ++part) {
        QFile dump(dir.filePath(QStringLiteral("cg.out.%1").arg(part)));
        if (!dump.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray trigger;
        double total = -1;
        for (const QByteArray& line : dump.readAll().split('\n')) {
            if (line.startsWith("desc: Trigger: Client Request: "))
                trigger = line.mid(31).trimmed();
            else if (line.startsWith("totals: "))
                total = line.mid(8).trimmed().toDouble();
        }
        if (total < 0)
            return std::nullopt;
        (trigger == "decode"   ? counted.decode
         : trigger == "encode" ? counted.encode
                               : counted.qt) = total / countedAnswers;
    }
    return counted;
}

double loadAverage() {
    double load[1] = {-1};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// The answer must survive the codec whole, or the figures measure a reader that drops members.
bool roundTrips() {
    const auto decoded = nv::CalcWire::decode<TathKalaCalculationResult>(answer());
    return decoded == nv::CalcWire::decode<TathKalaCalculationResult>(nv::CalcWire::encode(decoded)) &&
           QJsonDocument::fromJson(nv::CalcWire::encode(decoded)) == QJsonDocument::fromJson(answer());
}

void printSummary(const MedianReporter& reporter, const Rounds& rounds,
                  const std::optional<Instructions>& instructions, double loadBefore) {
    const double bytes = double(answer().size());
    std::printf(
        "\nChart answer, %lld bytes (MB = 10^6 bytes), load average %.1f before the run, %.1f after:\n",
        static_cast<long long>(answer().size()), loadBefore, loadAverage());
    const auto line = [](const char* what, double mbs, double budget) {
        std::printf("  %-24s %8.1f MB/s  (budget >= %.0f: %s)\n", what, mbs, budget,
                    mbs >= budget ? "met" : "MISSED");
    };
    line("our reader, decode", bytes / rounds.decodeSeconds / 1e6, 150);
    if (const auto encode = reporter.figures("BM_EncodeChartAnswer"))
        line("our writer, encode", encode->bytesPerSecond / 1e6, 300);
    std::printf("  %-24s %8.1f MB/s\n", "QJsonDocument + walk", bytes / rounds.qtSeconds / 1e6);
    std::printf("  %-24s %8.2fx       (budget >= 4x: %s; median of %d alternating rounds, %.2f-%.2fx)\n",
                "decode / QJsonDocument", rounds.ratio, rounds.ratio >= 4 ? "met" : "MISSED", rounds.count,
                rounds.lowest, rounds.highest);
    std::printf("  %-24s %8.2fx       (median of the same rounds on this thread's processor time)\n", "",
                rounds.processorRatio);
    if (instructions) {
        std::printf(
            "  instructions per answer (callgrind): decode %.2f M, QJsonDocument + walk %.2f M: %.2fx; "
            "encode %.2f M\n",
            instructions->decode / 1e6, instructions->qt / 1e6, instructions->qt / instructions->decode,
            instructions->encode / 1e6);
    } else {
        std::printf("  instructions per answer: not counted (valgrind not found, or its run failed)\n");
    }
}

} // namespace bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (bench::answer().isEmpty()) {
        std::fprintf(stderr, "the chart answer is not compiled into the benchmark\n");
        return EXIT_FAILURE;
    }
    if (argc > 1 && std::strcmp(argv[1], bench::countArgument) == 0)
        return bench::countInstructions();
    if (!bench::roundTrips()) {
        std::fprintf(stderr, "the chart answer does not survive the codec unchanged\n");
        return EXIT_FAILURE;
    }
    const double loadBefore = bench::loadAverage();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const bench::Rounds rounds = bench::alternatingRounds(41);
    const auto instructions = bench::countedInstructions(QCoreApplication::applicationFilePath());
    bench::printSummary(reporter, rounds, instructions, loadBefore);
    return 0;
}
