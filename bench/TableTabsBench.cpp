// The table tabs taking a new chart, styled as in the program and shown offscreen: the aspects view
// rebuilding a 12 by 12 matrix, the ashtakavarga view replacing its eight charts and table lines, and the
// astronomy view replacing twelve rows. Targets (median): the matrix, whose 156 styled cells are built
// anew, under 20 ms; the ashtakavarga and astronomy views under 5 ms. A new chart refills every tab, shown
// or not, so these add to each calculation's wait.

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AshtakaVargaViewModel.h"
#include "ViewModels/Horoscope/AspectsViewModel.h"
#include "ViewModels/Horoscope/AstronomyViewModel.h"
#include "Views/Horoscope/AshtakaVargaView.h"
#include "Views/Horoscope/AspectsView.h"
#include "Views/Horoscope/AstronomyView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

const QStringList bodies{"Sun",    "Moon", "Mars", "Mercury", "Jupiter", "Venus",
                         "Saturn", "Rahu", "Ketu", "Uranus",  "Neptune", "Pluto"};

QList<nv::AspectMatrixRow> matrix(int variant) {
    QList<nv::AspectMatrixRow> rows;
    for (int r = 0; r < bodies.size(); ++r) {
        QList<nv::AspectMatrixCell> cells;
        for (int c = 0; c < bodies.size(); ++c) {
            const bool marked = (r + c + variant) % 3 == 0;
            cells << nv::AspectMatrixCell{marked ? QStringLiteral("7th") : QString(),
                                          marked ? QStringLiteral("%1 aspects %2").arg(bodies[r], bodies[c])
                                                 : QString(),
                                          marked ? std::optional<QString>(QString()) : std::nullopt};
        }
        rows << nv::AspectMatrixRow{bodies[r], cells};
    }
    return rows;
}

nv::TathKalaCalculationResult astronomy(int variant) {
    QList<nv::AstronomyRowDto> rows;
    for (const QString& body : bodies) {
        const QString n = QString::number(variant * 1.5 + body.size(), 'f', 4);
        rows << nv::AstronomyRowDto{body, n, n, n, n, n, n, QStringLiteral("7h 12m 3s"), n};
    }
    nv::TathKalaCalculationResult result;
    result.astronomyRows = rows;
    return result;
}

template <class View> void show(View& view) {
    view.resize(1000, 700);
    view.show();
    QApplication::processEvents();
}

} // namespace

static void BM_AspectsViewNewChart(benchmark::State& state) {
    nv::ui::AspectsViewModel vm;
    nv::ui::AspectsView view;
    view.setViewModel(&vm);
    show(view);
    int variant = 0;
    for (auto _ : state) {
        vm.update(matrix(++variant % 2));
        QApplication::processEvents(); // lays out and polishes the new cells
    }
}
BENCHMARK(BM_AspectsViewNewChart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_AshtakaVargaViewNewChart(benchmark::State& state) {
    nv::ui::AshtakaVargaViewModel vm;
    nv::ui::AshtakaVargaView view;
    view.setViewModel(&vm);
    show(view);
    int variant = 0;
    for (auto _ : state) {
        ++variant;
        QList<QList<int>> points;
        for (int row = 0; row < 8; ++row) {
            QList<int> line;
            for (int sign = 0; sign < 12; ++sign)
                line << (row * 5 + sign + variant) % 9;
            points << line;
        }
        vm.setAshtakaVarga(nv::AshtakaVargaDto{points});
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AshtakaVargaViewNewChart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

static void BM_AstronomyViewNewChart(benchmark::State& state) {
    nv::ui::AstronomyViewModel vm;
    nv::ui::AstronomyView view;
    view.setViewModel(&vm);
    show(view);
    int variant = 0;
    for (auto _ : state) {
        vm.showChart(astronomy(++variant));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AstronomyViewNewChart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    // Styled as in the program: the style sheet's polish is part of every rebuild.
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
