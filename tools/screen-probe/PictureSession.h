#pragma once

#include "App/App.h"
#include "Services/Fonts/AppFonts.h"

#include <QApplication>
#include <QTemporaryDir>

namespace nv::tools {

/// The program set up for drawing pictures: its bundled fonts, its theme and windows, on a throw-away
/// settings folder, so pictures never read or change the user's own settings and preferences.
class PictureSession {
public:
    PictureSession(int& argc, char** argv, bool offscreen = true)
        : m_prepared(prepare(m_home, offscreen))
        , m_app(argc, argv)
        , m_shell(&m_app) {
        AppFonts::registerBundled();
        QApplication::setFont(AppFonts::font(AppFonts::uiFamily));
        m_shell.initialize();
    }

    [[nodiscard]] QApplication& app() { return m_app; }
    [[nodiscard]] ui::App& shell() { return m_shell; }

private:
    static bool prepare(const QTemporaryDir& home, bool offscreen) {
        if (offscreen)
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        return true;
    }

    QTemporaryDir m_home;
    bool m_prepared;
    QApplication m_app;
    ui::App m_shell;
};

} // namespace nv::tools
