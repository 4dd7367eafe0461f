// From process start to the first window painted, measured from outside: the program is started with
// a bare environment and NV_STARTUP_MARKER=1, and the clock stops when it prints its marker.

#include "DevServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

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

// Seconds until the marker naming `window`, or a negative value when it never came.
double timeToWindow(bool apiKeyMode, const char* window) {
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

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProgram(QStringLiteral(NV_PROGRAM_PATH));
    QElapsedTimer clock;
    clock.start();
    program.start();
    double seconds = -1;
    const QByteArray marker = QByteArray("NV_STARTUP_SHOWN ") + window;
    QByteArray output;
    while (program.waitForReadyRead(10'000)) {
        output += program.readAllStandardOutput();
        if (output.contains(marker)) {
            seconds = double(clock.nsecsElapsed()) / 1e9;
            break;
        }
    }
    program.kill();
    program.waitForFinished(5'000);
    return seconds;
}

void run(benchmark::State& state, bool apiKeyMode, const char* window) {
    for (auto _ : state) {
        const double seconds = timeToWindow(apiKeyMode, window);
        if (seconds < 0) {
            state.SkipWithError("the program printed no start-up marker");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupToMainWindow(benchmark::State& state) {
    run(state, true, "main-window");
}
void BM_StartupToSignInWindow(benchmark::State& state) {
    run(state, false, "sign-in-window");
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
