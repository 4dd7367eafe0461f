// A horary answer applied to the shown KP horary dashboard (chart, both tables at six levels,
// significators, ruling planets, the KP dasa, information widget), laid out and drawn at 1280 x 900: what
// a Page Up or Page Down step costs once the server has answered. Budget: under 30 ms median.
#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Core/Serialization/CalcWire.h"
#include "MedianReporter.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Horoscope/Regions/KpWidgetFactories.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

nv::KpChartResult horaryAnswer(int number) {
    QFile file(QStringLiteral(":/bench/chart-answer-colombo-1990.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the chart answer is missing");
    const auto chart = nv::CalcWire::decode<nv::TathKalaCalculationResult>(file.readAll());
    if (!chart.kpChart)
        qFatal("the chart answer has no KP part");
    nv::KpChartResult answer = *chart.kpChart;
    answer.kind = nv::KpChartKind::Horary;
    answer.kpNumber = number;
    answer.bhavaRows = chart.kpBhavaRows;
    answer.grahaRows = chart.kpGrahaRows;
    answer.rulingPlanets = chart.kpRulingPlanets;
    answer.significators = chart.kpSignificators;
    if (!answer.dasaPeriods)
        answer.dasaPeriods = QList<nv::DasaPeriodDto>();
    return answer;
}

/// Answers every question at once from memory, so only the program's own work is measured.
class AnsweringService : public nv::ICalcService {
public:
    QCoro::Task<std::shared_ptr<const nv::TathKalaCalculationResult>>
    calculateChartAsync(nv::TathKalaCalculationRequest, Settings, nv::CancellationToken) override {
        co_return std::shared_ptr<const nv::TathKalaCalculationResult>();
    }
    QCoro::Task<std::optional<nv::KpChartResult>> calculateKpHoraryAsync(int number,
                                                                         nv::TathKalaCalculationRequest,
                                                                         Settings,
                                                                         nv::CancellationToken) override {
        co_return number % 2 ? m_odd : m_even;
    }
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString, QByteArray,
                                                         nv::CancellationToken) override {
        co_return QByteArray("[]");
    }

private:
    nv::KpChartResult m_odd = horaryAnswer(7);
    nv::KpChartResult m_even = horaryAnswer(8);
};

nv::DateTime fixedClock() {
    return nv::DateTime(nv::DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), nv::DateTime::Kind::Local);
}

void BM_ApplyHoraryAnswer(benchmark::State& state) {
    nv::CalcServices::setCurrent(std::make_shared<AnsweringService>());
    nv::ui::KpViewModel vm(&fixedClock);
    nv::ui::KpSectionDashboardViewModel* horary = vm.horaryDashboard();
    horary->setBhavaLordLevels(6);
    horary->setGrahaLordLevels(6);
    nv::ui::InteractiveDashboardControl surface;
    nv::ui::KpWidgetFactories::registerAll(&surface);
    surface.setLayoutFileName(horary->layoutFileName());
    surface.setViewModel(horary);
    surface.resize(1280, 900);
    surface.show();
    vm.castHoraryQuestion(7, fixedClock(), std::nullopt);
    QApplication::processEvents();
    if (!horary->hasData() || horary->grahaRows()->isEmpty()) {
        state.SkipWithError("the horary answer was not applied");
        return;
    }
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    int number = 7;
    for (auto _ : state) {
        vm.castHoraryQuestion(++number, fixedClock(), std::nullopt);
        QApplication::processEvents();
        QPainter painter(&image);
        surface.render(&painter);
    }
    nv::CalcServices::setCurrent(nullptr);
}

BENCHMARK(BM_ApplyHoraryAnswer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printBudgets("KP horary step",
                          {{"BM_ApplyHoraryAnswer", "answer shown on the horary dashboard", 30.0}});
    return 0;
}
