// Usage: see usage() below.

#include "AwaitInTest.h"
#include "ChartControlShots.h"
#include "ColomboServer.h"
#include "Controls/Horoscope/ChartImageGenerator.h"
#include "Controls/Horoscope/NatalChartControl.h"
#include "SampleChart.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <memory>

namespace {

// Printed to stdout for --help and to stderr for wrong arguments.
const char* usage() {
    return "usage: nerivale-chart-shots <folder> [theme id]\n"
           "           the hand-written sample chart: chart-<style>-<lang>-<w>x<h>.png and\n"
           "           chart-picture-<style>-600x600.png\n"
           "       nerivale-chart-shots --server URL <folder> [theme id]\n"
           "           the chart of 1990-05-15 10:30 (zone +5:30) at Colombo, 6.9271 N 79.8612 E, with\n"
           "           default settings, asked of the calculation server at URL through the program's own\n"
           "           gateway: rasi-colombo-<style>-<lang>-<w>x<h>.png, and its KP, house and\n"
           "           ashtakavarga charts in the light and dark themes: kp-colombo-<lang>-<theme>-<size>.png,\n"
           "           house-colombo-... and ashtakavarga-colombo-.... NV_API_KEY, when set, is sent\n"
           "           as the Bearer key.\n"
           "       tools/chart-shots/colombo-shots.sh starts the stand-in server, runs the second form\n"
           "       and stops the server.\n";
}

// What saveControlShots needs to draw one chart. sampleShots fills it by hand and mapRasi from a
// server result, so both routes share the same drawing code.
struct ChartShot {
    QList<nv::NatalChartHouse> houses;
    std::optional<QList<nv::ParivartanaPair>> exchanges;
    // One-based sign number, 1 to 12. It must agree with ascendantName, which is set separately: 4
    // goes with Cancer.
    int firstSignNumber = 1;
    QString ascendantName;
    QString ascendantSputa;
    // The sample highlights house 1; mapRasi leaves this unset.
    std::optional<QList<int>> highlightedHouseNumbers;
};

// The list is static because a reference to it is returned. The names become part of the file
// names, so changing one renames its pictures.
const QList<std::pair<nv::NatalChartStyle, QString>>& styles() {
    static const QList<std::pair<nv::NatalChartStyle, QString>> list = {
        {nv::NatalChartStyle::SunIrregular, QStringLiteral("sun-irregular")},
        {nv::NatalChartStyle::SunRegular, QStringLiteral("sun-regular")},
        {nv::NatalChartStyle::Guru, QStringLiteral("guru")},
        {nv::NatalChartStyle::Bringu, QStringLiteral("bringu")}};
    return list;
}

bool save(const QImage& image, const QString& file) {
    if (image.save(file))
        return true;
    QTextStream(stderr) << "cannot write " << file << "\n";
    return false;
}

// Every style at both sizes, as the chart control draws it in the current language.
bool saveControlShots(const QDir& folder, const QString& prefix, const QString& language,
                      const ChartShot& chart) {
    // Four styles at two sizes make eight files for each language. The first failed write ends the
    // run, leaving the files already written in place.
    for (const auto& [style, name] : styles()) {
        for (const QSize size : {QSize(500, 500), QSize(500, 300)}) {
            // A new control for each picture, so nothing set for one style or size carries over to
            // the next.
            nv::ui::NatalChartControl control;
            control.setAutoFillBackground(true);
            control.setChartStyle(style);
            control.setFontFamily(nv::AppFonts::uiFamily);
            control.setHouses(chart.houses);
            control.setExchanges(chart.exchanges);
            control.setFirstSignNumber(chart.firstSignNumber);
            control.setHighlightedHouseNumbers(chart.highlightedHouseNumbers);
            // The title is looked up at this moment, so the caller must have applied the language
            // first.
            control.setTitle(
                nv::LocalizationService::getString(QStringLiteral("NvString.Option.Divisional.Rashi")));
            control.setAscendantName(chart.ascendantName);
            control.setAscendantSputa(chart.ascendantSputa);
            control.resize(size);
            // For example chart-guru-si-500x300.png: the language code si-LK is cut to its first
            // two letters.
            const QString file = folder.filePath(QStringLiteral("%1-%2-%3-%4x%5.png")
                                                     .arg(prefix, name, language.left(2))
                                                     .arg(size.width())
                                                     .arg(size.height()));
            if (!save(control.grab().toImage(), file))
                return false;
        }
    }
    return true;
}

const QStringList& languages() {
    static const QStringList list = {QStringLiteral("en"), QStringLiteral("si-LK")};
    return list;
}

// Writes the sample chart in both languages through the control, then once in each style through
// the print renderer. Returns the process exit code, 1 at the first file that cannot be written.
int sampleShots(const QDir& folder) {
    ChartShot chart;
    chart.houses = nv::test::sampleChartHouses();
    chart.exchanges = nv::test::sampleChartExchanges();
    // Must stay the same number as the one given to getSignName below, or the name and the sign
    // order would disagree.
    chart.firstSignNumber = 4;
    chart.ascendantSputa = QStringLiteral("12°34'");
    chart.highlightedHouseNumbers = QList<int>{1};
    for (const QString& language : languages()) {
        nv::LocalizationService::apply(language);
        // Fetched anew after each language change, since the name is text in the current language;
        // the rest of the chart is shared by both.
        chart.ascendantName = nv::LocalizationService::getSignName(4);
        if (!saveControlShots(folder, QStringLiteral("chart"), language, chart))
            return 1;
    }
    // The print renderer's picture of the same chart, as the print pages play it.
    nv::LocalizationService::apply(QStringLiteral("en"));
    const nv::ui::ChartImageGenerator generator;
    for (const auto& [style, name] : styles()) {
        nv::ChartRenderingModel model;
        model.chartStyle = static_cast<int>(style);
        model.houses = chart.houses;
        model.exchanges = chart.exchanges;
        model.firstSignNumber = chart.firstSignNumber;
        model.highlightedHouseNumbers = chart.highlightedHouseNumbers;
        // These texts are fixed in English, to match the language applied just above the loop.
        model.title = QStringLiteral("Rashi");
        model.ascendantName = QStringLiteral("Cancer");
        model.ascendantSputa = chart.ascendantSputa;
        model.backgroundColor = QStringLiteral("#FFFFFF");
        model.shapeText = true;
        QImage image(600, 600, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared before anything is painted on it.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved, so painting is finished
            // by then.
            QPainter painter(&image);
            // The picture is generated for the same 600 as the image's side, so it is played at
            // the origin without scaling.
            painter.drawPicture(0, 0, generator.generatePicture(model, 600));
        }
        if (!save(image, folder.filePath(QStringLiteral("chart-picture-%1-600x600.png").arg(name))))
            return 1;
    }
    return 0;
}

// What the chart widget shows for a calculated rasi chart: houses by sign under the default display
// settings, the chart's sign exchanges, and the ascendant's sign first.
ChartShot mapRasi(const nv::TathKalaCalculationResult& result, const nv::HoroscopeSettings& settings) {
    // Caught in main, which prints the message and returns 1.
    if (!result.tathKalaChart)
        throw std::runtime_error("the server's answer holds no chart");
    // A shared copy for the mapper; the caller's result is left as it is and goes on to
    // saveChartControlShots.
    const auto chart = std::make_shared<const nv::ChartDto>(*result.tathKalaChart);
    ChartShot shot;
    shot.houses = nv::ChartMapper::mapToHouses(chart, std::nullopt, &settings.displayCharts);
    // Without a parivartana table this stays empty, and the shot then carries an empty list rather
    // than an unset one.
    QList<nv::ParivartanaPair> exchanges;
    if (result.rashiTables && result.rashiTables->parivartana)
        exchanges = *result.rashiTables->parivartana;
    shot.exchanges = exchanges;
    const double longitude = nv::ChartMapper::normalize360(chart->ascendantLongitude);
    // Each sign spans 30 degrees: a longitude of 95.5 divided by 30 is 3.18, cut to 3, so the sign
    // is 4. Normalizing first keeps a negative longitude from giving a number below 1.
    const int sign = static_cast<int>(longitude / 30) + 1;
    shot.firstSignNumber = sign;
    shot.ascendantName = nv::ChartMapper::getDefaultSignName(sign);
    shot.ascendantSputa = nv::CalculationBoundary::formatDegree(longitude);
    return shot;
}

// Asks for the same birth and settings once for each language and draws each answer twice over:
// the rasi chart in all styles, then the KP, house and ashtakavarga charts. Stops at the first
// file that cannot be written; a missing part of the answer leaves by exception.
int serverShots(const QDir& folder, const QString& url) {
    const auto service = nv::test::remoteCalcService(url);
    const auto settings = std::make_shared<const nv::HoroscopeSettings>();

    for (const QString& language : languages()) {
        // The language travels with the request, so each one is asked for in its own.
        nv::LocalizationService::apply(language);
        // A tool may wait in a nested event loop; the program never does.
        const auto result =
            nv::test::awaitTask(service->calculateChartAsync(nv::test::colomboBirth(), settings, {}));
        if (!saveControlShots(folder, QStringLiteral("rasi-colombo"), language, mapRasi(*result, *settings)))
            return 1;
        if (!saveChartControlShots(folder, language, *result))
            return 1;
    }
    return 0;
}

} // namespace

// Returns 0 when all pictures are written, 1 when a write fails or an exception is caught, and 2
// for wrong arguments or a missing folder.
int main(int argc, char* argv[]) {
    // Pictures only: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before this line.
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << usage();
        return 0;
    }
    QString server;
    // Recognized only as the first argument. Once it and the URL are cut off, both forms look
    // alike: "--server URL out nv-dark" leaves "out nv-dark".
    if (!args.isEmpty() && args.first() == QStringLiteral("--server")) {
        if (args.size() < 2) {
            QTextStream(stderr) << usage();
            return 2;
        }
        server = args[1];
        args = args.mid(2);
    }
    if (args.isEmpty() || args.size() > 2) {
        QTextStream(stderr) << usage();
        return 2;
    }
    const QDir folder(args[0]);
    // The folder is not created here, and it is checked before any drawing or request to the
    // server.
    if (!folder.exists()) {
        QTextStream(stderr) << "no such folder: " << args[0] << "\n";
        return 2;
    }
    // Fonts and theme apply to the whole process, so they are set up before the first control is
    // built; the controls ask for the bundled family by name.
    nv::AppFonts::registerBundled();
    // The KP, house and ashtakavarga pictures switch to their own two themes and come back to this
    // one.
    nv::ui::UiThemeManager::apply(&app, args.size() > 1 ? args[1] : QStringLiteral("nv-light"));
    try {
        return server.isEmpty() ? sampleShots(folder) : serverShots(folder, server);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "nerivale-chart-shots: " << e.what() << "\n";
        return 1;
    }
}
