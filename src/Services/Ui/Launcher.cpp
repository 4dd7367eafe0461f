/*
 * Keeps the process-wide launcher in a static slot that starts with the desktop one and is not
 * left empty, since installing null puts a new DesktopLauncher there.
 */
#include "Services/Ui/Launcher.h"

#include <QDesktopServices>

namespace nv::ui {

namespace {

class DesktopLauncher final : public Launcher {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

std::unique_ptr<Launcher>& installedLauncher() {
    static std::unique_ptr<Launcher> launcher = std::make_unique<DesktopLauncher>();
    return launcher;
}

} // namespace

Launcher& Launcher::instance() {
    return *installedLauncher();
}

void Launcher::setInstance(std::unique_ptr<Launcher> launcher) {
    installedLauncher() = launcher ? std::move(launcher) : std::make_unique<DesktopLauncher>();
}

} // namespace nv::ui
