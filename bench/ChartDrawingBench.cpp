#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Controls/Horoscope/RasiChartPainter.h"
#include "MedianReporter.h"
#include "SampleChart.h"
#include "Services/Fonts/AppFonts.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

// A full rasi chart (twelve houses, twelve bodies, an exchange line) drawn into a 600 by 600 image,
// as the chart control draws it on screen: once as a repaint, the same chart drawn again as a click or an
// expose draws it, and once as the first draw of a process, in a new process each time, where no font
// engine, glyph or shaped text is cached yet: what the first paint of a chart costs. The new process runs
// on the platform this one runs on (the X display under xvfb-run, else offscreen), registers the bundled
// fonts as the program does at start, and times the chart's draw alone. No budget is set for either.

namespace {

nv::ui::RasiChartDrawing rasiChart(int style) {
    nv::ui::RasiChartDrawing d;
    d.style = static_cast<nv::NatalChartStyle>(style);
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
    d.minTextSize = nv::ui::RasiChartPainter::smallestTextSize();
    return d;
}

// Nanoseconds of one draw; in a fresh process, the first draw there is.
qint64 drawOnce(const nv::ui::RasiChartDrawing& d, QImage& image) {
    QElapsedTimer clock;
    clock.start();
    image.fill(Qt::white);
    QPainter painter(&image);
    benchmark::DoNotOptimize(nv::ui::RasiChartPainter::paint(painter, QRectF(0, 0, 600, 600), d));
    painter.end();
    return clock.nsecsElapsed();
}

const char* const firstDrawSwitch = "--first-draw";
const char* programPath = nullptr;

} // namespace

static void BM_DrawRasiChart(benchmark::State& state) {
    const nv::ui::RasiChartDrawing d = rasiChart(static_cast<int>(state.range(0)));
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        drawOnce(d, image);
}
BENCHMARK(BM_DrawRasiChart)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The draw alone is timed, inside the child, after its application object and fonts are set up.
static void BM_DrawRasiChartFirstInProcess(benchmark::State& state) {
    for (auto _ : state) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        child.setProcessEnvironment(environment);
        child.start(QString::fromLocal8Bit(programPath),
                    {QString::fromLatin1(firstDrawSwitch), QString::number(state.range(0))});
        if (!child.waitForFinished(30'000) || child.exitCode() != 0) {
            state.SkipWithError("the drawing process failed");
            break;
        }
        state.SetIterationTime(child.readAllStandardOutput().trimmed().toDouble() / 1e9);
    }
}
BENCHMARK(BM_DrawRasiChartFirstInProcess)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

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
    programPath = argv[0];
    if (argc == 3 && std::strcmp(argv[1], firstDrawSwitch) == 0) {
        QGuiApplication app(argc, argv);
        nv::AppFonts::registerBundled();
        const nv::ui::RasiChartDrawing d = rasiChart(std::atoi(argv[2]));
        QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
        // The image's pages are touched here, as a window's buffer is before it is painted.
        image.fill(Qt::white);
        std::printf("%lld\n", static_cast<long long>(drawOnce(d, image)));
        return 0;
    }
    QGuiApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    const QString loadBefore = bench::loadAverages();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\nRasi chart, 600 x 600 (medians; no budget is set):\n");
    const auto ms = [](const std::optional<bench::MedianReporter::Figures>& f) {
        return f ? QString::number(f->seconds * 1e3, 'f', 2) + QStringLiteral(" ms") : QStringLiteral("-");
    };
    for (int style = 0; style <= 3; ++style) {
        const std::string arg = QStringLiteral("/%1").arg(style).toStdString();
        std::printf("  style %d: first draw in a new process %10s, repaint %10s\n", style,
                    qPrintable(ms(reporter.figures("BM_DrawRasiChartFirstInProcess" + arg))),
                    qPrintable(ms(reporter.figures("BM_DrawRasiChart" + arg))));
    }
    std::printf("  on %s; load average %s before, %s after\n", qPrintable(QGuiApplication::platformName()),
                qPrintable(loadBefore), qPrintable(bench::loadAverages()));
    return 0;
}
