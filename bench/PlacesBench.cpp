#include "Services/Geo/GeoNamesService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {
// The shipped database by its path in the source tree, so the benchmark finds it from any folder.
QString shippedDatabase() {
    return QStringLiteral(NV_PLACES_DATABASE);
}
} // namespace

// What the place block pays when the user picks India for the first time: a service with empty caches
// loading 1,000 places. Budget: 30 ms.
static void BM_PlacesForCountryColdIndia(benchmark::State& state) {
    for (auto _ : state) {
        nv::GeoNamesService service(shippedDatabase());
        auto places = service.getPlacesForCountry(QStringLiteral("IN"), 1000);
        if (places.size() != 1000)
            state.SkipWithError("India should have 1000 places");
        benchmark::DoNotOptimize(places);
    }
}
BENCHMARK(BM_PlacesForCountryColdIndia)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(50)
    ->ReportAggregatesOnly(true);

// A place looked up by name within a country, straight from the database (its country not loaded).
// Budget: 1 ms median.
static void BM_FindPlaceWithCountry(benchmark::State& state) {
    const nv::GeoNamesService service(shippedDatabase());
    const std::optional<QString> india = QStringLiteral("IN");
    for (auto _ : state) {
        auto place = service.findPlace(QStringLiteral("Mumbai"), india);
        if (!place)
            state.SkipWithError("Mumbai should be found");
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_FindPlaceWithCountry)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(500)
    ->ReportAggregatesOnly(true);

// The same once the country's places are loaded, as in the dialogs.
static void BM_FindPlaceWithCountryLoaded(benchmark::State& state) {
    const nv::GeoNamesService service(shippedDatabase());
    service.getPlacesForCountry(QStringLiteral("LK"), 1000);
    const std::optional<QString> lanka = QStringLiteral("LK");
    for (auto _ : state) {
        auto place = service.findPlace(QStringLiteral("Matara"), lanka);
        benchmark::DoNotOptimize(place);
    }
}
BENCHMARK(BM_FindPlaceWithCountryLoaded)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One keystroke past the country's loaded thousand names: the database asked for the names that begin
// with what was typed, on the UI thread. A one-letter prefix gives the full thousand suggestions.
// Budget: 2 ms median.
static void BM_TypedNameLookup(benchmark::State& state, const char* country, const char* typed) {
    const nv::GeoNamesService service(shippedDatabase());
    const std::optional<QString> code = QString::fromLatin1(country);
    const QString prefix = QString::fromLatin1(typed);
    for (auto _ : state) {
        auto places = service.findPlacesStartingWith(prefix, code, 1000);
        if (places.isEmpty())
            state.SkipWithError("the prefix should find places");
        benchmark::DoNotOptimize(places);
    }
}
BENCHMARK_CAPTURE(BM_TypedNameLookup, LondonInGB, "GB", "London")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(500)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TypedNameLookup, NewYorkInUS, "US", "New York")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(500)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TypedNameLookup, OneLetterInUS, "US", "S")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true);

// A zone offset at a moment, as every change of the dialog's date asks.
static void BM_TimeZoneOffset(benchmark::State& state) {
    const nv::GeoNamesService service(shippedDatabase());
    const QDateTime moment(QDate(1944, 6, 1), QTime(12, 0));
    for (auto _ : state) {
        auto r = service.getTimeZoneOffset(QStringLiteral("Asia/Colombo"), moment);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_TimeZoneOffset)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without it the service answers from its small fallback lists, and the figures mean nothing.
    if (!QFileInfo(shippedDatabase()).isFile()) {
        std::fprintf(stderr, "places database not found: %s\n", qPrintable(shippedDatabase()));
        return EXIT_FAILURE;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
