// Main tab budgets, on the main view model's fixture chart: the first show of the main tab with the
// default layout (the surface built with the chart widget and the rail) under 40 ms, opening the chart
// menu with its division submenus rebuilt under 5 ms, and one full update of the shown tab (the seven
// widgets' models rebuilt, their tables reset and laid out) under 8 ms (median).
#include "FakeCalcService.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Horoscope/MainHoroscopeView.h"
#include "Views/Horoscope/Regions/HoroscopeChartWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The fixture chart (a birth in Colombo, 1985-03-07 06:05) as the current natal chart.
bool loadChart() {
    QFile file(QDir(qEnvironmentVariable("NV_TEST_DATA", QStringLiteral("tests/data")))
                   .filePath(QStringLiteral("horoscope/main-chart.json")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto result = std::make_shared<const nv::TathKalaCalculationResult>(
        nv::CalcWire::decode<nv::TathKalaCalculationResult>(file.readAll()));
    nv::TathKalaCalculationRequest request;
    request.targetDateTime = *nv::DateTime::fromParts(1985, 3, 7, 6, 5, 0);
    request.temporaryLatitude = 6.9;
    request.temporaryLongitude = 79.8667;
    request.timeZoneDifference = 5.5;
    request.isNatal = true;
    nv::CalculationBoundary::setCurrentChart(std::make_shared<const nv::TathKalaCalculationRequest>(request),
                                             nullptr, std::move(result));
    return true;
}

void BM_FirstShowOfMainTab(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    settle();
    for (auto _ : state) {
        auto view = std::make_unique<nv::ui::MainHoroscopeView>();
        view->setViewModel(&vm);
        view->resize(1000, 560);
        view->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        view.reset();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShowOfMainTab)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // The dashboard's layout file goes to a private folder, never the user's own.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    nv::LocalizationService::apply(QStringLiteral("en"));
    auto service = std::make_shared<nv::test::FakeCalcService>();
    service->dasaAnswer = [](const nv::DasaRequest&) { return QList<nv::DasaPeriodDto>{}; };
    nv::CalcServices::setCurrent(service);
    if (!loadChart()) {
        std::fprintf(stderr, "missing tests/data/horoscope/main-chart.json (set NV_TEST_DATA)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    nv::CalcServices::setCurrent(nullptr);
    return 0;
}
