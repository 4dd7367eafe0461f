// Main tab budgets, under a real display (Xvfb), on the chart the stand-in server answers (served in this
// process over loopback):
//   - the main tab's first show, the view and its dashboard built for the current chart until its first
//     painted frame: under 40 ms; the process's first show (cold) is timed on its own beside the median of
//     later ones (each a new view). The program builds the tab into a page of its main window, which is
//     already shown and whose style sheet is already parsed: that is what is judged ("in the window"). The
//     view shown as a window of its own is timed beside it (later shows only: the process's first show is
//     the one in the window): such a window takes the theme's sheet for itself and parses it anew at
//     every show, which the tab in the program does not pay;
//   - opening a .vrhf in the open main window, from the file chosen until every widget of the main tab is
//     drawn and the window is quiet (no paint for 200 ms, timed to the last paint): under 100 ms, with the
//     paints it took, how many of them repainted the whole window (budget: none) and the stand-in's own
//     time for the chart;
//   - opening the chart menu with its division submenus rebuilt: under 5 ms;
//   - one full update of the shown tab (the seven widgets' models rebuilt, their tables reset and laid
//     out): under 8 ms.
#include "OpeningFileDialogs.h"
#include "ShownWindowBench.h"

#include "Controls/Horoscope/NatalChartControl.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

bench::FrameClock& app() {
    return bench::frameClock();
}

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bench::ShownWindowBench* shown = nullptr;

// A new main tab for the current chart, shown at the size the window gives it, to its first painted frame.
// Out of line, so that a profiler can count what is timed alone (callgrind
// --toggle-collect='*untilFirstFrame*').
[[gnu::noinline]] double untilFirstFrame(nv::ui::MainHoroscopeViewModel& vm,
                                         std::unique_ptr<nv::ui::MainHoroscopeView>& view) {
    const qint64 start = bench::nowNs();
    view = std::make_unique<nv::ui::MainHoroscopeView>();
    view->setViewModel(&vm);
    view->resize(1000, 560);
    app().watch(view.get());
    view->show();
    const qint64 end = app().waitForPaint([](QWidget*) { return true; }, start);
    return end < 0 ? 10.0 : double(end - start) / 1e9;
}

/// A shown, styled and quiet window with an empty page, as the main window holds a tab's page before the
/// tab is first shown.
struct HostWindow {
    HostWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        window.resize(1000, 560);
        app().watch(&window);
        window.show();
        app().waitForQuiet(200);
    }
    QWidget window;
};

// A new main tab for the current chart, put into the page of a shown window as the main window puts it,
// to the end of the window's first frame that painted it. Out of line for callgrind, as above.
[[gnu::noinline]] double untilFirstFrameInWindow(nv::ui::MainHoroscopeViewModel& vm, QWidget& host,
                                                 std::unique_ptr<nv::ui::MainHoroscopeView>& view) {
    const qint64 start = bench::nowNs();
    view = std::make_unique<nv::ui::MainHoroscopeView>();
    view->setViewModel(&vm);
    host.layout()->addWidget(view.get());
    view->show();
    // The tab has shown once its chart is painted, not merely its empty page.
    const QWidget* shownView = view.get();
    const qint64 end = app().waitForPaint(
        [shownView](QWidget* w) {
            return qobject_cast<nv::ui::NatalChartControl*>(w) && shownView->isAncestorOf(w);
        },
        start);
    return end < 0 ? 10.0 : double(end - start) / 1e9;
}

double showMainTabInWindowOnce(nv::ui::MainHoroscopeViewModel& vm, HostWindow& host) {
    double seconds = 0;
    {
        std::unique_ptr<nv::ui::MainHoroscopeView> view;
        app().watch(&host.window);
        seconds = untilFirstFrameInWindow(vm, host.window, view);
        app().waitForQuiet(100);
    }
    settle();
    return seconds;
}

void BM_FirstShowOfMainTabInWindow(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    HostWindow host;
    settle();
    for (auto _ : state)
        state.SetIterationTime(showMainTabInWindowOnce(vm, host));
}
// Registered first, so that its one show is the process's first.
BENCHMARK(BM_FirstShowOfMainTabInWindow)
    ->Name("BM_FirstShowOfMainTabInWindowCold")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FirstShowOfMainTabInWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

double showMainTabOnce(nv::ui::MainHoroscopeViewModel& vm) {
    double seconds = 0;
    {
        std::unique_ptr<nv::ui::MainHoroscopeView> view;
        seconds = untilFirstFrame(vm, view);
        app().waitForQuiet(100);
    }
    settle();
    return seconds;
}

void BM_FirstShowOfMainTab(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    settle();
    for (auto _ : state)
        state.SetIterationTime(showMainTabOnce(vm));
}
BENCHMARK(BM_FirstShowOfMainTab)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The file opened in the shown window until the window is quiet, to the last paint. Out of line for callgrind
// (--toggle-collect='*openToQuiet*').
[[gnu::noinline]] qint64 openToQuiet(nv::ui::MainWindow& window) {
    app().quietFromNow();
    window.openHoroscopeFile();
    return app().waitForQuiet(200);
}

void BM_OpenFileToQuietWindow(benchmark::State& state) {
    const QString file = QDir(qEnvironmentVariable("NV_TEST_DATA", QStringLiteral("tests/data")))
                             .filePath(QStringLiteral("horoscope/colombo.vrhf"));
    // Without the file the open fails at once, and that would be timed as a fast open.
    if (!QFileInfo::exists(file)) {
        state.SkipWithError("the chart file is not found: set NV_TEST_DATA to the repository's tests/data");
        return;
    }
    nv::ui::FileDialogs::setInstance(std::make_unique<nv::test::OpeningFileDialogs>(file));
    double paints = 0, fullPaints = 0, server = 0;
    for (auto _ : state) {
        // A start with no file, on a gateway that has not seen the chart.
        nv::CalculationBoundary::reset();
        const std::shared_ptr<bench::TimedTransport> transport = shown->served().freshGateway();
        double seconds = 0;
        {
            bench::OpenMainWindow open;
            nv::ui::MainWindow& window = open.window;
            app().watch(&window);
            const qint64 start = bench::nowNs();
            const qint64 last = openToQuiet(window);
            seconds = double(std::max(last, start) - start) / 1e9;
            paints += app().paints;
            fullPaints += app().fullPaints;
            for (const bench::TimedTransport::Exchange& e : transport->exchanges)
                if (e.sent >= start && e.path.endsWith(QLatin1String("/chart")) && e.answered >= 0)
                    server += double(e.answered - e.sent) / 1e9;
        }
        settle();
        state.SetIterationTime(seconds);
    }
    nv::ui::FileDialogs::setInstance(nullptr);
    state.counters["paints"] = benchmark::Counter(paints, benchmark::Counter::kAvgIterations);
    state.counters["fullWindowPaints"] = benchmark::Counter(fullPaints, benchmark::Counter::kAvgIterations);
    state.counters["standInMs"] = benchmark::Counter(server * 1e3, benchmark::Counter::kAvgIterations);
    shown->serveColomboChart();
}
BENCHMARK(BM_OpenFileToQuietWindow)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_ChartMenuOpening(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    settle();
    nv::ui::HoroscopeChartWidget widget;
    widget.setViewModel(vm.ensureChartInstance(QStringLiteral("primary"), nullptr));
    widget.resize(400, 400);
    widget.show();
    settle();
    QMenu* menu = widget.chartContextMenu();
    for (auto _ : state) {
        menu->popup(widget.mapToGlobal(QPoint(100, 100)));
        state.PauseTiming();
        menu->hide();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChartMenuOpening)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// The fixture chart again as a new object whose rows differ, so every widget takes new rows.
std::shared_ptr<const nv::TathKalaCalculationResult> variant(const nv::TathKalaCalculationResult& base,
                                                             int n) {
    nv::TathKalaCalculationResult result = base;
    const auto restamp = [n](auto& map, auto change) {
        QList<std::decay_t<decltype(map.begin()->first)>> keys;
        for (const auto& entry : map)
            keys << entry.first;
        for (const auto& key : keys)
            for (auto& row : *map.find(key))
                change(row, n);
    };
    if (result.rashiTables && result.rashiTables->gridRows)
        restamp(*result.rashiTables->gridRows,
                [](nv::TathKalaGridRowDto& row, int k) { row.longitude = QStringLiteral("%1°").arg(k); });
    if (result.rashiTables && result.rashiTables->subGridRows)
        restamp(*result.rashiTables->subGridRows,
                [](nv::SubGridRow& row, int k) { row.detail = QStringLiteral("detail %1").arg(k); });
    return std::make_shared<const nv::TathKalaCalculationResult>(std::move(result));
}

void BM_FullUpdateOfMainTab(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    settle();
    auto view = std::make_unique<nv::ui::MainHoroscopeView>();
    view->setViewModel(&vm);
    view->resize(1280, 720);
    view->show();
    settle();
    const auto request = vm.currentRequest();
    const nv::TathKalaCalculationResult base = *vm.currentResult();
    const std::shared_ptr<const nv::TathKalaCalculationResult> charts[] = {variant(base, 1),
                                                                           variant(base, 2)};
    // The rasi tables travel inside the result, so every division the widgets show is ready at once.
    int n = 0;
    for (auto _ : state) {
        vm.updateFromResults(charts[n++ % 2], request);
        QApplication::processEvents();
        state.PauseTiming();
        settle();
        state.ResumeTiming();
    }
    state.counters["planetGrids"] = double(vm.planetGridInstances().size());
    state.counters["subGrids"] = double(vm.subGridInstances().size());
}
BENCHMARK(BM_FullUpdateOfMainTab)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    bench::ShownWindowBench bench(argc, argv);
    shown = &bench;
    bench.serveColomboChart();
    return bench.run(argc, argv, "Main tab",
                     {{"BM_FirstShowOfMainTabInWindowCold", "first show in the window, cold", 40},
                      {"BM_FirstShowOfMainTabInWindow", "first show in the window", 40},
                      {"BM_FirstShowOfMainTab", "first show, own window", 40},
                      {"BM_OpenFileToQuietWindow", "open a file to quiet", 100},
                      {"BM_ChartMenuOpening", "chart menu", 5},
                      {"BM_FullUpdateOfMainTab", "full update", 8}});
}
