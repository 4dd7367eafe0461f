#include "App/App.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Files/FileKeepAside.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Updates/UpdateApplier.h"

#include <QApplication>
#include <QFont>
#include <QLoggingCategory>
#include <QMessageBox>

#include <cstdio>
#include <stdexcept>

int main(int argc, char* argv[]) {
    // The update hook comes before anything else: when it is asked to apply an update, that is all.
    if (const std::optional<int> hookExit = nv::UpdateApplier::runStartupHook(argc, argv))
        return *hookExit;

    // The toolkit's own diagnostics: warnings and worse only.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nerivale"));
    nv::AppFonts::registerBundled();
    QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));

    // Warnings raised before the window exists are shown once it does.
    QStringList earlyWarnings;
    auto collect = QObject::connect(&nv::FileWarnings::instance(), &nv::FileWarnings::warningRaised,
                                    [&earlyWarnings](const QString& text) { earlyWarnings << text; });
    nv::ui::App app(&application);
    app.initialize();
    try {
        app.configureServices();
    } catch (const std::invalid_argument& e) {
        // A server address that cannot be used stops the program before any window opens.
        std::fprintf(stderr, "Nerivale: %s\n", e.what());
        QMessageBox::critical(nullptr, QStringLiteral("Nerivale"), QString::fromUtf8(e.what()));
        return 2;
    }
    app.startWindows();
    QObject::disconnect(collect);
    for (const QString& warning : earlyWarnings)
        nv::Messenger::instance().send(nv::UpdateStatusBarMessage{warning});
    return QApplication::exec();
}
