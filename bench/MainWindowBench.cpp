// Main window budgets, under a real display (Xvfb), with the chart the stand-in server answered as the
// current chart: building and showing the window to its first painted frame (the main tab with the
// chart, its toolbar, the top bar and the status bar) under 100 ms; a theme switch until the window is
// quiet again (no paint for 200 ms, timed to the last paint) under 50 ms; a language switch the same way
// under 20 ms (medians). A bare Qt window built and shown beside it gives the build as a ratio that holds
// on a loaded machine; the window's first build in the process is timed on its own.

#include "ShownWindowBench.h"

#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

namespace {

bench::FrameClock& app() {
    return bench::frameClock();
}

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app().processEvents();
}

// Shows `window` and gives the seconds from `start` to the end of its first painted frame.
double secondsToFirstFrame(QWidget& window, qint64 start) {
    app().watch(&window);
    window.show();
    const qint64 end = app().waitForPaint([](QWidget*) { return true; }, start);
    return end < 0 ? 10.0 : double(end - start) / 1e9;
}

void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state) {
        double seconds = 0;
        {
            const qint64 start = bench::nowNs();
            QMainWindow window;
            window.setCentralWidget(new QLabel(QStringLiteral("A bare window")));
            window.statusBar()->showMessage(QStringLiteral("Ready"));
            window.resize(1180, 760);
            seconds = secondsToFirstFrame(window, start);
        }
        settle();
        state.SetIterationTime(seconds);
    }
}

// What a build times, out of line, so that a profiler can count it alone
// (callgrind --toggle-collect='*untilFirstFrame*').
template <class Timed> [[gnu::noinline]] double untilFirstFrame(Timed timed) {
    return timed();
}

// The window as the program opens it: made, given its view model, shown; closed once quiet, so the
// answers its first screen asked for do not fall into the next build.
double buildOnce() {
    double seconds = 0;
    {
        std::optional<nv::ui::MainWindow> window;
        std::optional<nv::ui::MainWindowViewModel> viewModel;
        seconds = untilFirstFrame([&] {
            const qint64 start = bench::nowNs();
            window.emplace(bench::windowStatePath());
            viewModel.emplace();
            window->setViewModel(&*viewModel);
            return secondsToFirstFrame(*window, start);
        });
        app().waitForQuiet(200);
    }
    settle();
    return seconds;
}

void BM_FirstBuildOfMainWindow(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(buildOnce());
}

void BM_BuildMainWindow(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(buildOnce());
}

// From now, when `change` runs: the seconds until the window is quiet again, timed to its last paint (the
// figure), and beside it, to tell the switch's own work from what paints after it, the seconds `change`
// itself took, until its first paint ended, and the paints it took.
struct Switch {
    double quiet = 0;
    double call = 0;
    double firstPaint = 0;
    int paints = 0;
};
// Out of line, so that a profiler can count the switches alone (callgrind --toggle-collect='*switchToQuiet*').
template <class Change> [[gnu::noinline]] Switch switchToQuiet(Change change) {
    Switch timed;
    const qint64 start = bench::nowNs();
    app().quietFromNow();
    const int paintsBefore = app().paints;
    change();
    timed.call = double(bench::nowNs() - start) / 1e9;
    const qint64 first = app().waitForPaint([](QWidget*) { return true; }, start, 2000);
    const qint64 last = app().waitForQuiet(200);
    timed.firstPaint = first < 0 ? 0 : double(first - start) / 1e9;
    timed.quiet = double(std::max(last, start) - start) / 1e9;
    timed.paints = app().paints - paintsBefore;
    return timed;
}

template <class Change> void timeSwitches(benchmark::State& state, Change change) {
    double call = 0, firstPaint = 0, paints = 0;
    for (auto _ : state) {
        const Switch timed = switchToQuiet(change);
        call += timed.call;
        firstPaint += timed.firstPaint;
        paints += timed.paints;
        state.SetIterationTime(timed.quiet);
    }
    state.counters["callMs"] = benchmark::Counter(call * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["firstPaintMs"] = benchmark::Counter(firstPaint * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
}

void BM_ThemeSwitch(benchmark::State& state) {
    bench::OpenMainWindow open;
    bool light = false;
    timeSwitches(state, [&] {
        light = !light;
        open.viewModel.selectTheme(light ? QStringLiteral("nv-light") : QStringLiteral("nv-dark"));
    });
}

void BM_LanguageSwitch(benchmark::State& state) {
    bench::OpenMainWindow open;
    bool sinhala = false;
    timeSwitches(state, [&] {
        sinhala = !sinhala;
        open.window.applyLanguage(sinhala ? QStringLiteral("si-LK") : QStringLiteral("en"));
    });
}

BENCHMARK(BM_BareWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstBuildOfMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BuildMainWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(11)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ThemeSwitch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LanguageSwitch)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    bench::ShownWindowBench shown(argc, argv);
    shown.serveColomboChart();
    return shown.run(argc, argv, "Main window",
                     {{"BM_FirstBuildOfMainWindow", "first build and show", 100},
                      {"BM_BuildMainWindow", "build and show", 100},
                      {"BM_ThemeSwitch", "theme switch", 50},
                      {"BM_LanguageSwitch", "language switch", 20}},
                     [](const bench::MedianReporter& reporter) {
                         const auto bare = reporter.figures("BM_BareWindow");
                         const auto built = reporter.figures("BM_BuildMainWindow");
                         if (bare && built && bare->seconds > 0)
                             std::printf("  build and show = %.2f x the bare window's %.2f ms\n",
                                         built->seconds / bare->seconds, bare->seconds * 1e3);
                     });
}
