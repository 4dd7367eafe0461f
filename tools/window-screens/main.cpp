// nerivale-window-screens FOLDER: writes main-window-<theme>-<language>.png for the four themes and both
// languages, drawn offscreen at the window's first-run size, with the chart of the moment that a
// stand-in server in this process calculates, as the program shows it after start-up.
#include "DevServer.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // Screenshots must not read or change the user's own window state and preferences.
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: nerivale-window-screens FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    nv::devserver::ServerConfig config;
    config.open = true;
    config.port = 0;
    nv::devserver::DevServer server(config);
    try {
        qputenv("NV_API_URL", QStringLiteral("http://127.0.0.1:%1").arg(server.start()).toUtf8());
        qputenv("NV_API_KEY", "window-screens");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the stand-in server did not start: %s\n", error.what());
        return 1;
    }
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
    const QDeadlineTimer chartDeadline(60'000);
    while (horoscope && horoscope->birthDate().isEmpty() && !chartDeadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 100);
    if (!horoscope || horoscope->birthDate().isEmpty())
        std::fprintf(stderr, "no chart arrived within a minute; the screenshots show none\n");

    int failures = 0;
    for (const char* language : {"en", "si-LK"}) {
        nv::LocalizationUi::apply(QString::fromLatin1(language));
        for (const auto& theme : nv::ui::UiThemeManager::themes()) {
            viewModel.selectTheme(theme.id);
            QApplication::processEvents();
            const QString file = folder.filePath(
                QStringLiteral("main-window-%1-%2.png").arg(theme.id, QString::fromLatin1(language)));
            if (!window.grab().save(file)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    server.stop();
    return failures == 0 ? 0 : 1;
}
