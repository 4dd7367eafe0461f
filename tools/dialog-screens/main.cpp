// nerivale-dialog-screens FOLDER
//     writes birth-data-<theme>-<language>.png and about-<theme>-<language>.png, drawn offscreen with no
//     chart and the default settings, for the Night and Day themes in English and Sinhala.
// nerivale-dialog-screens --show-about SECONDS
//     shows the About window on the current display for a while, for a picture with its window frame.
// nerivale-dialog-screens --show-form NAME LANGUAGE SECONDS [maximized]
//     shows the form dialog NAME (birth-data, marriage, tathkala-settings or horary) in LANGUAGE (en or
//     si-LK) on the current display over a window as large as a first run's main window there (or
//     maximized), as the program opens it over its main window; prints where the dialog and its buttons
//     stand against the screen's free area after SECONDS.
// nerivale-dialog-screens --crop DUMP X Y WIDTH HEIGHT OUT
//     cuts a rectangle out of an X window dump (Xvfb's -fbdir screen) and writes it as PNG.
#include "PictureSession.h"
#include "ScreenProbe.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/ScreenFit.h"
#include "Views/Horoscope/Dialogs/AboutWindow.h"
#include "Views/Horoscope/Dialogs/BirthDataWindow.h"
#include "Views/Horoscope/Dialogs/HoraryQuestionWindow.h"
#include "Views/Horoscope/Dialogs/TathKalaSettingsWindow.h"
#include "Views/Marriage/Dialogs/DualBirthDataWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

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

std::unique_ptr<QDialog> formDialog(const char* name, QWidget* parent) {
    const QByteArray which(name);
    if (which == "birth-data")
        return std::make_unique<nv::ui::BirthDataWindow>(parent);
    if (which == "marriage")
        return std::make_unique<nv::ui::DualBirthDataWindow>(std::nullopt, std::nullopt, std::nullopt,
                                                             std::nullopt, parent);
    if (which == "tathkala-settings")
        return std::make_unique<nv::ui::TathKalaSettingsWindow>(std::nullopt, true, parent);
    if (which == "horary")
        return std::make_unique<nv::ui::HoraryQuestionWindow>(parent);
    return nullptr;
}

QString rect(const QRect& area) {
    return QStringLiteral("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
}

// The dialog's frame, its own area and its buttons, each against the free area of the screen it stands on.
void describe(const QDialog& dialog) {
    const QRect room = dialog.screen()->availableGeometry();
    const auto* scroller = dialog.findChild<QScrollArea*>();
    std::printf("screen free %s, dialog %s, frame %s%s, scroll bar %s\n", qPrintable(rect(room)),
                qPrintable(rect(dialog.geometry())), qPrintable(rect(dialog.frameGeometry())),
                room.contains(dialog.frameGeometry()) ? "" : " (not within the screen)",
                scroller && scroller->verticalScrollBar()->isVisible() ? "shown" : "hidden");
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisible() || (scroller && scroller->isAncestorOf(button)))
            continue;
        const QRect area(button->mapToGlobal(QPoint(0, 0)), button->size());
        std::printf("  %s %s%s\n", qPrintable(button->objectName()), qPrintable(rect(area)),
                    room.contains(area) ? "" : " (not within the screen)");
    }
    std::fflush(stdout);
}

int showForm(QApplication& app, char* argv[]) {
    nv::LocalizationService::apply(QString::fromLatin1(argv[3]));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Nerivale"));
    const bool maximized = argv[5] != nullptr;
    if (maximized) {
        window.showMaximized();
    } else {
        window.resize(1180, 760);
        nv::ui::ScreenFit::fit(&window);
        window.show();
    }
    // The dialog opens once the window manager has framed the window (and made it as large as the screen).
    nv::tools::PictureSession::waitFor([&window, maximized] {
        return window.isVisible() && window.frameGeometry() != window.geometry() &&
               (!maximized || window.frameGeometry().width() >= window.screen()->availableGeometry().width());
    });
    std::unique_ptr<QDialog> dialog;
    QTimer::singleShot(500, &app, [&] {
        dialog = formDialog(argv[2], &window);
        if (!dialog) {
            std::fprintf(stderr, "no form dialog named %s\n", argv[2]);
            QCoreApplication::exit(2);
            return;
        }
        dialog->show();
        QTimer::singleShot(std::atoi(argv[4]) * 1000, &app, [&] {
            describe(*dialog);
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 8 && std::strcmp(argv[1], "--crop") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return crop(argv);
    }
    const bool showAbout = argc == 3 && std::strcmp(argv[1], "--show-about") == 0;
    const bool showForm = (argc == 5 || (argc == 6 && std::strcmp(argv[5], "maximized") == 0)) &&
                          std::strcmp(argv[1], "--show-form") == 0;
    if (!showAbout && !showForm && argc != 2) {
        std::fprintf(stderr,
                     "usage: nerivale-dialog-screens FOLDER | --show-about SECONDS | "
                     "--show-form NAME LANGUAGE SECONDS [maximized] | --crop DUMP X Y WIDTH HEIGHT OUT\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv, !showAbout && !showForm);
    QApplication& app = session.app();
    if (showForm)
        return ::showForm(app, argv);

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
