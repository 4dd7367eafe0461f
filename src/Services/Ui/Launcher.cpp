#include "Services/Ui/Launcher.h"

#include <QDesktopServices>

namespace nv::ui {

namespace {

class DesktopLauncher final : public Launcher {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

std::unique_ptr<Launcher>& installed() {
    static std::unique_ptr<Launcher> launcher = std::make_unique<DesktopLauncher>();
    return launcher;
}

} // namespace

Launcher& Launcher::instance() {
    return *installed();
}

void Launcher::setInstance(std::unique_ptr<Launcher> launcher) {
    installed() = launcher ? std::move(launcher) : std::make_unique<DesktopLauncher>();
}

} // namespace nv::ui
