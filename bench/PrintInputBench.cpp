// Building print inputs of the stand-in server's Colombo chart once every answer is cached: the booklet
// (four chart pictures, twelve divisional pictures, the bhava picture, the Sudarshana and Sripati images)
// under 500 ms median, the KP document (its chart image at 1000 x 800) under 100 ms median.
#include "MedianReporter.h"
#include "ServedColomboChart.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Printing/PrintChartImages.h"
#include "Views/Printing/PrintInputBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <memory>

namespace {

using nv::ui::PrintInputBuilder;

// Today, as the program prints: the print texts are cached for the calendar date the builders fetch them
// for, and the horoscope header fetches them for now, so a fixed day would ask the server twice a build
// once that day has passed. The fixed time keeps the transit chart's request, and so its cached answer,
// the same in every build.
nv::DateTime printDate() {
    return nv::DateTime::fromDateAndTime(QDate::currentDate(), QTime(10, 0));
}

PrintInputBuilder::Input build(nv::PrintDocumentType type, QObject* vm) {
    return QCoro::waitFor(PrintInputBuilder::buildInputFor(type, vm, {1, 2, 3, 4, 5}, printDate()));
}

void BM_BookPrintInput(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    if (!build(nv::PrintDocumentType::Book, &vm)) // fills the caches
        state.SkipWithError("no booklet input");
    for (auto _ : state)
        benchmark::DoNotOptimize(build(nv::PrintDocumentType::Book, &vm));
}

void BM_KpPrintInput(benchmark::State& state) {
    nv::ui::KpViewModel vm;
    const auto result = nv::CalculationBoundary::currentResult();
    vm.birthDashboard()->setKpChart(result->kpChart ? result->kpChart->chart : std::nullopt);
    vm.birthDashboard()->setAscendantName(QStringLiteral("Cancer"));
    vm.birthDashboard()->setHasData(true);
    if (!build(nv::PrintDocumentType::Kp, &vm))
        state.SkipWithError("no KP input");
    for (auto _ : state)
        benchmark::DoNotOptimize(build(nv::PrintDocumentType::Kp, &vm));
}

// The KP chart image alone: its control drawn at 2000 x 1600, the part of the KP input the chart painter
// decides.
void BM_KpChartImage(benchmark::State& state) {
    const auto result = nv::CalculationBoundary::currentResult();
    const nv::KpChartDto chart = result->kpChart->chart.value_or(nv::KpChartDto());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            nv::ui::PrintChartImages::renderKpChartForPrint(chart, QStringLiteral("Cancer"), 1000));
}

BENCHMARK(BM_BookPrintInput)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KpPrintInput)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KpChartImage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    nv::LocalizationService::apply(QStringLiteral("en"));
    const auto server = bench::serveColomboChart();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printBudgets(
        "Print inputs", {{"BM_BookPrintInput", "booklet input", 500}, {"BM_KpPrintInput", "KP input", 100}});
    nv::CalcServices::setCurrent(nullptr);
    server->stop();
    return 0;
}
