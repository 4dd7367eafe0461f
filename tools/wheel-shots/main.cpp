// Usage: see usage() below.

#include "AwaitInTest.h"
#include "ColomboBirth.h"
#include "Controls/Horoscope/GraphControl.h"
#include "Controls/Horoscope/MagicWheelControl.h"
#include "Controls/Horoscope/SudarshanaChakraControl.h"
#include "Core/Calendar/Calendar.h"
#include "Models/Transit/MagicWheelBodies.h"
#include "Models/Transit/MagicWheelRequest.h"
#include "Models/Transit/MagicWheelResult.h"
#include "Models/Transit/TransitGraphRequest.h"
#include "Models/Transit/TransitGraphResult.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Graphs/GraphSeriesList.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <memory>

namespace {

// Asks a calculation server for three results and draws each with its chart control into PNG
// files. main checks the arguments, loads the fonts and builds one service, which the three
// drawing functions use in turn. Each function waits for its reply once, then for each theme
// applies that theme, builds a new control, fills it from the reply and hands it to save. Failures
// travel as exceptions to main, so the first one ends the run and leaves the pictures already
// written in place.
const char* usage() {
    return "usage: nerivale-wheel-shots <folder>\n"
           "    Asks the calculation server at NV_API_URL, through the program's own gateway, for\n"
           "    - the magic wheel of the Sun to Saturn over the first half of 2026,\n"
           "    - the transit graph of the Sun, Moon, Mars, Mercury and Venus over its first quarter,\n"
           "    - the chart of 1990-05-15 10:30 (zone +5:30) at Colombo,\n"
           "    and draws them with their controls in the Day and Night themes:\n"
           "    magic-wheel-<theme>-600x600.png, transit-graph-<theme>-900x420.png and\n"
           "    sudarshana-colombo-<lang>-<theme>-500x500.png. NV_API_KEY, when set, is the Bearer key.\n"
           "    tools/wheel-shots/wheel-shots.sh runs it against the stand-in server.\n";
}

// These ids serve both to apply a theme and, through themeName, to name the files. A new id needs
// a three-character prefix like "nv-".
const QStringList& themes() {
    static const QStringList list = {QStringLiteral("nv-light"), QStringLiteral("nv-dark")};
    return list;
}

// Drops the first three characters, so "nv-dark" gives "dark".
QString themeName(const QString& id) {
    return id.mid(3);
}

// The position of the code in codes() selects the colour at the same position in trackColors(), so
// the two lists must keep the same order and trackColors() must not be the shorter. A code that is
// not listed gets mid grey.
QBrush trackBrush(const QString& code) {
    const qsizetype index = nv::MagicWheelBodies::codes().indexOf(code);
    return index < 0 ? QBrush(QColor(0x80, 0x80, 0x80))
                     : QBrush(QColor(nv::MagicWheelBodies::trackColors().at(index)));
}

// The control is grabbed without being shown, so the caller must have given it its final size. The
// image format follows from the file's suffix, and a failed write becomes an exception that ends
// the run.
void save(QWidget& control, const QString& file) {
    control.setAutoFillBackground(true);
    if (!control.grab().toImage().save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

// A stem of "magic-wheel-light" at 600 by 600 gives "magic-wheel-light-600x600.png". The arguments
// are filled in one after another, so a stem must not itself contain a marker such as %2.
QString named(const QDir& folder, const QString& stem, QSize size) {
    return folder.filePath(QStringLiteral("%1-%2x%3.png").arg(stem).arg(size.width()).arg(size.height()));
}

// Set during static initialisation, before main creates the QApplication, so the expression must
// not depend on one.
const double startOf2026 = nv::Calendar::julianDate(2026, 1, 1, 0.0);

void magicWheelShots(nv::ICalcService& service, const QDir& folder) {
    nv::MagicWheelRequest request;
    request.startJdUt = startOf2026;
    // January to June 2026 have 31+28+31+30+31+30 = 181 days, so the range ends as 1 July begins.
    request.endJdUt = startOf2026 + 181;
    // Four steps a day over 181 days make 724 steps.
    request.stepDays = 0.25;
    request.bodyIndexes = QList<int>{0, 1, 2, 3, 4, 5, 6};
    // Half of the 181 days. It has to agree with setTimeProgress(0.5) below, or the wheel's
    // progress and pointer would belong to different moments.
    request.currentJdUt = startOf2026 + 90.5;
    request.settings = std::make_shared<const nv::HoroscopeSettings>();
    const nv::MagicWheelResult result = nv::test::awaitTask(
        service.postAsync<nv::MagicWheelResult>(QStringLiteral("/api/v1/magic-wheel"), request, {}));

    // The list and each of its entries may be absent. An absent list counts as empty and absent
    // entries are dropped, so the wheel is drawn with whatever tracks remain.
    QList<nv::MagicWheelTrack> tracks;
    for (const auto& track : result.tracks.value_or(QList<std::optional<nv::MagicWheelTrack>>()))
        if (track)
            tracks.append(*track);
    // One brush for each entry of codes(), in that order, however many tracks came back.
    QList<QBrush> brushes;
    for (const QString& code : nv::MagicWheelBodies::codes())
        brushes.append(trackBrush(code));
    const QList<nv::Real> now = result.currentLongitudes.value_or(QList<nv::Real>());

    for (const QString& theme : themes()) {
        // Applied before the wheel is built and the highlight brush is read, so that neither is
        // made under the previous theme.
        nv::ui::UiThemeManager::apply(qApp, theme);
        nv::ui::MagicWheelControl wheel;
        wheel.setTracks(tracks);
        wheel.setTrackBrushes(brushes);
        wheel.setAccentBrush(nv::ui::UiThemeManager::defaultChartHighlightBrush());
        wheel.setTimeProgress(0.5);
        // The pointer stands at the first longitude of the reply, or at 0 when the reply has none.
        wheel.setPointerDegree(now.isEmpty() ? 0.0 : now.first().value());
        wheel.setShowTrines(true);
        wheel.setShowSquares(true);
        wheel.resize(600, 600);
        save(wheel, named(folder, QStringLiteral("magic-wheel-") + themeName(theme), wheel.size()));
    }
}

void transitGraphShots(nv::ICalcService& service, const QDir& folder) {
    nv::TransitGraphRequest request;
    request.startJdUt = startOf2026;
    // 31+28+31 = 90 days, so the range ends as 1 April begins.
    request.endJdUt = startOf2026 + 90;
    request.timeZoneHours = 5.5;
    QList<std::optional<nv::TransitGraphBody>> bodies;
    // The ids do not follow the order of this list: Mars is 4 but stands before Mercury, 2. Move a
    // code and its id together.
    const QList<std::pair<const char*, int>> chosen = {{"Su", 0}, {"Mo", 1}, {"Ma", 4}, {"Me", 2}, {"Ve", 3}};
    for (const auto& [code, id] : chosen)
        bodies.append(nv::TransitGraphBody{QString::fromLatin1(code), id,
                                           nv::LocalizationService::getBodyName(QString::fromLatin1(code))});
    request.bodies = bodies;
    request.settings = std::make_shared<const nv::HoroscopeSettings>();
    const nv::TransitGraphResult result = nv::test::awaitTask(
        service.postAsync<nv::TransitGraphResult>(QStringLiteral("/api/v1/transit-graph"), request, {}));

    // As the graphs view model turns the answer into its records: samples as they come, coloured by code.
    nv::ui::GraphSeriesList list;
    for (const auto& series : result.series.value_or(QList<std::optional<nv::TransitGraphSeries>>())) {
        if (!series)
            continue;
        nv::GraphSeries graph;
        graph.name = series->displayName.value_or(QString());
        for (const auto& sample : series->points.value_or(QList<std::optional<nv::TransitGraphSample>>()))
            if (sample)
                graph.points.append({sample->julianDate, sample->longitude});
        graph.color = trackBrush(series->code.value_or(QString()));
        list.append(graph);
    }

    for (const QString& theme : themes()) {
        nv::ui::UiThemeManager::apply(qApp, theme);
        nv::ui::GraphControl graph;
        // The control receives a pointer, so the list is declared outside the loop and outlives
        // the graph of each theme.
        graph.setSeries(&list);
        graph.resize(900, 420);
        save(graph, named(folder, QStringLiteral("transit-graph-") + themeName(theme), graph.size()));
    }
}

void chakraShots(nv::ICalcService& service, const QDir& folder) {
    // Calculated once, ahead of the loops, so all four pictures show the same chart and differ
    // only in language and theme.
    const auto result = nv::test::awaitTask(service.calculateChartAsync(
        nv::test::colomboBirth(), std::make_shared<const nv::HoroscopeSettings>(), {}));
    // The chart is dereferenced below, so a reply without one has to stop here.
    if (!result->tathKalaChart)
        throw std::runtime_error("the server's answer holds no chart");

    for (const QString& language : {QStringLiteral("en"), QStringLiteral("si-LK")}) {
        nv::LocalizationService::apply(language);
        for (const QString& theme : themes()) {
            nv::ui::UiThemeManager::apply(qApp, theme);
            const nv::ChartColorDefaults colours = nv::ui::UiThemeManager::getChartDefaults(theme);
            nv::ui::SudarshanaChakraControl chakra;
            chakra.setChartData(*result->tathKalaChart);
            // Ink and lines follow the theme as on the charts tab. The chakra's own ring fills are dark, so
            // a light theme takes the light fills the printed chakra uses.
            chakra.setForeground(QBrush(QColor(colours.textColor)));
            chakra.setLineBrush(QBrush(QColor(colours.subPlanetColor)));
            if (theme == QLatin1String("nv-light")) {
                chakra.setOuterRingBrush(QBrush(QColor("#EEF2FF")));
                chakra.setLagnaRingBrush(QBrush(QColor("#ECFDF5")));
                chakra.setMoonRingBrush(QBrush(QColor("#EFF6FF")));
                chakra.setSunRingBrush(QBrush(QColor("#FFF7ED")));
                chakra.setCenterFillBrush(QBrush(QColor("#FFFFFF")));
            }
            chakra.resize(500, 500);
            save(chakra,
                 named(folder,
                       QStringLiteral("sudarshana-colombo-%1-%2").arg(language.left(2), themeName(theme)),
                       chakra.size()));
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // Pictures only: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    // Tested before the address and the folder, so help works with neither given.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << usage();
        return 0;
    }
    const QString url = qEnvironmentVariable("NV_API_URL");
    // Wrong arguments or a missing address return 2, while a failure during the requests or the
    // drawing returns 1.
    if (args.size() != 1 || url.isEmpty()) {
        QTextStream(stderr) << usage();
        return 2;
    }
    const QDir folder(args[0]);
    // The folder is not created here; it must already exist.
    if (!folder.exists()) {
        QTextStream(stderr) << "no such folder: " << args[0] << "\n";
        return 2;
    }
    // Registering fonts needs the QApplication, and the family must be registered before it is
    // made the default.
    nv::AppFonts::registerBundled();
    QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));

    std::shared_ptr<nv::HttpTransport> transport = std::make_shared<nv::QtHttpTransport>();
    const QString key = qEnvironmentVariable("NV_API_KEY");
    // A key made only of spaces counts as unset, and requests then go through the plain transport.
    if (!key.trimmed().isEmpty())
        transport = std::make_shared<nv::ApiKeyTransport>(key, transport);
    nv::RemoteCalcService service(std::make_shared<nv::HttpClient>(QUrl(url), transport));
    try {
        magicWheelShots(service, folder);
        // Runs before chakraShots, which leaves the language at si-LK; the body names sent with
        // this request are looked up in the current language.
        transitGraphShots(service, folder);
        chakraShots(service, folder);
        return 0;
    } catch (const std::exception& e) {
        QTextStream(stderr) << "nerivale-wheel-shots: " << e.what() << "\n";
        return 1;
    }
}
