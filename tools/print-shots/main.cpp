// Usage: see usage() below.

#include "AwaitInTest.h"
#include "ColomboServer.h"
#include "Controls/Horoscope/ChartRenderer.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/ChartMapper.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "Services/Printing/HoroscopePrintDocument.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

const char* usage() {
    return "usage: nerivale-print-shots --server URL <folder>\n"
           "           the horoscope pages of 1990-05-15 10:30 (zone +5:30) at Colombo, 6.9271 N 79.8612 E,\n"
           "           with default settings, asked of the calculation server at URL through the program's\n"
           "           own gateway and filled in by hand: print-colombo-en.pdf and print-colombo-si.pdf.\n"
           "           NV_API_KEY, when set, is sent as the Bearer key.\n"
           "       tools/print-shots/colombo-print.sh starts the stand-in server, runs it, stops the server\n"
           "       and turns the pages into PNG files.\n";
}

// Looks the key up in the language in force at the call, so it must run after
// LocalizationService::apply.
QString text(const char* key) {
    return nv::LocalizationService::getString(QString::fromLatin1(key));
}

// A chart callback that draws the houses with the print renderer, at three times the slot's size so the
// PDF keeps it sharp.
nv::RenderChartBitmapFunc chartOf(QList<nv::NatalChartHouse> houses, int firstSign, const QString& title) {
    // The callback owns its houses and title, because it is called later, on the worker, when the
    // arguments of chartOf are gone. It builds a new model and image for each call.
    return [houses = std::move(houses), firstSign, title](int width, int height) -> std::optional<QImage> {
        nv::ChartRenderingModel model;
        model.houses = houses;
        model.chartTypeName = title;
        model.firstSignNumber = firstSign;
        model.backgroundColor = QStringLiteral("#FFFFFF");
        // A slot of 200 by 150 gives an image of 600 by 450, and the chart is drawn to fill all of
        // it.
        QImage image(width * 3, height * 3, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        nv::ui::ChartRenderer().render(painter, model, QRectF(0, 0, image.width(), image.height()));
        return image;
    };
}

// Makes one PDF per language: asks for the chart, fills in the print input, asks for the dasa
// periods and the navamsa, then draws. Failures leave as exceptions, which main turns into exit
// code 1; otherwise the result is 0.
int printColombo(const QDir& folder, const QString& url) {
    const auto service = nv::test::remoteCalcService(url);
    nv::CalcServices::setCurrent(service);
    // One default settings object serves both languages, and it goes to the calculation as well as
    // to the house mapping, so both work from the same choices.
    const auto settings = std::make_shared<const nv::HoroscopeSettings>();

    for (const QString& language : {QStringLiteral("en"), QStringLiteral("si-LK")}) {
        // The language travels with the request, so each one is asked for in its own.
        nv::LocalizationService::apply(language);
        const nv::TathKalaCalculationRequest birth = nv::test::colomboBirth();
        // A tool may wait in a nested event loop; the program never does.
        const auto result = nv::test::awaitTask(service->calculateChartAsync(birth, settings, {}));
        // Checked before the chart is dereferenced below. The throw ends the whole run, so a
        // failure in the first language also leaves out the second.
        if (!result->tathKalaChart)
            throw std::runtime_error("the server's answer holds no chart");
        // A shared copy of the chart. The same pointer goes to the house mapping and to
        // VargaStore, so both work on one object.
        const auto chart = std::make_shared<const nv::ChartDto>(*result->tathKalaChart);

        nv::PrintDocumentInput input;
        input.subTitle = text("NvString.Module.Horoscope");
        const bool sinhala = language != QLatin1String("en");
        input.name = sinhala ? QStringLiteral("කමල් පෙරේරා") : QStringLiteral("Kamal Perera");
        // The printed date, time and place are written out here and not taken from the request, so
        // a change of the birth data must be made in both places.
        input.birthDate = nv::LocalizedDateFormatter::formatDate(QDate(1990, 5, 15));
        input.birthTime = QStringLiteral("10:30:00");
        input.place = sinhala ? QStringLiteral("කොළඹ") : QStringLiteral("Colombo");

        // Brought into one turn first, so that the sign below stays within 1 to 12.
        const double ascendant = nv::ChartMapper::normalize360(chart->ascendantLongitude);
        // Each sign covers 30 degrees: 125.4 / 30 is 4.18, cut to 4, which gives sign 5.
        const int ascendantSign = static_cast<int>(ascendant / 30) + 1;
        QList<nv::PrintDetailRow> birthRows = {
            {text("NvString.Field.Name"), input.name},
            {text("NvString.Print.Field.BirthDate"), input.birthDate},
            {text("NvString.Print.Field.BirthTime"), input.birthTime},
            {text("NvString.Field.Place"), input.place},
            {text("NvString.Main.Field.Ascendant"), nv::LocalizationService::getSignName(ascendantSign) +
                                                        QStringLiteral(" ") +
                                                        nv::CalculationBoundary::formatDegree(ascendant)}};
        input.birthRows = birthRows;
        // Without a panchanga in the answer the rows keep their default value.
        if (const auto& p = result->panchanga)
            input.panchangaRows =
                QList<nv::PrintDetailRow>{{text("NvString.Main.Field.Tithi"), p->thithi},
                                          {text("NvString.Main.Field.Nakshatra"), p->nakshatra},
                                          {text("NvString.Main.Field.Yoga"), p->yoga},
                                          {text("NvString.Main.Field.Karana"), p->karana},
                                          {text("NvString.Main.Field.Sunrise"), p->sunrise},
                                          {text("NvString.Main.Field.Sunset"), p->sunset}};
        input.planetRows = result->gridRows;
        input.showBalaColumns = true;

        // The dasa periods need a second request, because their seed longitude comes from the
        // chart just received.
        nv::DasaRequest dasa;
        dasa.birth = birth.targetDateTime;
        dasa.yearDays = 365.25;
        // An absent planet list counts as empty. If no body is named "Mo", seedLongitude keeps its
        // default.
        for (const nv::PlanetPositionDto& body : chart->planets.value_or(QList<nv::PlanetPositionDto>()))
            if (body.name == QLatin1String("Mo"))
                dasa.seedLongitude = body.longitude;
        input.dasaPeriods = nv::test::awaitTask(service->calculateDasaAsync(dasa, {}));
        input.dasaModeName = text("NvString.Main.Dasa.Vimsottari");

        // No division option is given here, so the houses come from the chart itself, and the
        // first sign is the ascendant's.
        const nv::RenderChartBitmapFunc rasi =
            chartOf(nv::ChartMapper::mapToHouses(chart, std::nullopt, &settings->displayCharts),
                    ascendantSign, text("NvString.Option.Divisional.Rashi"));
        const nv::NatalChartDivisionOption navamsaOption(QStringLiteral("Navamsa"), 9);
        // Awaited before mapToHouses is called with the same option, so that the division is there
        // when the houses are mapped.
        nv::test::awaitTask(nv::VargaStore::ensureAsync(chart, navamsaOption));
        const nv::RenderChartBitmapFunc navamsa =
            chartOf(nv::ChartMapper::mapToHouses(chart, navamsaOption, &settings->displayCharts), 1,
                    text("NvString.Option.Divisional.Navamsa"));

        // The pages are drawn on a worker, as the program draws them.
        const QString file = folder.filePath(QStringLiteral("print-colombo-%1.pdf").arg(language.left(2)));
        // The lambda captures by reference, which holds only because waitForFinished blocks until
        // the worker is done, before input and the chart callbacks go out of scope.
        QtConcurrent::run([&] {
            nv::HoroscopePrintDocument::exportToPdf(file, input, rasi, navamsa);
        }).waitForFinished();
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Qt picks its platform when QApplication is built, so this must come first. A platform
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Read through Qt and not from argv, so options that QApplication takes for itself, such as
    // -platform, are already gone and do not upset the count.
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 3 || args[0] != QLatin1String("--server")) {
        // Help that was asked for goes to standard output with exit code 0, wrong usage to
        // standard error with 2.
        QTextStream(args.contains(QStringLiteral("--help")) ? stdout : stderr) << usage();
        return args.contains(QStringLiteral("--help")) ? 0 : 2;
    }
    const QDir folder(args[2]);
    // The folder is not created here; a missing one ends the run before the server is asked for
    // anything.
    if (!folder.exists()) {
        QTextStream(stderr) << "no such folder: " << args[2] << "\n";
        return 2;
    }
    // Comes after QApplication, which Qt's font database needs, and before the first page or chart
    // is drawn.
    nv::AppFonts::registerBundled();
    try {
        return printColombo(folder, args[1]);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "nerivale-print-shots: " << e.what() << "\n";
        return 1;
    }
}
