// nerivale-report-screens FOLDER LANGUAGE
//     writes report-<language>.pdf, the HTML report of the chart of the moment exported as PDF, and
//     report-preview-<theme>-<language>.png, its preview window in the Night and Day themes; the chart
//     is asked of the server in NV_API_URL (key in NV_API_KEY) in LANGUAGE ("en" or "si-LK").
#include "App/App.h"
#include "PictureSession.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Report/Ui/ReportGenerationService.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "Views/MainWindow.h"
#include "Views/Report/HoroscopeReportBuilder.h"
#include "Views/Report/ReportPreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

namespace {

// Keeps handling events for at least `ms` milliseconds, for work that gives no signal to wait for.
// Sleeping instead would hold up the very painting and loading it waits for.
void settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// The steps build on each other: session, server, language, window, chart, settings, then the
// report from that chart. Without a chart or saved settings the run stops at once, while a failed
// PDF or preview is noted in `ok` and the rest is still tried.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: nerivale-report-screens FOLDER LANGUAGE (with NV_API_URL and NV_API_KEY set)\n");
        return 2;
    }
    // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only when set
    // before the application object, which the session creates on the next line.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // `false` leaves the platform as the environment has it instead of switching to the offscreen
    // screen.
    nv::tools::PictureSession session(argc, argv, false);
    QApplication& app = session.app();
    nv::ui::App& shell = session.shell();
    // Server and language are in place before the main window exists, so the chart it asks for
    // goes to this server in this language.
    nv::tools::PictureSession::useServerFromEnvironment();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString language = QString::fromLatin1(argv[2]);
    nv::LocalizationService::apply(language);
    nv::ui::MainWindow* window = shell.newMainWindow();
    window->show();
    auto* horoscope = window->findChild<nv::ui::MainHoroscopeViewModel*>();
    // Waits for the natal result and for the dasa rows, since the report is built from the view
    // model and not from the raw result alone. After 30 seconds the wait gives up.
    if (!nv::tools::PictureSession::waitFor(
            [&] { return nv::CalculationBoundary::natalResult() && !horoscope->dasaRows().isEmpty(); })) {
        std::fprintf(stderr, "no chart from the server\n");
        return 1;
    }

    // Header and footer lines as a user would set them, in the session's throw-away settings.
    nv::HoroscopeSettings settings = nv::HoroscopeSettingsStore().load();
    settings.profileText.headerLine1 = QStringLiteral("Nerivale Cloud");
    settings.profileText.headerLine2 = QStringLiteral("Horoscope Report");
    settings.profileText.footerText = QStringLiteral("Nerivale Cloud");
    // `save` hands back something that tests true on failure, so this branch is the error case.
    if (nv::HoroscopeSettingsStore().save(settings))
        return 1;
    const nv::HoroscopeReportViewModel model = nv::ui::HoroscopeReportBuilder::build(horoscope);
    const QString html = nv::ui::ReportGenerationService::generateHtml(model);
    bool ok = true;

    const QString pdf = folder.filePath(QStringLiteral("report-%1.pdf").arg(language));
    nv::ui::ReportGenerationService service;
    bool done = false;
    std::optional<QString> error;
    // The callback writes to `error` and `done` by reference. It fills `error` first, so once the
    // wait below sees `done` the outcome is complete.
    auto task = service.exportToPdfAsync(html, pdf).then([&](std::optional<QString> result) {
        error = std::move(result);
        done = true;
    });
    // Two failures meet here: an export that reported an error, whose text is printed, and one
    // that did not finish in time, which leaves `error` empty and prints "time out".
    if (!nv::tools::PictureSession::waitFor([&] { return done; }) || error) {
        std::fprintf(stderr, "PDF export failed: %s\n",
                     qPrintable(error.value_or(QStringLiteral("time out"))));
        ok = false;
    } else {
        std::printf("%s\n", qPrintable(pdf));
    }

    for (const char* theme : {"nv-dark", "nv-light"}) {
        // The theme is applied before the preview is constructed, so the window is built in the
        // look its picture is named after.
        nv::ui::UiThemeManager::apply(&app, QString::fromLatin1(theme), 1.0);
        nv::ui::ReportPreviewWindow preview;
        preview.setReportModel(model);
        preview.setHtml(html);
        bool loaded = false;
        auto* view = preview.findChild<QWebEngineView*>(QStringLiteral("ReportWebView"));
        // Connected before `loadHtml`, so the signal cannot be missed however quickly the page
        // loads.
        QObject::connect(view, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
        preview.loadHtml();
        preview.show();
        if (!nv::tools::PictureSession::waitFor([&] { return loaded; })) {
            std::fprintf(stderr, "the preview did not load\n");
            ok = false;
            // Gives up on this theme's picture only; the other theme still gets its turn, and the
            // exit code becomes 1.
            continue;
        }
        settle(1500); // fonts and the first frame of the web view
        const QString path =
            folder.filePath(QStringLiteral("report-preview-%1-%2.png").arg(QLatin1String(theme), language));
        if (preview.grab().save(path))
            std::printf("%s\n", qPrintable(path));
        else
            ok = false;
    }
    window->close();
    // Zero needs the PDF and both preview pictures.
    return ok ? 0 : 1;
}
