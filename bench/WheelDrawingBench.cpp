/*
 * Times four drawings made by the wheel, graph and chakra painters in a 600 by 600 image, with no
 * window. Each benchmark builds its drawing data first and hands a paint callback to one shared
 * loop, so the building stays outside the measured time. A median reporter collects the runs, and
 * the summary then looks the medians up by benchmark name, so its table must use the names of the
 * benchmark functions.
 */
#include "Controls/Horoscope/GraphPainter.h"
#include "Controls/Horoscope/MagicWheelPainter.h"
#include "Controls/Horoscope/SudarshanaChakraPainter.h"
#include "MedianReporter.h"
#include "Models/Transit/MagicWheelBodies.h"
#include "Services/Fonts/AppFonts.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

// Bodies moving at their own speeds, so the dots and lines spread over the whole wheel and graph.
double longitudeOf(int body, double t) {
    // With `t` from 0 to 1, body 0 makes one whole turn and later bodies less. Body 2 starts at 58
    // and covers 360 / 2.4 = 150 degrees, so at t = 0.5 it stands at 58 + 75 = 133. The remainder
    // folds positions past 360 back to the start of the circle.
    return std::fmod(body * 29.0 + t * (360.0 / (1 + body * 0.7)), 360.0);
}

// The graph benchmark reads entries 0 to 11 by index, so the colour list needs at least twelve
// entries.
QList<QBrush> trackBrushes() {
    QList<QBrush> brushes;
    for (const QString& colour : nv::MagicWheelBodies::trackColors())
        brushes.append(QBrush(QColor(colour)));
    return brushes;
}

template <class Paint> void drawInto600(benchmark::State& state, const Paint& paint) {
    QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is reused, so each pass wipes the previous drawing; the fill and the painter's
        // set-up count in the measured time.
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, QRectF(0, 0, 600, 600));
    }
}

// Budget: under 8 ms median.
void BM_DrawMagicWheel(benchmark::State& state) {
    nv::ui::MagicWheelDrawing d;
    QList<nv::MagicWheelTrack> tracks;
    for (int body = 0; body < 12; ++body) {
        QList<nv::MagicWheelSample> points;
        for (int k = 0; k < 1000; ++k)
            points.append({k / 999.0, longitudeOf(body, k / 999.0)});
        tracks.append({body, points});
    }
    d.tracks = tracks;
    d.trackBrushes = trackBrushes();
    d.timeProgress = 0.4;
    d.pointerDegree = 123;
    d.showTrines = d.showSquares = d.showSextiles = true;
    drawInto600(state, [&](QPainter& p, const QRectF& r) { nv::ui::MagicWheelPainter::paint(p, r, d); });
}

// Budget: under 5 ms median.
void BM_DrawTransitGraph(benchmark::State& state) {
    nv::ui::GraphDrawing d;
    const QList<QBrush> brushes = trackBrushes();
    for (int body = 0; body < 12; ++body) {
        nv::GraphSeries series;
        // The horizontal values run from 2460000.5 in steps of 0.05 to 2460100.45, while the
        // body's course uses k / 1999 and so still spans 0 to 1.
        for (int k = 0; k < 2000; ++k)
            series.points.append({2460000.5 + k * 0.05, longitudeOf(body, k / 1999.0)});
        series.color = brushes.at(body);
        d.series.append(series);
    }
    drawInto600(state, [&](QPainter& p, const QRectF& r) { nv::ui::GraphPainter::paint(p, r, d); });
}

// The chakra of a chart with nine bodies, as the screen draws it (`leastTextSize` 16: every label measured
// and placed clear of the others) or as a print picture draws it (0: the proportional sizes and places).
nv::ui::SudarshanaChakraDrawing chakra(double leastTextSize) {
    nv::ui::SudarshanaChakraDrawing d;
    nv::ChartDto chart;
    chart.ascendantSign = 4;
    QList<nv::PlanetPositionDto> planets;
    const QStringList codes{"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke"};
    for (int i = 0; i < codes.size(); ++i) {
        nv::PlanetPositionDto p;
        p.name = codes[i];
        // Steps of five through twelve signs do not repeat within nine bodies: 1, 6, 11, 4, 9, 2,
        // 7, 12, 5.
        p.signNumber = (i * 5) % 12 + 1;
        planets.append(p);
    }
    chart.planets = planets;
    d.chart = chart;
    d.minTextSize = leastTextSize;
    return d;
}

// Budget: under 2 ms median.
void BM_DrawSudarshanaChakra(benchmark::State& state) {
    const nv::ui::SudarshanaChakraDrawing d = chakra(16);
    drawInto600(state,
                [&](QPainter& p, const QRectF& r) { nv::ui::SudarshanaChakraPainter::paint(p, r, d); });
}

void BM_DrawSudarshanaChakraForPrint(benchmark::State& state) {
    const nv::ui::SudarshanaChakraDrawing d = chakra(0);
    drawInto600(state,
                [&](QPainter& p, const QRectF& r) { nv::ui::SudarshanaChakraPainter::paint(p, r, d); });
}

BENCHMARK(BM_DrawMagicWheel)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTransitGraph)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawSudarshanaChakra)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawSudarshanaChakraForPrint)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The budgets hold for the wall-clock median on a quiet machine; beside it stands the processor time, which
// other work on a shared machine does not inflate.
void printSummary(const bench::MedianReporter& reporter) {
    std::printf("\nDrawing into a 600 x 600 image (medians):\n");
    for (const auto& [name, label, budget] :
         {std::tuple{"BM_DrawMagicWheel", "magic wheel, 12 x 1000", 8.0},
          std::tuple{"BM_DrawTransitGraph", "transit graph, 12 x 2000", 5.0},
          std::tuple{"BM_DrawSudarshanaChakra", "Sudarshana chakra", 2.0},
          std::tuple{"BM_DrawSudarshanaChakraForPrint", "Sudarshana chakra, print", 2.0}}) {
        // A benchmark that did not run, for instance because of a filter on the command line, has
        // no figures and gets no row.
        const auto figures = reporter.figures(name);
        if (!figures)
            continue;
        // The reporter counts in seconds: 0.0075 becomes 7.5 ms and meets a budget of 8, while
        // exactly 8 ms counts as missed.
        const double ms = figures->seconds * 1e3;
        std::printf("  %-26s %7.2f ms, processor %7.2f ms  (budget < %.0f ms: %s)\n", label, ms,
                    figures->cpuSeconds * 1e3, budget, ms < budget ? "met" : "MISSED");
    }
}

} // namespace

// The application object comes before the fonts, which need it. A missed budget changes only the
// printed word; the exit code stays 0.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printSummary(reporter);
    return 0;
}
