// Rendering the HTML horoscope report: the template asset with a full model (twelve planet rows, nine
// dasa periods, two chart pictures of about 150 KB of SVG each), as the preview and the PDF export do.
// One forward pass that copies the template once into its output: the budget is 1 ms a report
// (about 0.1 ms on the build machine).

#include "Core/Text/ReportTemplate.h"
#include "Services/Report/Ui/ReportGenerationService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

nv::HoroscopeReportViewModel fullModel() {
    nv::HoroscopeReportViewModel model;
    model.title = QStringLiteral("Nerivale Cloud");
    model.subtitle = QStringLiteral("Horoscope Report");
    model.name = QStringLiteral("Nimal <Perera> & family");
    const QString path = QStringLiteral("<path d=\"M 12.5 40.25 L 80.75 40.25 L 80.75 95.5 Z\"/>\n");
    model.natalChartSvg = QStringLiteral("<svg viewBox=\"0 0 400 400\">") + path.repeated(2600) + "</svg>";
    model.navamsaChartSvg = model.natalChartSvg;
    QList<nv::ReportPlanetRow> planets;
    for (int i = 0; i < 12; ++i)
        planets.append({QStringLiteral("Planet %1").arg(i), "Sagittarius", "00°50'25\"", "2",
                        "Purva Bhadrapada", "Friend"});
    model.planetGrid = planets;
    QList<nv::ReportDasaRow> periods;
    for (int i = 0; i < 9; ++i)
        periods.append({QStringLiteral("Period %1").arg(i), "2016-11-04", "2032-11-04"});
    model.dasaPeriods = periods;
    for (const char* key : {"BirthInformation", "Name", "Planet", "Sign", "Longitude", "DasaPeriods"})
        model.labels.insertOrAssign(QString::fromLatin1(key), QString::fromLatin1(key));
    return model;
}

void BM_RenderReport(benchmark::State& state) {
    const QString page =
        nv::ui::ReportGenerationService::loadTemplate(QStringLiteral("HoroscopeReport.html"));
    const nv::TemplateDict model = nv::ui::ReportGenerationService::templateModel(fullModel());
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString html = nv::ReportTemplate::render(page, model);
        bytes = html.size() * 2;
        benchmark::DoNotOptimize(html.constData());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_RenderReport)->Unit(benchmark::kMillisecond);

void BM_GenerateHtml(benchmark::State& state) {
    const nv::HoroscopeReportViewModel model = fullModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(nv::ui::ReportGenerationService::generateHtml(model).size());
}
BENCHMARK(BM_GenerateHtml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
