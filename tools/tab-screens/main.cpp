// nerivale-tab-screens --server URL FOLDER CHART.vrhf: opens the horoscope file as File > Open does, asking
// the calculation server at URL (NV_API_KEY, when set, is sent as the key), and writes
// table-tab-<tab>-<theme>-<language>.png of the main window on the ashtakavarga, aspects, astronomy and
// predictions tabs and the three Sripati panels, in English and Sinhala, in the light and dark themes,
// and the whole ashtakavarga page
// (table-tab-ashtakavarga-page-<theme>-<language>.png). table-tab-shots.sh starts the stand-in
// server, runs it on tests/data/horoscope/colombo.vrhf and stops the server.
#include "OpeningFileDialogs.h"
#include "PictureSession.h"

#include "Models/Messages/AppTab.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/PredictionsView.h"
#include "Views/Horoscope/SripatiView.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

void waitFor(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(60'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir home;
    nv::tools::PictureSession::useOffscreenScreen(home);
    // Screenshots must not read or change the user's own window state and preferences.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() != 4 || args.first() != QLatin1String("--server")) {
        std::fprintf(stderr, "usage: nerivale-tab-screens --server URL FOLDER CHART.vrhf\n");
        return 2;
    }
    qputenv("NV_API_URL", args.at(1).toUtf8());
    const QDir folder(args.at(2));
    const QString chartFile = args.at(3);
    nv::CalcEdition::configure();

    nv::AppFonts::registerBundled();
    QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);

    nv::ui::MainWindowViewModel viewModel;
    nv::ui::MainWindow window;
    window.setViewModel(&viewModel);
    window.show();
    auto* horoscope =
        qobject_cast<nv::ui::MainHoroscopeViewModel*>(window.resource(QStringLiteral("MainHoroscopeVm")));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("HoroscopeTabs"));
    if (!horoscope || !tabs) {
        std::fprintf(stderr, "the main window has no horoscope tabs\n");
        return 1;
    }
    waitFor([&] { return horoscope->currentResult() != nullptr; });
    nv::ui::FileDialogs::setInstance(std::make_unique<nv::test::OpeningFileDialogs>(chartFile));

    // A tab's view is made when the tab first shows.
    tabs->setCurrentIndex(static_cast<int>(nv::AppTab::Predictions));
    tabs->setCurrentIndex(static_cast<int>(nv::AppTab::Sripati));
    auto* predictions = window.findChild<nv::ui::PredictionsView*>();
    auto* sripati = window.findChild<nv::ui::SripatiView*>();
    if (!predictions || !sripati) {
        std::fprintf(stderr, "the Predictions or Sripati tab shows no view\n");
        return 1;
    }
    const struct {
        nv::AppTab tab;
        const char* name;
        int sripatiPanel; // the Sripati section to choose first; -1 for other tabs
    } shots[] = {{nv::AppTab::AshtakaVarga, "ashtakavarga", -1}, {nv::AppTab::Aspects, "aspects", -1},
                 {nv::AppTab::Astronomy, "astronomy", -1},       {nv::AppTab::Predictions, "predictions", -1},
                 {nv::AppTab::Sripati, "sripati-chart", 0},      {nv::AppTab::Sripati, "sripati-bhava", 1},
                 {nv::AppTab::Sripati, "sripati-graha", 2}};
    int failures = 0;
    for (const char* language : {"en", "si-LK"}) {
        nv::LocalizationUi::apply(QString::fromLatin1(language));
        // The server names bodies in the language of the request: the file is opened again in each.
        const auto before = horoscope->currentResult();
        window.openHoroscopeFile();
        waitFor([&] { return horoscope->currentResult() != before; });
        if (horoscope->currentResult() == before)
            std::fprintf(stderr, "the file's chart did not arrive within a minute\n");
        // The transit predictions follow the chart in a request of their own, in the window's language.
        const bool sinhala = QLatin1String(language) != QLatin1String("en");
        waitFor([&] {
            const QString text = predictions->transitText()->toPlainText();
            return !text.isEmpty() &&
                   text.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]"))) == sinhala;
        });
        for (const char* theme : {"nv-light", "nv-dark"}) {
            viewModel.selectTheme(QString::fromLatin1(theme));
            for (const auto& shot : shots) {
                tabs->setCurrentIndex(static_cast<int>(shot.tab));
                if (shot.sripatiPanel >= 0)
                    sripati->sectionButtons().at(shot.sripatiPanel)->click();
                // A change of face re-lays the window out in more than one pass.
                for (int i = 0; i < 5; ++i) {
                    QCoreApplication::sendPostedEvents();
                    QApplication::processEvents();
                }
                const QString file = folder.filePath(
                    QStringLiteral("table-tab-%1-%2-%3.png")
                        .arg(QLatin1String(shot.name), QLatin1String(theme), QLatin1String(language)));
                if (!window.grab().save(file)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                    ++failures;
                }
            }
            // The ashtakavarga page is taller than the window: its table shows in a picture of its own.
            auto* page = window.findChild<QWidget*>(QStringLiteral("AshtakaVargaPage"));
            const QString file = folder.filePath(QStringLiteral("table-tab-ashtakavarga-page-%1-%2.png")
                                                     .arg(QLatin1String(theme), QLatin1String(language)));
            if (!page || !page->grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    nv::ui::FileDialogs::setInstance(nullptr);
    return failures == 0 ? 0 : 1;
}
