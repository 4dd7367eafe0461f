// The house tab taking a new chart, styled as in the program and shown offscreen: the view model turning
// twelve cusps and twelve grid rows into the cusp rows and selecting the ascendant, the house chart
// redrawn with its selection strip and the cusp table refilled, all painted at 1100 by 650. Target
// (median): under 30 ms, small beside the server's answer that brings the chart; most of it is the
// chart's two rings of curved names drawn anew.

#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/HouseChartViewModel.h"
#include "Views/Horoscope/Regions/HouseChartWidget.h"
#include "Views/Horoscope/Regions/HouseCuspsGridWidget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTemporaryDir>

namespace {

const char* const codes[] = {"Su", "Mo", "Ma", "Me", "Ju", "Ve", "Sa", "Ra", "Ke", "Ur", "Ne", "Pl"};

std::shared_ptr<const nv::TathKalaCalculationResult> chart(int variant) {
    nv::TathKalaCalculationResult result;
    const double ascendant = 95.5 + variant % 7;
    QList<nv::HouseCuspDto> cusps;
    QList<nv::TathKalaGridRowDto> rows;
    QList<nv::PlanetPositionDto> planets;
    nv::TathKalaGridRowDto lagna;
    lagna.planet = lagna.planetCode = QStringLiteral("La");
    lagna.house = QStringLiteral("1");
    rows << lagna;
    for (int i = 0; i < 12; ++i) {
        nv::HouseCuspDto cusp;
        cusp.houseNumber = i + 1;
        cusp.startLongitude = ascendant + i * 30 - 15;
        cusp.midLongitude = ascendant + i * 30;
        cusp.endLongitude = ascendant + i * 30 + 15;
        cusp.starLord = cusp.subLord = cusp.subSubLord = QString::fromLatin1(codes[i]);
        cusps << cusp;
        const double longitude = ascendant + i * 29.3 + variant;
        nv::PlanetPositionDto body;
        body.name = QString::fromLatin1(codes[i]);
        body.longitude = longitude;
        planets << body;
        nv::TathKalaGridRowDto row;
        row.planet = row.planetCode = body.name;
        row.house = QString::number((i * 5) % 12 + 1);
        row.sign = QStringLiteral("Leo");
        row.longitude = nv::ui::HouseChartViewModel::formatLon(longitude);
        rows << row;
    }
    result.houseCusps = cusps;
    result.gridRows = rows;
    nv::ChartDto dto;
    dto.planets = planets;
    result.tathKalaChart = dto;
    return std::make_shared<const nv::TathKalaCalculationResult>(std::move(result));
}

} // namespace

static void BM_HouseTabNewChart(benchmark::State& state) {
    nv::ui::HouseChartViewModel vm;
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    auto* house = new nv::ui::HouseChartWidget;
    auto* cusps = new nv::ui::HouseCuspsGridWidget;
    house->setViewModel(&vm);
    cusps->setViewModel(&vm);
    row->addWidget(house, 3);
    row->addWidget(cusps, 2);
    page.resize(1100, 650);
    page.show();
    QApplication::processEvents();
    const std::shared_ptr<const nv::TathKalaCalculationResult> charts[] = {chart(0), chart(1)};
    int variant = 0;
    for (auto _ : state) {
        nv::Messenger::instance().send(nv::ChartCalculatedMessage{nullptr, nullptr, charts[++variant % 2]});
        page.repaint(); // the chart's rings and bodies drawn anew, and the table's cells
        QApplication::processEvents();
    }
}
BENCHMARK(BM_HouseTabNewChart)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    nv::AppFonts::registerBundled();
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
