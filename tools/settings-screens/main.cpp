// nerivale-settings-screens FOLDER
//     writes settings-<tab>-<theme>-<language>.png for every tab (the long ones at top and end), and
//     settings-list-<theme>-<language>.png with the longest list open, drawn offscreen with the default
//     settings, for the Night and Day themes in English and Sinhala.
#include "PictureSession.h"

#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nerivale-settings-screens FOLDER\n");
        return 2;
    }
    nv::tools::PictureSession session(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    using nv::tools::PictureSession;
    const bool ok = session.eachLook([&folder](const QString& suffix) {
        nv::ui::HoroscopeSettingsWindow window;
        // The window widens to the page in front a moment after the page shows, and its footer lays its
        // buttons out again after that.
        QObject::connect(window.tabs(), &QTabWidget::currentChanged, &window, [] {
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
        });
        window.show();
        QTabWidget* tabs = window.tabs();
        tabs->setCurrentIndex(0);
        bool ok = PictureSession::save(window, folder, QStringLiteral("settings-calculations") + suffix);
        auto* calculations = qobject_cast<QScrollArea*>(tabs->widget(0));
        calculations->verticalScrollBar()->setValue(calculations->verticalScrollBar()->maximum());
        ok = PictureSession::save(window, folder, QStringLiteral("settings-calculations-end") + suffix) && ok;

        auto* longest = window.findChild<QComboBox*>(QStringLiteral("KpSignificatorAspectRuleComboBox"));
        longest->showPopup();
        ok = PictureSession::save(*longest->view()->window(), folder,
                                  QStringLiteral("settings-list") + suffix) &&
             ok;
        longest->hidePopup();

        tabs->setCurrentIndex(1);
        ok = PictureSession::save(window, folder, QStringLiteral("settings-ayanamsa") + suffix) && ok;
        const std::pair<int, const char*> pages[] = {{2, "settings-display"},
                                                     {3, "settings-location"},
                                                     {4, "settings-print"},
                                                     {5, "settings-profile"},
                                                     {6, "settings-divisional"}};
        for (const auto& [index, name] : pages) {
            tabs->setCurrentIndex(index);
            ok = PictureSession::save(window, folder, QLatin1String(name) + suffix) && ok;
            auto* page = tabs->widget(index)->findChild<QScrollArea*>();
            if (!page || page->verticalScrollBar()->maximum() == 0)
                continue;
            page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
            ok =
                PictureSession::save(window, folder, QLatin1String(name) + QStringLiteral("-end") + suffix) &&
                ok;
        }
        tabs->setCurrentIndex(tabs->count() - 1);
        return PictureSession::save(window, folder, QStringLiteral("settings-appearance") + suffix) && ok;
    });
    return ok ? 0 : 1;
}
