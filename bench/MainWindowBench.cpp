// Main window budgets: construct and show offscreen under 250 ms (median), switch the language or the
// theme with the window open under 50 ms each.
#include "WindowBenchMain.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString statePath() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("window-state.json"));
}

void BM_ConstructAndShowMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        nv::ui::MainWindowViewModel viewModel;
        nv::ui::MainWindow window(statePath());
        window.setViewModel(&viewModel);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructAndShowMainWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

struct OpenWindow {
    OpenWindow()
        : window(statePath()) {
        window.setViewModel(&viewModel);
        window.show();
        QApplication::processEvents();
    }
    nv::ui::MainWindowViewModel viewModel;
    nv::ui::MainWindow window;
};

void BM_LanguageSwitch(benchmark::State& state) {
    OpenWindow open;
    bool sinhala = false;
    for (auto _ : state) {
        sinhala = !sinhala;
        nv::LocalizationUi::apply(sinhala ? QStringLiteral("si-LK") : QStringLiteral("en"));
        QApplication::processEvents();
        benchmark::DoNotOptimize(open.window.grab());
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThemeSwitch(benchmark::State& state) {
    OpenWindow open;
    bool light = false;
    for (auto _ : state) {
        light = !light;
        open.viewModel.selectTheme(light ? QStringLiteral("nv-light") : QStringLiteral("nv-dark"));
        QApplication::processEvents();
        benchmark::DoNotOptimize(open.window.grab());
    }
}
BENCHMARK(BM_ThemeSwitch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThemeApplyOnly(benchmark::State& state) {
    OpenWindow open;
    bool light = false;
    for (auto _ : state) {
        light = !light;
        nv::ui::UiThemeManager::apply(qApp, light ? QStringLiteral("nv-light") : QStringLiteral("nv-dark"));
    }
}
BENCHMARK(BM_ThemeApplyOnly)->Unit(benchmark::kMillisecond);

void BM_ThemeApplyNoWindow(benchmark::State& state) {
    bool light = false;
    for (auto _ : state) {
        light = !light;
        nv::ui::UiThemeManager::apply(qApp, light ? QStringLiteral("nv-light") : QStringLiteral("nv-dark"));
    }
}
BENCHMARK(BM_ThemeApplyNoWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(argc, argv);
}
