// The KP, house and ashtakavarga charts drawn into a 600 by 600 image as their controls draw them on
// screen. Targets (median): the house chart with 12 cusps, 12 bodies and every curved label under 4 ms, the
// KP chart with 30 entries (font fitting included) under 2 ms, the ashtakavarga chart under 0.5 ms.
//
// The targets hold for a first paint, a chart drawn for the first time at this size and in these fonts:
// the FirstPaint runs forget before every draw what the drawings keep between paints (measured and shaped
// text, the house chart's face). What the process keeps whatever the size stays, as the font engines do:
// glyph outlines, read once from the font and scaled to each size. The Repaint runs draw the same chart
// again into the same image, as a click, an expose or a theme redraw does. The house chart's face is
// rasterised in bands on the thread pool, so its first paint takes the wall time of the slowest band: on a
// machine whose cores are busy or slow to wake, the Time column can be far above the CPU column, which
// counts the drawing thread only. The runs are therefore timed, and judged, on the wall clock. A user's
// machine may have two cores: run it also under `taskset -c 0,1`.

#include "Controls/Horoscope/AshtakaVargaChartPainter.h"
#include "Controls/Horoscope/ChartText.h"
#include "Controls/Horoscope/HouseChartPainter.h"
#include "Controls/Horoscope/KpChartPainter.h"
#include "MedianReporter.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <cmath>
#include <cstdio>

namespace {

const QStringList bodies{"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke", "Ur", "Ne", "Pl"};

QImage canvas() {
    return QImage(600, 600, QImage::Format_ARGB32_Premultiplied);
}

nv::ui::HouseChartDrawing houseChart() {
    nv::ui::HouseChartDrawing d;
    QList<nv::HouseCuspDto> cusps;
    for (int h = 0; h < 12; ++h) {
        nv::HouseCuspDto c;
        c.houseNumber = h + 1;
        c.startLongitude = std::fmod(79.5 + 30 * h, 360);
        c.endLongitude = std::fmod(109.5 + 30 * h, 360);
        c.midLongitude = std::fmod(94.5 + 30 * h, 360);
        cusps << c;
    }
    QList<nv::PlanetPositionDto> planets;
    const double longitudes[] = {30.4,  269.8, 324.4, 14.3,  75.8,  348.8,
                                 271.5, 287.6, 107.6, 255.5, 260.6, 202.5};
    for (int i = 0; i < 12; ++i) {
        nv::PlanetPositionDto p;
        p.name = bodies[i];
        p.longitude = longitudes[i];
        p.isRetrograde = i >= 6;
        planets << p;
    }
    d.houseCusps = cusps;
    d.planets = planets;
    d.selectedPlanetName = QStringLiteral("Su");
    d.fontFamily = nv::AppFonts::uiFamily;
    return d;
}

nv::ui::KpChartDrawing kpChart() {
    nv::KpChartDto chart;
    QList<nv::KpChartEntry> entries;
    for (int i = 0; i < 30; ++i) {
        nv::KpChartEntry e;
        if (i < 12) {
            e.kind = nv::KpChartEntryKind::Cusp;
            e.cuspNumber = i + 1;
        } else {
            e.code = bodies[(i - 12) % 12];
            e.isRetrograde = i % 5 == 0;
        }
        e.longitude = std::fmod(i * 47.3 + 5.15, 360);
        e.starLord = bodies[i % 9];
        e.subLord = bodies[(i + 4) % 9];
        entries << e;
    }
    chart.entries = entries;
    chart.ascendantLongitude = 94.4;
    nv::ui::KpChartDrawing d;
    d.chart = chart;
    d.ascendantName = QStringLiteral("Cancer");
    d.fontFamily = nv::AppFonts::uiFamily;
    return d;
}

} // namespace

/// Draws into the same image at every iteration; a first paint forgets what earlier draws kept.
template <class Paint> void drawEach(benchmark::State& state, bool firstPaint, Paint paint) {
    QImage image = canvas();
    for (auto _ : state) {
        if (firstPaint)
            nv::ui::ChartText::forgetShapes();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        benchmark::DoNotOptimize(paint(painter));
    }
}

static void drawHouseChart(benchmark::State& state, bool firstPaint) {
    const nv::ui::HouseChartDrawing d = houseChart();
    drawEach(state, firstPaint, [&d](QPainter& painter) {
        return nv::ui::HouseChartPainter::paint(painter, QRectF(0, 0, 600, 600), d);
    });
}

static void drawKpChart(benchmark::State& state, bool firstPaint) {
    const nv::ui::KpChartDrawing d = kpChart();
    drawEach(state, firstPaint, [&d](QPainter& painter) {
        return nv::ui::KpChartPainter::paint(painter, QRectF(0, 0, 600, 600), d);
    });
}

BENCHMARK_CAPTURE(drawHouseChart, Repaint, false)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(drawHouseChart, FirstPaint, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(drawKpChart, Repaint, false)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(drawKpChart, FirstPaint, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_DrawAshtakaVargaChart(benchmark::State& state) {
    const QList<int> points{25, 22, 32, 30, 38, 29, 27, 21, 26, 30, 30, 27};
    const QString title = QStringLiteral("Total");
    drawEach(state, false, [&](QPainter& painter) {
        return nv::ui::AshtakaVargaChartPainter::paint(painter, QRectF(0, 0, 600, 600), points, title,
                                                       Qt::black);
    });
}
BENCHMARK(BM_DrawAshtakaVargaChart)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    nv::LocalizationService::apply(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("\n%-36s %9s\n", "Charts drawn (wall medians)", "budget");
    const auto line = [&](const char* name, const char* label, double budgetMs) {
        if (const auto f = reporter.figures(name))
            std::printf("  %-34s %7.3f ms, drawing thread %7.3f ms  (budget < %.1f ms: %s)\n", label,
                        f->seconds * 1e3, f->cpuSeconds * 1e3, budgetMs,
                        f->seconds * 1e3 < budgetMs ? "met" : "MISSED");
    };
    line("drawHouseChart/FirstPaint", "house chart, first paint", 4);
    line("drawKpChart/FirstPaint", "KP chart, first paint", 2);
    line("BM_DrawAshtakaVargaChart", "ashtakavarga chart", 0.5);
    std::printf("  on %d threads; load average %s\n", QThread::idealThreadCount(),
                qPrintable(bench::loadAverages()));
    return 0;
}
