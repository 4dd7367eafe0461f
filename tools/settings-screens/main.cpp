// nerivale-settings-screens FOLDER
//     writes settings-<tab>-<theme>-<language>.png for the Calculations (top and end), Ayanamsa and
//     Appearance tabs, and settings-list-<theme>-<language>.png with the longest list open, drawn
//     offscreen with the default settings, for the Night and Day themes in English and Sinhala.
#include "PictureSession.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Horoscope/Dialogs/Settings/HoroscopeSettingsWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <cstdio>

namespace {

bool save(QWidget& widget, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();
    const QString path = folder.filePath(name);
    if (!widget.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nerivale-settings-screens FOLDER\n");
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
            const QString suffix = QStringLiteral("-%1-%2.png").arg(QLatin1String(theme), QLatin1String(language));
            nv::ui::HoroscopeSettingsWindow window;
            window.show();
            QTabWidget* tabs = window.tabs();
            tabs->setCurrentIndex(0);
            ok = save(window, folder, QStringLiteral("settings-calculations") + suffix) && ok;
            auto* calculations = qobject_cast<QScrollArea*>(tabs->widget(0));
            calculations->verticalScrollBar()->setValue(calculations->verticalScrollBar()->maximum());
            ok = save(window, folder, QStringLiteral("settings-calculations-end") + suffix) && ok;

            auto* longest = window.findChild<QComboBox*>(QStringLiteral("KpSignificatorAspectRuleComboBox"));
            calculations->ensureWidgetVisible(longest);
            longest->showPopup();
            ok = save(*longest->view()->window(), folder, QStringLiteral("settings-list") + suffix) && ok;
            longest->hidePopup();

            tabs->setCurrentIndex(1);
            ok = save(window, folder, QStringLiteral("settings-ayanamsa") + suffix) && ok;
            tabs->setCurrentIndex(tabs->count() - 1);
            ok = save(window, folder, QStringLiteral("settings-appearance") + suffix) && ok;
        }
    }
    return ok ? 0 : 1;
}
