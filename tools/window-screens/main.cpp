// nerivale-window-screens FOLDER: writes main-window-<theme>-<language>.png for the four themes and both
// languages, drawn offscreen at the window's first-run size.
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTemporaryDir>

#include <cstdio>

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
    nv::AppFonts::registerBundled();
    QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));
    nv::ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);

    nv::ui::MainWindowViewModel viewModel;
    nv::ui::MainWindow window;
    window.setViewModel(&viewModel);
    window.show();
    QApplication::processEvents();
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
    return failures == 0 ? 0 : 1;
}
