// A horary answer applied to the shown KP horary dashboard (chart, both tables at six levels,
// significators, ruling planets, the KP dasa, information widget), laid out and drawn at 1280 x 900: what
// a Page Up or Page Down step costs once the server has answered. Budget: under 30 ms median.
#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "KpAnswers.h"
#include "MedianReporter.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Horoscope/Regions/KpWidgetFactories.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

using bench::AnsweringService;
using bench::fixedClock;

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
