// nerivale-kp-screens --server URL FOLDER
//     writes kp-birth-, kp-horary- and kp-gochara-<theme>-<language>.png for the Night and Day themes in
//     English and Sinhala: the three KP section dashboards in their default layouts, the birth section
//     from tests/data/horoscope/colombo.vrhf, question 108 and the gochara at a fixed moment, all asked of
//     the calculation server at URL. The key comes from NV_API_KEY.
#include "KpPictures.h"
#include "PictureSession.h"

#include "Controls/Dashboard/InteractiveDashboardControl.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/ApiKeyTransport.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Horoscope/HoroscopeFileManager.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpViewModel.h"
#include "Views/Horoscope/Regions/KpWidgetFactories.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// The limit in milliseconds for one waitFor call, not for the whole run: each wait starts a new
// deadline.
constexpr int serverWaitMs = 20000;

// Gives the view model its clock and the horary question its moment, so the pictures do not depend
// on when the tool runs. The ticks of 10 March 2025, 10:00 are kept and only the kind is set to
// Local.
nv::DateTime fixedClock() {
    return nv::DateTime(nv::DateTime::fromParts(2025, 3, 10, 10, 0, 0)->ticks(), nv::DateTime::Kind::Local);
}

// A tool may wait in a nested event loop; the program never does.
bool waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(serverWaitMs);
    // done is asked before the deadline, so a condition that already holds returns true without
    // running the event loop.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // The server's answers arrive as events on this thread, so the loop must run them. The 50
        // ms limit makes each call return often enough to ask done and the deadline again, even
        // under a steady stream of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// Saves one picture per section for the look now in force. A timeout gives up all three pictures
// of the look, while a failed save only turns the result false and lets the other sections go on.
bool shots(nv::ui::KpViewModel& vm, const QDir& folder, const QString& suffix) {
    const QString language = nv::LocalizationService::currentCulture();
    if (!waitFor([&] {
            return nv::tools::kpSectionInCurrentLanguage(vm.birthDashboard()) &&
                   nv::tools::kpSectionInCurrentLanguage(vm.horaryDashboard()) &&
                   nv::tools::kpSectionInCurrentLanguage(vm.gocharaDashboard());
        })) {
        std::fprintf(stderr, "the sections were not calculated in %s\n", qPrintable(language));
        return false;
    }
    bool ok = true;
    const std::pair<const char*, nv::ui::KpSectionDashboardViewModel*> sections[] = {
        {"kp-birth", vm.birthDashboard()},
        {"kp-horary", vm.horaryDashboard()},
        {"kp-gochara", vm.gocharaDashboard()}};
    // Each section gets a new surface that is destroyed at the end of its turn, so no layout or
    // widget carries over to the next picture.
    for (const auto& [name, section] : sections) {
        nv::ui::InteractiveDashboardControl surface;
        nv::ui::KpWidgetFactories::registerAll(&surface);
        surface.setLayoutFileName(section->layoutFileName());
        surface.setViewModel(section);
        surface.resize(1280, 900);
        surface.show();
        // The chart's least size reaches the dashboard's rows a layout pass after the widgets show.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        // save stands left of && so that it runs even when an earlier section has failed.
        ok = nv::tools::PictureSession::save(surface, folder, QLatin1String(name) + suffix) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    // Exactly three arguments are accepted, in this order. Exit code 2 means wrong usage, 1 a
    // failure while working.
    if (argc != 4 || std::strcmp(argv[1], "--server") != 0) {
        std::fprintf(stderr, "usage: nerivale-kp-screens --server URL FOLDER\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv);
    std::shared_ptr<nv::HttpTransport> transport = std::make_shared<nv::QtHttpTransport>();
    const QString key = qEnvironmentVariable("NV_API_KEY");
    // The trim serves the test alone: a blank key leaves the plain transport in place, any other
    // key is passed on as it was read.
    if (!key.trimmed().isEmpty())
        transport = std::make_shared<nv::ApiKeyTransport>(key, transport);
    // Set before the view model is made and the message sent, so that the first calculation
    // already finds this service.
    nv::CalcServices::setCurrent(std::make_shared<nv::RemoteCalcService>(
        std::make_shared<nv::HttpClient>(QUrl(QString::fromLocal8Bit(argv[2])), transport)));
    nv::HoroscopeChartSession::instance();

    const auto file =
        nv::HoroscopeFileManager::load(QStringLiteral(NV_SOURCE_DIR "/tests/data/horoscope/colombo.vrhf"));
    if (!file) {
        std::fprintf(stderr, "cannot read the Colombo horoscope file\n");
        return 1;
    }
    nv::ui::KpViewModel vm(&fixedClock);
    nv::Messenger::instance().send(
        nv::CalculateHoroscopeMessage{std::make_shared<const nv::TathKalaCalculationRequest>(file->request),
                                      std::make_shared<const nv::HoroscopeFileMetadata>(file->metadata)});
    // The result is not looked at, because shots waits for all three sections again and reports a
    // timeout itself.
    waitFor([&] { return vm.birthDashboard()->hasData(); });
    vm.castHoraryQuestion(108, fixedClock(), std::nullopt);
    vm.selectSection(2);

    const QDir folder(QString::fromLocal8Bit(argv[3]));
    const bool ok = session.eachLook([&](const QString& suffix) { return shots(vm, folder, suffix); });
    // Done while vm and session still exist. Both are destroyed on return, vm first, as it was
    // declared later.
    nv::CalcServices::setCurrent(nullptr);
    return ok ? 0 : 1;
}
