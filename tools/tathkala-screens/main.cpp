// nerivale-tathkala-screens --server URL FOLDER
//     writes tathkala-settings-, date-time-editor-, tathkala-datetime- and
//     tathkala-rail-<theme>-<language>.png for the Night and Day themes in English and Sinhala: the dialogs
//     with the default settings, the widgets over a Tath Kala model on a fixed clock, asked of the
//     calculation server at URL and stepped by "+1 Day". The key comes from NV_API_KEY.
#include "PictureSession.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/DateTime/DateTimeEditorViewModel.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"
#include "Views/Horoscope/Dialogs/DateTimeEditorWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Horoscope/Regions/TathKalaDateTimeWidget.h"
#include "Views/Horoscope/Regions/TathKalaInfoRailView.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// Renders four pictures for each pairing of two themes and two languages, sixteen files when all
// goes well. main installs one calculation service for the whole run, then sets theme and language
// before building fresh dialogs and widgets, so each set is created under the settings it shows.
// The dialogs are saved straight away, while the widgets share a view model whose answers are
// awaited by pumping events, for at most this many milliseconds per wait. Failures add up to the
// exit status.
constexpr int serverWaitMs = 20000;

// Returns 10 March 2025, 10:00, marked as local time, on every call, so pictures do not depend on
// the day they are taken. The day test in widgetShots relies on this date.
nv::DateTime fixedClock() {
    return nv::DateTime(nv::DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), nv::DateTime::Kind::Local);
}

// A tool may wait in a nested event loop; the program never does.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(serverWaitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // No exec is running here, so queued events such as network replies are delivered only
        // through this call.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

bool widgetShots(const QDir& folder, const QString& suffix) {
    // Declared before the two widgets that point to it, so it is destroyed after them.
    nv::ui::TathKalaViewModel vm(&fixedClock);
    nv::ui::TathKalaDateTimeWidget widget(&vm);
    widget.setMinimumWidth(340);
    widget.resize(340, widget.sizeHint().height());
    nv::ui::TathKalaInfoRailView rail(&vm);
    rail.resize(280, 720);
    if (!waitFor([&] { return vm.lastResult() != nullptr; })) {
        std::fprintf(stderr, "no answer from the server: %s\n", qPrintable(vm.status()));
        return false;
    }
    widget.findChild<QPushButton*>(QStringLiteral("StepNextDay"))->click();
    const QString complete =
        nv::LocalizationService::getString(QStringLiteral("NvString.TathKala.Status.CalculationComplete"));
    // Both tests are needed: the status may still read complete from the first calculation, and
    // the new request's day alone does not show that its answer has come. One day after the
    // clock's 10 March gives day 11. The status is compared as displayed text, so the language
    // must not change in between.
    if (!waitFor(
            [&] { return vm.status() == complete && vm.lastRequest()->targetDateTime.date().day() == 11; })) {
        std::fprintf(stderr, "the step was not calculated: %s\n", qPrintable(vm.status()));
        return false;
    }
    return nv::tools::PictureSession::save(widget, folder, QStringLiteral("tathkala-datetime") + suffix) &&
           nv::tools::PictureSession::save(rail, folder, QStringLiteral("tathkala-rail") + suffix);
}

bool dialogShots(const QDir& folder, const QString& suffix) {
    nv::ui::TathKalaSettingsWindow location(std::nullopt, true, nullptr, &fixedClock);
    location.makeDefaultBox()->setChecked(true);
    // 29 February exists because 2024 is a leap year; fromParts yields an optional that is
    // dereferenced unchecked, so the parts must form a real date.
    nv::ui::DateTimeEditorViewModel moment(*nv::DateTime::fromParts(2024, 2, 29, 10, 15, 30));
    nv::ui::DateTimeEditorWindow editor;
    editor.setViewModel(&moment);
    return nv::tools::PictureSession::save(location, folder, QStringLiteral("tathkala-settings") + suffix) &&
           nv::tools::PictureSession::save(editor, folder, QStringLiteral("date-time-editor") + suffix);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 || std::strcmp(argv[1], "--server") != 0) {
        std::fprintf(stderr, "usage: nerivale-tathkala-screens --server URL FOLDER\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv);
    QApplication& app = session.app();
    std::shared_ptr<nv::HttpTransport> transport = std::make_shared<nv::QtHttpTransport>();
    const QString key = qEnvironmentVariable("NV_API_KEY");
    // A key that is unset or only white space leaves the plain transport in place; otherwise the
    // key transport wraps it.
    if (!key.trimmed().isEmpty())
        transport = std::make_shared<nv::ApiKeyTransport>(key, transport);
    nv::CalcServices::setCurrent(std::make_shared<nv::RemoteCalcService>(
        std::make_shared<nv::HttpClient>(QUrl(QString::fromLocal8Bit(argv[2])), transport)));

    const QDir folder(QString::fromLocal8Bit(argv[3]));
    bool ok = true;
    for (const char* theme : {"nv-dark", "nv-light"}) {
        nv::ui::UiThemeManager::apply(&app, QString::fromLatin1(theme), 1.0);
        for (const char* language : {"en", "si-LK"}) {
            nv::LocalizationService::apply(QString::fromLatin1(language));
            const QString suffix =
                QStringLiteral("-%1-%2.png").arg(QLatin1String(theme), QLatin1String(language));
            // The call stands left of && so that it runs even after an earlier failure; with ok
            // first, one failed picture would skip all later ones.
            ok = dialogShots(folder, suffix) && ok;
            ok = widgetShots(folder, suffix) && ok;
        }
    }
    // Lets go of the installed service while session, and the application it provides, still
    // exist.
    nv::CalcServices::setCurrent(nullptr);
    return ok ? 0 : 1;
}
