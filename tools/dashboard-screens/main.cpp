// nerivale-dashboard-screens FOLDER
//     writes dashboard-<mode>-<theme>-<language>.png: a demo dashboard with stand-in widgets (the main
//     layout, a second chart with linked widgets and an empty row), drawn offscreen in normal and edit
//     mode, for the Night and Day themes in English and Sinhala.
#include "DemoDashboard.h"
#include "PictureSession.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

// Two themes, two languages and two modes give eight pictures. A picture that cannot be written
// does not stop the others; it only turns the exit code to 1, while a wrong argument count gives
// 2.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nerivale-dashboard-screens FOLDER\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv);
    QApplication& app = session.app();

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const char* theme : {"nv-dark", "nv-light"}) {
        nv::ui::UiThemeManager::apply(&app, QString::fromLatin1(theme), 1.0);
        for (const char* language : {"en", "si-LK"}) {
            nv::LocalizationService::apply(QString::fromLatin1(language));
            for (const bool edit : {false, true}) {
                // Built anew for each picture, so the row and widget appended below do not pile
                // up. It is declared before the surface, which holds a pointer to it and is
                // therefore destroyed first.
                nv::test::DemoDashboard vm;
                vm.layout.rowHeightStars.append(0.6);
                nv::WidgetPlacement second;
                second.type = nv::DashboardWidgetType::Chart;
                second.row = 2;
                second.col = 1;
                second.chartId = QStringLiteral("second");
                second.chartLabel = QStringLiteral("D-9");
                vm.layout.widgets.append(second);
                // Links the aspect widgets to the chart added above; the id must equal its
                // chartId.
                for (nv::WidgetPlacement& p : vm.layout.widgets)
                    if (p.type == nv::DashboardWidgetType::Aspect)
                        p.linkedChartId = QStringLiteral("second");
                vm.setEditMode(edit);
                // A static call, so it touches state that outlives a single surface. Made before
                // each new one, it keeps a picture from depending on those drawn earlier.
                nv::ui::InteractiveDashboardControl::resetFontScaleFlagForTests();
                nv::ui::InteractiveDashboardControl surface;
                surface.setLayoutFileName(vm.layoutFileName());
                nv::test::registerStandIns(surface);
                surface.setViewModel(&vm);
                surface.resize(1280, 760);
                surface.show();
                // Handling one round of events can post more, such as layout requests after
                // show(), so a few rounds run before the grab.
                for (int i = 0; i < 3; ++i)
                    QCoreApplication::processEvents();
                const QString path =
                    folder.filePath(QStringLiteral("dashboard-%1-%2-%3.png")
                                        .arg(edit ? QStringLiteral("edit") : QStringLiteral("normal"),
                                             QLatin1String(theme), QLatin1String(language)));
                if (!surface.grab().save(path)) {
                    std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                    ok = false;
                } else {
                    // Paths written go to stdout and failures to stderr, so the output can be used
                    // as a list of files.
                    std::printf("%s\n", qPrintable(path));
                }
            }
        }
    }
    return ok ? 0 : 1;
}
