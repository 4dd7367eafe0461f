// nerivale-dialog-screens FOLDER
//     writes birth-data-<theme>-<language>.png and about-<theme>-<language>.png, drawn offscreen with no
//     chart and the default settings, for the Night and Day themes in English and Sinhala.
// nerivale-dialog-screens --show-about SECONDS
//     shows the About window on the current display for a while, for a picture with its window frame.
// nerivale-dialog-screens --crop DUMP X Y WIDTH HEIGHT OUT
//     cuts a rectangle out of an X window dump (Xvfb's -fbdir screen) and writes it as PNG.
#include "PictureSession.h"
#include "ScreenProbe.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Horoscope/Dialogs/AboutWindow.h"
#include "Views/Horoscope/Dialogs/BirthDataWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

int crop(char* argv[]) {
    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    QString error;
    const auto screen = nv::tools::readWindowDump(file.readAll(), &error);
    if (!screen) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const QRect area(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    return screen->copy(area).save(QString::fromLocal8Bit(argv[7])) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 8 && std::strcmp(argv[1], "--crop") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return crop(argv);
    }
    const bool showAbout = argc == 3 && std::strcmp(argv[1], "--show-about") == 0;
    if (!showAbout && argc != 2) {
        std::fprintf(stderr, "usage: nerivale-dialog-screens FOLDER | --show-about SECONDS | "
                             "--crop DUMP X Y WIDTH HEIGHT OUT\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv, !showAbout);
    QApplication& app = session.app();

    if (showAbout) {
        nv::ui::AboutWindow about;
        about.show();
        QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QCoreApplication::quit);
        return QApplication::exec();
    }

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const char* theme : {"nv-dark", "nv-light"}) {
        nv::ui::UiThemeManager::apply(&app, QString::fromLatin1(theme), 1.0);
        for (const char* language : {"en", "si-LK"}) {
            nv::LocalizationService::apply(QString::fromLatin1(language));
            const QString suffix =
                QStringLiteral("-%1-%2.png").arg(QLatin1String(theme), QLatin1String(language));
            nv::ui::BirthDataWindow birthData;
            ok = nv::tools::PictureSession::save(birthData, folder, QStringLiteral("birth-data") + suffix) &&
                 ok;
            nv::ui::AboutWindow about;
            ok = nv::tools::PictureSession::save(about, folder, QStringLiteral("about") + suffix) && ok;
        }
    }
    return ok ? 0 : 1;
}
