// Settings window budget: construct and show offscreen (view model with its option lists, eight tabs)
// under 150 ms (median).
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // The window reads the stored settings; keep them away from the user's own.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    QApplication::setFont(QFont(nv::AppFonts::uiFamily));
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    nv::LocalizationUi::apply(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
