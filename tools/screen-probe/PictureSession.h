#pragma once

#include "App/App.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <functional>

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

    /// Runs `draw` in the Night and Day themes, each in English and Sinhala, with the picture name's
    /// ending "-<theme>-<language>.png"; true when every run succeeded.
    bool eachLook(const std::function<bool(const QString& suffix)>& draw) {
        bool ok = true;
        for (const char* theme : {"nv-dark", "nv-light"}) {
            ui::UiThemeManager::apply(&m_app, QString::fromLatin1(theme), 1.0);
            for (const char* language : {"en", "si-LK"}) {
                LocalizationService::apply(QString::fromLatin1(language));
                ok = draw(QStringLiteral("-%1-%2.png").arg(QLatin1String(theme), QLatin1String(language))) && ok;
            }
        }
        return ok;
    }

    /// Shows `window`, draws it into FOLDER/NAME and prints the path; false (and why, on stderr) when
    /// the file could not be written.
    static bool save(QWidget& window, const QDir& folder, const QString& name) {
        window.show();
        QCoreApplication::processEvents();
        const QString path = folder.filePath(name);
        if (!window.grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    }

    /// Calculations go to the server named by NV_API_URL (key in NV_API_KEY).
    static void useServerFromEnvironment() {
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        CalcServices::setCurrent(std::make_shared<RemoteCalcService>(clients.calculationHttp));
    }

    /// Runs the event loop until `done`; false after 30 seconds without.
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        return true;
    }

private:
    static bool prepare(const QTemporaryDir& home, bool offscreen) {
        if (offscreen)
            useOffscreenScreen(home);
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        return true;
    }

public:
    /// Draws offscreen on a 1280 by 800 screen, as the tests do: the platform's own 800 by 600 screen
    /// would make a first run open smaller than its size. Call before the application is made.
    static void useOffscreenScreen(const QTemporaryDir& home) {
        const QString path = home.filePath(QStringLiteral("offscreen-screen.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(R"({"screens": [{"name": "pictures", "x": 0, "y": 0, "width": 1280, "height": 800,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }

private:

    QTemporaryDir m_home;
    bool m_prepared;
    QApplication m_app;
    ui::App m_shell;
};

} // namespace nv::tools
