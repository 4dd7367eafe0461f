// nerivale-info-window-screens FOLDER LANGUAGE
//     writes analysis-, chart-info-, shadvarga-, zoomed-grid- and vahana-<theme>-<language>.png: the
//     windows the main tab's commands (the vahana window: its sub grid's) open on the chart of the moment, asked of the server in NV_API_URL (key in
//     NV_API_KEY), drawn offscreen for the Night and Day themes in LANGUAGE ("en" or "si-LK"). One
//     language a run: the program keeps the first chart it was given for the process.
#include "App/App.h"
#include "PictureSession.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Horoscope/SubGridInstanceViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Looks a window up by object name. Hidden ones are passed over, since a closed window can stay in
// the list until it is deleted. Returns null when there is none yet, which lets main poll it.
QWidget* openedWindow(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    }
    return nullptr;
}

} // namespace

// Opens one main window, waits for its chart, then runs five commands in each of two themes, up to
// ten pictures. Without a chart it gives up with 1; a single window that fails is skipped, the
// rest go on, and the exit code is 1 at the end.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(
            stderr,
            "usage: nerivale-info-window-screens FOLDER LANGUAGE (with NV_API_URL and NV_API_KEY set)\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv);
    QApplication& app = session.app();
    nv::ui::App& shell = session.shell();
    // Done before the main window is made, because its chart comes from this server.
    nv::tools::PictureSession::useServerFromEnvironment();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Each row pairs the name used in the file with the object name of the window to wait for. The
    // command is fetched by a function, as the view model does not exist yet when the table is
    // built.
    const struct {
        const char* name;
        const char* window;
        std::function<nv::ui::Command*(nv::ui::MainHoroscopeViewModel*)> command;
        QVariant parameter;
    } shots[] = {
        {"analysis", "AnalysisWindow", [](auto* vm) { return vm->showAnalysisCommand(); }, 1},
        {"chart-info", "ChartInfoWindow", [](auto* vm) { return vm->showInformationCommand(); }, {}},
        {"shadvarga", "ShadvargaWindow", [](auto* vm) { return vm->showShadvargaCommand(); }, {}},
        {"zoomed-grid", "ZoomedGridWindow", [](auto* vm) { return vm->showZoomedGridCommand(); }, {}},
        {"vahana", "VahanaInfoWindow",
         [](auto* vm) -> nv::ui::Command* {
             // Uses the first sub grid; without one there is no command to run.
             const auto& subGrids = vm->subGridInstances();
             return subGrids.isEmpty() ? nullptr : subGrids.begin()->second->showVahanaInfoCommand();
         },
         {}},
    };
    bool ok = true;
    {
        // The server writes its texts in the language of the request.
        const char* language = argv[2];
        nv::LocalizationService::apply(QString::fromLatin1(language));
        nv::ui::MainWindow* window = shell.newMainWindow();
        window->show();
        auto* horoscope = window->findChild<nv::ui::MainHoroscopeViewModel*>();
        // The chart arrives asynchronously, so this waits until the result is there and the
        // analysis command can run. Starting earlier could execute commands that are not yet
        // enabled.
        if (!nv::tools::PictureSession::waitFor([&] {
                return nv::CalculationBoundary::natalResult() &&
                       horoscope->showAnalysisCommand()->canExecute();
            })) {
            std::fprintf(stderr, "no chart from the server\n");
            return 1;
        }
        // Both themes use the same main window, so the chart on show is the same in both sets of
        // pictures.
        for (const char* theme : {"nv-dark", "nv-light"}) {
            nv::ui::UiThemeManager::apply(&app, QString::fromLatin1(theme), 1.0);
            for (const auto& shot : shots) {
                // With no command nothing is opened, so the wait below fails and the shot is
                // reported as not opened.
                if (nv::ui::Command* command = shot.command(horoscope))
                    command->execute(shot.parameter);
                QWidget* opened = nullptr;
                // The condition also stores the window it finds, so opened is set once the wait
                // succeeds.
                if (!nv::tools::PictureSession::waitFor(
                        [&] { return (opened = openedWindow(QLatin1String(shot.window))) != nullptr; })) {
                    std::fprintf(stderr, "%s did not open\n", shot.window);
                    ok = false;
                    continue;
                }
                // Lets pending layout and paint events run before the window is grabbed.
                QCoreApplication::processEvents();
                const QString path = folder.filePath(
                    QStringLiteral("%1-%2-%3.png")
                        .arg(QLatin1String(shot.name), QLatin1String(theme), QLatin1String(language)));
                if (opened->grab().save(path))
                    std::printf("%s\n", qPrintable(path));
                else
                    ok = false;
                opened->close();
                // No event loop runs here to carry out deferred deletions, so they are delivered
                // by hand. A window that deletes itself on closing is then gone before the next
                // theme looks for the same object name.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        // The main window is closed and any deferred deletion carried out while the session and
        // its application still exist.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return ok ? 0 : 1;
}
