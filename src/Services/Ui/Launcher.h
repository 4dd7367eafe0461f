#pragma once

#include <QUrl>

#include <memory>

namespace nv::ui {

/// Opens a file or address with the desktop's default application, behind an interface so tests can
/// install a fake. Nothing goes through a shell.
class Launcher {
public:
    virtual ~Launcher() = default;
    /// False when the desktop could not open it.
    virtual bool openUrl(const QUrl& url) = 0;

    /// The process-wide launcher: Qt's desktop services unless a test installed another.
    static Launcher& instance();
    /// Installs `launcher` (null restores Qt's).
    static void setInstance(std::unique_ptr<Launcher> launcher);
};

} // namespace nv::ui
