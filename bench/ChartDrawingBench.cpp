#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "SampleChart.h"
#include "Services/Fonts/AppFonts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

// A full rasi chart (twelve houses, twelve bodies, an exchange line) drawn into a 600 by 600 image,
// as the chart control draws it on screen.
static void BM_DrawRasiChart(benchmark::State& state) {
    nv::ui::RasiChartDrawing d;
    d.style = static_cast<nv::NatalChartStyle>(state.range(0));
    d.houses = nv::test::sampleChartHouses();
    d.exchanges = nv::test::sampleChartExchanges();
    d.firstSignNumber = 4;
    d.highlightedHouseNumbers = QList<int>{1};
    d.title = QStringLiteral("Rashi");
    d.ascendantName = QStringLiteral("Cancer");
    d.ascendantSputa = QStringLiteral("12°34'");
    d.chartType = QStringLiteral("Lagna");
    d.caption = QStringLiteral("Cancer 12°34'");
    d.fontFamily = nv::AppFonts::sinhalaFamily;
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        benchmark::DoNotOptimize(nv::ui::RasiChartPainter::paint(painter, QRectF(0, 0, 600, 600), d));
    }
}
BENCHMARK(BM_DrawRasiChart)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The report's chart: an SVG document of 400 by 400 with every text as glyph outlines.
static void BM_GenerateSvgWithGlyphOutlines(benchmark::State& state) {
    nv::ChartRenderingModel model;
    model.chartStyle = static_cast<int>(state.range(0));
    model.houses = nv::test::sampleChartHouses();
    model.exchanges = nv::test::sampleChartExchanges();
    model.firstSignNumber = 4;
    model.title = QStringLiteral("Rashi");
    model.ascendantName = QStringLiteral("Cancer");
    model.ascendantSputa = QStringLiteral("12°34'");
    model.backgroundColor = QStringLiteral("#FFFFFF");
    model.shapeText = true;
    const nv::ui::ChartImageGenerator generator;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.generateSvg(model, 400));
}
BENCHMARK(BM_GenerateSvgWithGlyphOutlines)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
