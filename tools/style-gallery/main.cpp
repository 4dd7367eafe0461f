// nerivale-style-gallery: shows every style class in a theme; with --grab writes a screenshot offscreen.
#include "Services/Fonts/AppFonts.h"
#include "Services/Ui/UiThemeManager.h"
#include "StyleGallery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstring>

// Parses the theme, text scale and optional screenshot path, applies the theme to the application
// and shows one gallery window. Without --grab the window stays up until the event loop ends; with
// it, a queued callback fits the window to its content, saves the picture and ends the loop with
// the exit status. The platform choice has to come before QApplication is constructed, and the
// theme is applied before the gallery is built.
int main(int argc, char* argv[]) {
    // A screenshot needs no display; decide before the application picks its platform.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--grab") == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("nerivale-style-gallery"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the program's styles in one of its themes."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("theme"),
                      QStringLiteral("Theme id (nv-dark, nv-light, nv-parchment, nv-contrast)."),
                      QStringLiteral("ID"), QStringLiteral("nv-dark")});
    parser.addOption({QStringLiteral("scale"), QStringLiteral("Text scale, 0.85 to 1.6."),
                      QStringLiteral("SCALE"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("grab"), QStringLiteral("Write a screenshot to FILE and exit."),
                      QStringLiteral("FILE")});
    parser.process(app);

    nv::AppFonts::registerBundled();
    const QString id = parser.value(QStringLiteral("theme"));
    // An unknown id only earns a warning: the run goes on and hands the same id to apply.
    if (!nv::ui::UiThemeManager::find(id))
        std::fprintf(stderr, "Unknown theme \"%s\"; showing Night.\n", qPrintable(id));
    nv::ui::UiThemeManager::apply(&app, id, parser.value(QStringLiteral("scale")).toDouble());

    nv::ui::StyleGallery gallery;
    gallery.resize(1280, 1000);
    gallery.show();

    if (parser.isSet(QStringLiteral("grab"))) {
        const QString file = parser.value(QStringLiteral("grab"));
        // The zero timer fires once exec is running, which matters because QApplication::exit has
        // no effect before the event loop has started.
        QTimer::singleShot(0, &app, [&] {
            // Not adjustSize: it caps a window at two thirds of the screen, which cut off the last panels.
            const int height = std::max(gallery.heightForWidth(gallery.width()), gallery.sizeHint().height());
            // The height never drops below 1000: content needing 1400 gives 1280 by 1400, content
            // needing 700 stays at 1280 by 1000.
            gallery.resize(gallery.width(), std::max(height, 1000));
            if (!gallery.grab().save(file)) {
                std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
                QApplication::exit(1);
                return;
            }
            QApplication::exit(0);
        });
    }
    return QApplication::exec();
}
