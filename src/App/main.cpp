#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Localization/UiPreferencesStore.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nerivale"));
    nv::AppFonts::registerBundled();
    QApplication::setFont(QFont(nv::AppFonts::uiFamily));

    // Warnings raised before the window exists are shown once it does.
    QStringList earlyWarnings;
    auto collect = QObject::connect(&nv::FileWarnings::instance(), &nv::FileWarnings::warningRaised,
                                    [&earlyWarnings](const QString& text) { earlyWarnings << text; });
    const nv::UiPreferences preferences = nv::UiPreferencesStore().load();
    nv::ui::UiThemeManager::apply(&app, preferences.theme, preferences.fontScale.value_or(1.0));
    nv::LocalizationUi::apply(preferences.language);

    nv::ui::MainWindowViewModel viewModel;
    nv::ui::MainWindow window;
    window.setViewModel(&viewModel);
    QObject::disconnect(collect);
    for (const QString& warning : earlyWarnings)
        nv::Messenger::instance().send(nv::UpdateStatusBarMessage{warning});
    window.show();
    return QApplication::exec();
}
