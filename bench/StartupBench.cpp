// From process start to the first window painted, measured from outside: the program is started with
// a bare environment and NV_STARTUP_MARKER=1, and the clock stops when it prints its marker. A bare Qt
// Widgets window program is timed the same way in the same run, and the program's medians are printed
// as multiples of it, a figure that holds on a loaded machine.

#include "MedianReporter.h"

#include "DevServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

nv::devserver::DevServer& server() {
    static const std::unique_ptr<nv::devserver::DevServer> instance = [] {
        nv::devserver::ServerConfig config;
        config.port = 0;
        config.apiKey = "bench-key";
        auto made = std::make_unique<nv::devserver::DevServer>(config);
        return made;
    }();
    return *instance;
}

QString serverUrl() {
    static const QString url = QStringLiteral("http://127.0.0.1:%1").arg(server().start());
    return url;
}

// Seconds until `program` prints the marker naming `window`, or a negative value when it never came.
double timeToWindow(const char* program, bool apiKeyMode, const char* window) {
    QTemporaryDir home;
    QProcessEnvironment environment;
    environment.insert("PATH", qEnvironmentVariable("PATH"));
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", home.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("NV_STARTUP_MARKER", "1");
    environment.insert("NV_API_URL", serverUrl());
    if (apiKeyMode)
        environment.insert("NV_API_KEY", "bench-key");

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(QString::fromUtf8(program));
    QElapsedTimer clock;
    clock.start();
    process.start();
    double seconds = -1;
    const QByteArray marker = QByteArray("NV_STARTUP_SHOWN ") + window;
    QByteArray output;
    while (process.waitForReadyRead(10'000)) {
        output += process.readAllStandardOutput();
        if (output.contains(marker)) {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5'000);
    return seconds;
}

void run(benchmark::State& state, const char* program, bool apiKeyMode, const char* window) {
    for (auto _ : state) {
        const double seconds = timeToWindow(program, apiKeyMode, window);
        if (seconds < 0) {
            state.SkipWithError("the program printed no start-up marker");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupToMainWindow(benchmark::State& state) {
    run(state, NV_PROGRAM_PATH, true, "main-window");
}
void BM_StartupToSignInWindow(benchmark::State& state) {
    run(state, NV_PROGRAM_PATH, false, "sign-in-window");
}
void BM_StartupToBareWindow(benchmark::State& state) {
    run(state, NV_BARE_WINDOW_PATH, false, "bare-window");
}

// Budgets: main window under 400 ms median, sign-in window under 300 ms.
BENCHMARK(BM_StartupToMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToSignInWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToBareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

void printSummary(const bench::MedianReporter& reporter) {
    const auto bare = reporter.figures("BM_StartupToBareWindow");
    std::printf("\nStart-up to the first painted window (medians):\n");
    if (bare)
        std::printf("  %-16s %7.1f ms\n", "bare Qt window", bare->seconds * 1e3);
    for (const auto& [name, label] : {std::pair{"BM_StartupToMainWindow", "main window"},
                                      std::pair{"BM_StartupToSignInWindow", "sign-in window"}}) {
        const auto figures = reporter.figures(name);
        if (!figures)
            continue;
        std::printf("  %-16s %7.1f ms", label, figures->seconds * 1e3);
        if (bare && bare->seconds > 0)
            std::printf("  = %.2f x the bare window", figures->seconds / bare->seconds);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary(reporter);
    return 0;
}
