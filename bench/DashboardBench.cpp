// Dashboard surface budgets, with stand-in widgets: rebuilding the default layout under 5 ms and a 4 × 4
// layout of 20 widgets under 15 ms (median), leaving edit mode (capture and rebuild) under 20 ms.
#include "support/DemoDashboard.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using nv::DashboardWidgetType;

nv::DashboardLayoutSettings fourByFour() {
    nv::DashboardLayoutSettings layout;
    layout.columnWidthStars = {1, 1, 1, 1};
    layout.rowHeightStars = {1, 1, 1, 1};
    layout.widgets.clear();
    const DashboardWidgetType kinds[] = {DashboardWidgetType::Dasa, DashboardWidgetType::Aspect,
                                         DashboardWidgetType::SubGrid, DashboardWidgetType::Yoga,
                                         DashboardWidgetType::PlanetGrid};
    for (int i = 0; i < 20; ++i) {
        layout.widgets.append(nv::WidgetPlacement());
        nv::WidgetPlacement& p = layout.widgets.last();
        p.type = kinds[i % 5];
        // Sixteen cells, four of them holding a stack of two.
        p.row = (i % 16) / 4;
        p.col = i % 4;
        p.stackOrder = i / 16;
    }
    return layout;
}

/// A shown surface on the demo dashboard.
struct Shown {
    nv::test::DemoDashboard vm;
    nv::ui::InteractiveDashboardControl surface;

    explicit Shown(std::optional<nv::DashboardLayoutSettings> layout) {
        if (layout)
            vm.layout = *layout;
        surface.setLayoutFileName(vm.layoutFileName());
        nv::test::registerStandIns(surface);
        surface.setViewModel(&vm);
        surface.resize(1280, 760);
        surface.show();
        QApplication::processEvents();
    }
    static void dropRetired() {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_RebuildGrid(benchmark::State& state, std::optional<nv::DashboardLayoutSettings> layout) {
    Shown shown(std::move(layout));
    for (auto _ : state) {
        shown.surface.rebuildGrid();
        state.PauseTiming();
        Shown::dropRetired();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_RebuildGrid, DefaultLayout, std::nullopt)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_RebuildGrid, FourByFourTwentyWidgets, fourByFour())
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LeaveEditMode(benchmark::State& state) {
    Shown shown(std::nullopt);
    for (auto _ : state) {
        state.PauseTiming();
        shown.vm.setEditMode(true);
        Shown::dropRetired();
        state.ResumeTiming();
        shown.vm.setEditMode(false);
        state.PauseTiming();
        Shown::dropRetired();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveEditMode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // The layouts and preferences the surface reads and writes stay out of the user's folder.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    // Styled as in the program: the style sheet's polish is part of every rebuild.
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
