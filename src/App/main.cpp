#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Localization/UiPreferencesStore.h"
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

    const nv::UiPreferences preferences = nv::UiPreferencesStore().load();
    nv::ui::UiThemeManager::apply(&app, preferences.theme, preferences.fontScale.value_or(1.0));
    nv::LocalizationUi::apply(preferences.language);

    nv::ui::MainWindowViewModel viewModel;
    nv::ui::MainWindow window;
    window.setViewModel(&viewModel);
    window.show();
    return QApplication::exec();
}
