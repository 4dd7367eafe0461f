// From process start to what the user sees, measured from outside on a real X display: the benchmark
// starts its own Xvfb, and the program, started with a fresh settings folder and NV_STARTUP_MARKER=1
// against the stand-in server running in this process, prints one marker when its first window has
// painted and another when the main tab's chart has been painted with the server's answer. Each program
// start is paired with a start of a bare Qt Widgets window (bench/BareWindow) just before it, and the
// figures that matter are the medians of the ratios of each pair, which hold on a loaded machine.
// Budgets: first paint ≤ 2× the bare window, the chart drawn ≤ 2.5×. The resident memory of each
// process once it has shown what it shows is reported beside them.

#include "DevServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

nv::devserver::DevServer& server() {
    static const std::unique_ptr<nv::devserver::DevServer> instance = [] {
        nv::devserver::ServerConfig config;
        config.port = 0;
        config.apiKey = "bench-key";
        return std::make_unique<nv::devserver::DevServer>(config);
    }();
    return *instance;
}

QString serverUrl() {
    static const QString url = QStringLiteral("http://127.0.0.1:%1").arg(server().start());
    return url;
}

// An X server of our own, so the figures include what a display costs (the GL set-up, the connection),
// which the offscreen platform never pays. Xvfb picks a free display and names it on its output.
class OwnDisplay {
public:
    OwnDisplay() {
        m_process.setProgram(QStringLiteral("Xvfb"));
        m_process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                QStringLiteral("tcp")});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        QByteArray out;
        while (m_process.waitForReadyRead(10'000)) {
            out += m_process.readAllStandardOutput();
            if (out.contains('\n'))
                break;
        }
        const QByteArray number = out.trimmed();
        if (!number.isEmpty())
            m_name = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~OwnDisplay() {
        m_process.terminate();
        m_process.waitForFinished(5'000);
    }
    [[nodiscard]] const QString& name() const { return m_name; }

private:
    QProcess m_process;
    QString m_name;
};

// Made in main, so it ends before the application object does.
const OwnDisplay* ownDisplay = nullptr;

const OwnDisplay& display() {
    return *ownDisplay;
}

double residentMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

struct Start {
    std::map<std::string, double> seconds; // marker → seconds from process start
    double residentMb = 0;                 // after the last marker
};

// Starts `program` and waits for each of `markers` in turn; a marker that never came is missing.
Start startAndWait(const char* program, bool apiKeyMode, const std::vector<std::string>& markers) {
    QTemporaryDir home;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), display().name());
    environment.insert(QStringLiteral("NV_STARTUP_MARKER"), QStringLiteral("1"));
    environment.insert(QStringLiteral("NV_API_URL"), serverUrl());
    if (apiKeyMode)
        environment.insert(QStringLiteral("NV_API_KEY"), QStringLiteral("bench-key"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(QString::fromUtf8(program));
    process.setStandardErrorFile(QProcess::nullDevice());
    Start start;
    QElapsedTimer clock;
    clock.start();
    process.start();
    QByteArray output;
    std::size_t next = 0;
    while (next < markers.size() && process.waitForReadyRead(20'000)) {
        output += process.readAllStandardOutput();
        const double now = double(clock.nsecsElapsed()) / 1e9;
        while (next < markers.size() && output.contains(QByteArray::fromStdString(markers[next])))
            start.seconds[markers[next++]] = now;
    }
    if (next == markers.size()) {
        // What a process holds once it is showing its window, not the peak of drawing the first frame.
        QThread::msleep(300);
        start.residentMb = residentMegabytes(process.processId());
    }
    process.kill();
    process.waitForFinished(5'000);
    return start;
}

constexpr const char* bareMarker = "NV_STARTUP_SHOWN bare-window";
constexpr const char* mainMarker = "NV_STARTUP_SHOWN main-window";
constexpr const char* chartMarker = "NV_STARTUP_DRAWN main-chart";
constexpr const char* signInMarker = "NV_STARTUP_SHOWN sign-in-window";

// Every figure of every pair, by name; the summary prints their medians.
std::map<std::string, std::vector<double>>& samples() {
    static std::map<std::string, std::vector<double>> all;
    return all;
}

std::optional<double> median(const std::string& name) {
    const auto found = samples().find(name);
    if (found == samples().end() || found->second.empty())
        return std::nullopt;
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One bare window start, then the program's; the iteration's time is the program's first paint.
void BM_StartupToMainWindowAndChart(benchmark::State& state) {
    if (display().name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        const Start bare = startAndWait(NV_BARE_WINDOW_PATH, false, {bareMarker});
        const Start program = startAndWait(NV_PROGRAM_PATH, true, {mainMarker, chartMarker});
        if (!bare.seconds.count(bareMarker) || !program.seconds.count(chartMarker)) {
            state.SkipWithError("a start-up marker never came");
            break;
        }
        const double base = bare.seconds.at(bareMarker);
        const double paint = program.seconds.at(mainMarker);
        const double chart = program.seconds.at(chartMarker);
        auto& all = samples();
        all["bare"].push_back(base);
        all["paint"].push_back(paint);
        all["chart"].push_back(chart);
        all["paintRatio"].push_back(paint / base);
        all["chartRatio"].push_back(chart / base);
        all["bareRss"].push_back(bare.residentMb);
        all["rss"].push_back(program.residentMb);
        state.counters["bare_ms"] = base * 1e3;
        state.counters["chart_ms"] = chart * 1e3;
        state.counters["rss_MB"] = program.residentMb;
        state.SetIterationTime(paint);
    }
}

void BM_StartupToSignInWindow(benchmark::State& state) {
    if (display().name().isEmpty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        const Start bare = startAndWait(NV_BARE_WINDOW_PATH, false, {bareMarker});
        const Start program = startAndWait(NV_PROGRAM_PATH, false, {signInMarker});
        if (!bare.seconds.count(bareMarker) || !program.seconds.count(signInMarker)) {
            state.SkipWithError("a start-up marker never came");
            break;
        }
        const double shown = program.seconds.at(signInMarker);
        samples()["signInRatio"].push_back(shown / bare.seconds.at(bareMarker));
        state.SetIterationTime(shown);
    }
}

BENCHMARK(BM_StartupToMainWindowAndChart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToSignInWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void printSummary() {
    const auto line = [](const char* label, const char* seconds, const char* ratio, double budget) {
        const auto s = median(seconds);
        const auto r = median(ratio);
        if (!s || !r)
            return;
        std::printf("  %-30s %7.1f ms  %5.2f x the bare window", label, *s * 1e3, *r);
        if (budget > 0)
            std::printf("  (budget <= %.1f x: %s)", budget, *r <= budget ? "met" : "MISSED");
        std::printf("\n");
    };
    std::printf("\nStart-up under Xvfb, from process start (medians of %zu pairs; ratios are medians of each "
                "pair's ratio):\n",
                samples()["bare"].size());
    if (const auto bare = median("bare"))
        std::printf("  %-30s %7.1f ms\n", "bare Qt window, first paint", *bare * 1e3);
    line("main window, first paint", "paint", "paintRatio", 2.0);
    line("main window, chart drawn", "chart", "chartRatio", 2.5);
    if (const auto ratio = median("signInRatio"))
        std::printf("  %-30s %7s     %5.2f x the bare window\n", "sign-in window, first paint", "", *ratio);
    const auto rss = median("rss");
    const auto bareRss = median("bareRss");
    if (rss && bareRss)
        std::printf("  %-30s %7.1f MB  (bare window %.1f MB)\n", "resident memory after start", *rss,
                    *bareRss);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const OwnDisplay xvfb;
    ownDisplay = &xvfb;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}
