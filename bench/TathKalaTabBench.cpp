// The Tath Kala tab offscreen at 1280 by 800 with a calculation service that answers at once. Applying
// one answer to the shown default dashboard (both charts, the dasa and aspect widgets and the rail
// redrawn) is what every step by a day costs: target (median) under 40 ms. The first show of the default
// layout (the surface building every widget): target (median) under 150 ms.

#include "FakeCalcService.h"
#include "WindowBenchMain.h"

#include "Core/Serialization/CalcWire.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Horoscope/TathKalaView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

namespace {

std::shared_ptr<const nv::TathKalaCalculationResult> answer(double shift) {
    QFile file(QStringLiteral(NV_TATHKALA_ANSWER));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing %s", NV_TATHKALA_ANSWER);
    nv::TathKalaCalculationResult result = nv::CalcWire::decode<nv::TathKalaCalculationResult>(file.readAll());
    // Another moment: the Moon a few degrees on, as a day's step moves it.
    for (nv::PlanetPositionDto& body : *result.tathKalaChart->planets)
        if (body.name == QLatin1String("Mo"))
            body.longitude = double(body.longitude) + shift;
    return std::make_shared<const nv::TathKalaCalculationResult>(std::move(result));
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

std::shared_ptr<nv::test::FakeCalcService> installService() {
    auto service = std::make_shared<nv::test::FakeCalcService>();
    service->chartAnswer = [](const nv::TathKalaCalculationRequest&) { return answer(0); };
    service->dasaAnswer = [](const nv::DasaRequest&) { return QList<nv::DasaPeriodDto>(); };
    nv::CalcServices::setCurrent(service);
    return service;
}

} // namespace

static void BM_TathKalaApplyAnswer(benchmark::State& state) {
    const auto service = installService();
    nv::ui::TathKalaViewModel vm;
    nv::ui::TathKalaView view;
    view.setViewModel(&vm);
    view.resize(1280, 800);
    view.show();
    settle();
    const std::shared_ptr<const nv::TathKalaCalculationResult> answers[] = {answer(0), answer(13)};
    const auto request = vm.lastRequest();
    int variant = 0;
    for (auto _ : state) {
        vm.applyResult(request, answers[++variant % 2], request->targetDateTime);
        view.repaint();
        settle();
    }
    nv::CalcServices::setCurrent(nullptr);
}
BENCHMARK(BM_TathKalaApplyAnswer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_TathKalaFirstShow(benchmark::State& state) {
    const auto service = installService();
    nv::ui::TathKalaViewModel vm;
    settle();
    for (auto _ : state) {
        auto view = std::make_unique<nv::ui::TathKalaView>();
        view->setViewModel(&vm);
        view->resize(1280, 800);
        view->show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        view.reset();
        settle();
        state.ResumeTiming();
    }
    nv::CalcServices::setCurrent(nullptr);
}
BENCHMARK(BM_TathKalaFirstShow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    return nv::bench::runWindowBenchmarks(argc, argv);
}
