// The print preview on the stand-in server's Colombo chart once every answer is cached, offscreen:
// opening the two-page horoscope until its first page shows under 400 ms median, and a zoom re-render of
// the four-sheet booklet (from the debounce's end to the swapped bitmaps) under 300 ms median.
#include "MedianReporter.h"
#include "ServedColomboChart.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/Printing/PrintInputBuilder.h"
#include "Views/Printing/PrintPreviewWindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <memory>

namespace {

using nv::ui::PrintPreviewWindow;

// Blocks in a nested event loop until the next renderFinished. Call it only while a render is
// still to finish: a signal sent before the connection is missed, and the loop would then never
// quit.
void waitForRender(PrintPreviewWindow& preview) {
    QEventLoop loop;
    QObject::connect(&preview, &PrintPreviewWindow::renderFinished, &loop, &QEventLoop::quit);
    loop.exec();
}

void open(PrintPreviewWindow& preview, nv::PrintDocumentType type, QObject* vm) {
    preview.setRenderScaling(1.0);
    preview.initialize(vm, type, nullptr, nullptr, nullptr);
    preview.show();
    waitForRender(preview);
}

void BM_OpenHoroscopePreview(benchmark::State& state) {
    // Declared before the previews, which get only a raw pointer to it, so it is destroyed after
    // them.
    nv::ui::MainHoroscopeViewModel vm;
    {
        // Its own scope destroys this window before timing starts. If the page count is wrong, the
        // error set here keeps the loop below from running at all.
        PrintPreviewWindow warm; // fills the caches
        open(warm, nv::PrintDocumentType::Horoscope, &vm);
        if (warm.pageCount() != 2)
            state.SkipWithError("the horoscope did not give two pages");
    }
    for (auto _ : state) {
        PrintPreviewWindow preview;
        open(preview, nv::PrintDocumentType::Horoscope, &vm);
        benchmark::DoNotOptimize(preview.pageCount());
        // Closing the window and handling the events that leaves behind are kept out of the
        // measured time.
        state.PauseTiming();
        preview.close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_BookletZoomRerender(benchmark::State& state) {
    nv::ui::MainHoroscopeViewModel vm;
    PrintPreviewWindow preview;
    open(preview, nv::PrintDocumentType::Book, &vm);
    if (preview.pageCount() != 4)
        state.SkipWithError("the booklet did not give four sheets");
    // Flips on each pass, so the zoom goes 3.0, 1.0, 3.0 and never repeats the value set the pass
    // before.
    bool high = false;
    for (auto _ : state) {
        state.PauseTiming();
        high = !high;
        // Read before the zoom changes, as the check at the end of the pass compares against it.
        const double scale = preview.renderScale();
        preview.setZoom(high ? 3.0 : 1.0);
        // Sits out the debounce with the clock stopped, sleeping between events instead of
        // spinning.
        while (preview.isRerenderPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.ResumeTiming();
        // The render may already have ended while those events were handled; waiting then would
        // hang.
        if (preview.isRendering())
            waitForRender(preview);
        if (preview.renderScale() == scale)
            state.SkipWithError("the zoom did not render again");
    }
}

// Each of the five repetitions calls the whole function again, warm-up included.
BENCHMARK(BM_OpenHoroscopePreview)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BookletZoomRerender)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept. This and the settings folder must be in the
    // environment before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication application(argc, argv);
    nv::LocalizationService::apply(QStringLiteral("en"));
    // Needs the application to exist, since it waits for the chart's answer in an event loop.
    const auto server = bench::serveColomboChart();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The first string of each entry must match the registered function's name.
    reporter.printBudgets("Print preview", {{"BM_OpenHoroscopePreview", "horoscope preview open", 400},
                                            {"BM_BookletZoomRerender", "booklet zoom re-render", 300}});
    // The gateway is dropped before the server it talks to stops.
    nv::CalcServices::setCurrent(nullptr);
    server->stop();
    return 0;
}
