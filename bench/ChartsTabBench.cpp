// The Charts tab's drawing: the gallery of twelve divisional charts of the stand-in server's chart
// answer in a 1200 x 900 view, and the Sarvatobhadra grid at 800 x 800 with every cell filled.
// Budgets: gallery under 25 ms median, grid under 3 ms median.
#include "Controls/Horoscope/SarvatobhadraGridPainter.h"
#include "Core/Serialization/CalcWire.h"
#include "MedianReporter.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartSlotViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/SarvatobhadraCell.h"
#include "Views/Horoscope/ChartsView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>

namespace {

// Reads the JSON from the resources built into the program (the ":/" path), so no folder or
// variable has to be set. Each call decodes it afresh; both benchmarks call it ahead of their
// timed loop, so decoding stays out of the figures.
std::shared_ptr<const nv::TathKalaCalculationResult> answer() {
    QFile file(QStringLiteral(":/bench/chart-answer-colombo-1990.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the chart answer is missing");
    return std::make_shared<const nv::TathKalaCalculationResult>(
        nv::CalcWire::decode<nv::TathKalaCalculationResult>(file.readAll()));
}

void BM_PaintGallery(benchmark::State& state) {
    nv::ui::ChartsViewModel vm;
    vm.updateResult(answer());
    // A slot without a title counts as a chart the answer lacks. Stopping here keeps a partly
    // empty gallery, cheaper to draw, from passing for the full one.
    for (const nv::ui::ChartSlotViewModel* slot : vm.gallerySlots()) {
        if (slot->title().isEmpty()) {
            state.SkipWithError("a division of the gallery is missing from the answer");
            return;
        }
    }
    nv::ui::ChartsView view;
    view.setViewModel(&vm);
    view.resize(1200, 900);
    view.show();
    // Handles the events that showing the view has queued before timing starts, so the loop
    // measures repaints of a view already on display.
    QApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.render(&painter);
    }
}

void BM_PaintSarvatobhadra(benchmark::State& state) {
    nv::ui::ChartsViewModel vm;
    vm.updateResult(answer());
    // The looks are gathered once, ahead of the loop, which leaves the painter's work and not the
    // reading of the cells to be timed.
    QList<nv::ui::SarvatobhadraCellLook> looks;
    for (const nv::ui::SarvatobhadraCell* cell : vm.sarvatobhadraCells())
        looks.append(
            {cell->caption(), cell->planets(), cell->background(), cell->foreground(), cell->fontSize()});
    vm.selectSarvaCell(vm.cellAt(0, 3));
    const nv::ui::SarvatobhadraGridStyle style;
    QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The fill is timed too: 800 × 800 pixels of 4 bytes, 2,560,000 bytes written per
        // iteration.
        image.fill(Qt::white);
        QPainter painter(&image);
        nv::ui::SarvatobhadraGridPainter::paint(painter, QRectF(0, 0, 800, 800), looks, style);
    }
}

BENCHMARK(BM_PaintGallery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PaintSarvatobhadra)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    // Declared before the application, so the folder is removed only after the application is
    // gone. Both variables must be set before QApplication is constructed, which picks its
    // platform plugin then.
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
    // The names must match the registered functions; the last number is the budget in
    // milliseconds.
    reporter.printBudgets("Charts tab drawing", {{"BM_PaintGallery", "gallery of 12, 1200 x 900", 25.0},
                                                 {"BM_PaintSarvatobhadra", "Sarvatobhadra, 800 x 800", 3.0}});
    return 0;
}
