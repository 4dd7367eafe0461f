/*
 * Times the text work that drawing and grid filling repeat: looking up localized names and
 * formatting numbers. The name benchmarks apply Sinhala themselves before their loop, so they do
 * not depend on which benchmark ran earlier; the number benchmark passes its locale in. Each
 * reports items processed, which gives a rate per lookup or number, not per pass.
 */
#include "Core/Text/CompositeFormat.h"
#include "Services/Localization/LocalizationService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

// The chart controls look names up inside every drawing pass: a chart draws about 40 labels.
static void BM_BodyAbbreviationSinhala(benchmark::State& state) {
    nv::LocalizationService::apply(QStringLiteral("si-LK"));
    const QStringList codes{QStringLiteral("Su"), QStringLiteral("Mo"),         QStringLiteral("Ra"),
                            QStringLiteral("Gk"), QStringLiteral("Indu Lagna"), QStringLiteral("Unknown")};
    for (auto _ : state)
        for (const QString& code : codes)
            benchmark::DoNotOptimize(nv::LocalizationService::getBodyAbbreviation(code));
    // Six codes per pass: 1,000 passes count as 6,000 lookups.
    state.SetItemsProcessed(state.iterations() * codes.size());
}
BENCHMARK(BM_BodyAbbreviationSinhala);

static void BM_SignAndNakshatraNames(benchmark::State& state) {
    nv::LocalizationService::apply(QStringLiteral("si-LK"));
    int n = 0;
    for (auto _ : state) {
        // Both numbers start at 1 and wrap separately: n = 12 asks for sign 1 and nakshatra 13.
        // The pairs repeat after 84 passes.
        benchmark::DoNotOptimize(nv::LocalizationService::getSignName(n % 12 + 1));
        benchmark::DoNotOptimize(nv::LocalizationService::getNakshatraName(n % 28 + 1));
        ++n;
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SignAndNakshatraNames);

// Grid rows format a few numbers each; a grid holds a few hundred.
static void BM_CompositeNumbers(benchmark::State& state) {
    const QLocale locale(QLocale::English);
    const QVariantList arguments{79.861243, 6.9271, 365.2425};
    for (auto _ : state)
        benchmark::DoNotOptimize(nv::CompositeFormat::format(u"{0:F6} {1:F4} {2:0.####}", arguments, locale));
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_CompositeNumbers);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
