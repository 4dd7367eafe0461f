#include "support/PrintSamples.h"

#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Printing/HoroscopePrintDocument.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

// The five-sheet booklet as the PDF export and the preview draw it, with its pictures recorded beforehand
// (the sample input), so the figures are the sheets' own cost. Budgets: the PDF under 400 ms and the
// preview at scale 1.5 under 700 ms median. A raster is drawn in bands on several threads, so the preview's
// figures are wall time and the CPU time of all threads.

namespace {

void BM_ExportFiveSheetBooklet(benchmark::State& state) {
    const nv::PrintDocumentInput input = nv::test::samplePrintInput(nv::PrintDocumentType::Book);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("booklet.pdf"));
    for (auto _ : state)
        nv::HoroscopePrintDocument::exportToPdf(path, input, {}, {});
}
BENCHMARK(BM_ExportFiveSheetBooklet)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(false);

void BM_PreviewFiveSheetBookletAtScale1_5(benchmark::State& state) {
    const nv::PrintDocumentInput input = nv::test::samplePrintInput(nv::PrintDocumentType::Book);
    for (auto _ : state) {
        const QList<QImage> sheets = nv::HoroscopePrintDocument::renderPreviewPages(input, {}, {}, 1.5);
        benchmark::DoNotOptimize(sheets.constFirst().constBits());
    }
}
BENCHMARK(BM_PreviewFiveSheetBookletAtScale1_5)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(false);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    nv::LocalizationService::apply(QStringLiteral("en"));
    nv::HoroscopePrintDocument::ensureTypefaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
