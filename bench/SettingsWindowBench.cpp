// Settings window budget: construct and show offscreen (view model with its option lists, eight tabs)
// under 150 ms (median).
#include "WindowBenchMain.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_ConstructAndShowSettingsWindow(benchmark::State& state) {
    for (auto _ : state) {
        nv::ui::HoroscopeSettingsWindow window;
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ConstructAndShowSettingsWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(argc, argv);
}
