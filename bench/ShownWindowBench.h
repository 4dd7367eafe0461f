#pragma once

// The start of the benchmarks that time what a user sees: the X display when there is one (Xvfb), a
// throw-away settings folder, the bundled fonts, the dark theme, English, the stand-in server inside the
// process, and the figures printed with the machine's load.

#include "FrameClock.h"
#include "MedianReporter.h"
#include "ServedAnswers.h"

#include "ColomboBirth.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>

namespace bench {

/// The application of a benchmark that ShownWindowBench started.
inline FrameClock& frameClock() {
    return *static_cast<FrameClock*>(QCoreApplication::instance());
}

/// Where the benchmarks' main windows keep their state, away from the user's.
inline QString windowStatePath() {
    static QTemporaryDir folder;
    return folder.filePath(QStringLiteral("window-state.json"));
}

/// The main window as the program opens it: made, given its view model, shown, watched, and left once
/// quiet, so the answers its first screen asked for do not fall into what is timed next.
struct OpenMainWindow {
    OpenMainWindow()
        : window(windowStatePath()) {
        window.setViewModel(&viewModel);
        frameClock().watch(&window);
        window.show();
        frameClock().waitForQuiet(300);
    }
    nv::ui::MainWindow window;
    nv::ui::MainWindowViewModel viewModel;
};

class ShownWindowBench {
public:
    ShownWindowBench(int& argc, char** argv)
        : m_onDisplay(useDisplay())
        , m_settings(keepSettingsIn(m_home))
        , m_app(argc, argv) {
        nv::AppFonts::registerBundled();
        QApplication::setFont(nv::AppFonts::font(nv::AppFonts::uiFamily));
        nv::ui::UiThemeManager::apply(&m_app, QStringLiteral("nv-dark"), 1.0);
        nv::LocalizationUi::apply(QStringLiteral("en"));
        m_loadBefore = loadAverages();
    }
    ~ShownWindowBench() { nv::CalculationBoundary::reset(); }

    [[nodiscard]] FrameClock& app() { return m_app; }
    [[nodiscard]] ServedAnswers& served() { return m_served; }

    /// The Colombo chart, asked of the stand-in server through a fresh gateway, as the current chart.
    void serveColomboChart() {
        m_served.freshGateway();
        auto request = std::make_shared<const nv::TathKalaCalculationRequest>(nv::test::colomboBirth());
        auto result = QCoro::waitFor(nv::CalcServices::current()->calculateChartAsync(
            *request, std::make_shared<const nv::HoroscopeSettings>(), nv::CancellationToken()));
        nv::CalculationBoundary::setCurrentChart(request, nullptr, std::move(result));
    }

    /// Runs the registered benchmarks and prints their medians against `budgets`, then `more` (figures
    /// that compare two medians), then where and under what load they ran.
    int run(int argc, char** argv, const char* title, std::initializer_list<MedianReporter::Budget> budgets,
            const std::function<void(const MedianReporter&)>& more = {}) {
        benchmark::Initialize(&argc, argv);
        MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reporter.printBudgets(title, budgets);
        if (more)
            more(reporter);
        printWhere();
        return 0;
    }

    void printWhere() const {
        std::printf("  %s; load average %s before, %s after\n",
                    m_onDisplay ? "on the X display" : "offscreen (not what a user waits for)",
                    qPrintable(m_loadBefore), qPrintable(loadAverages()));
    }

private:
    // What a user waits for is timed on a real display: the X server DISPLAY names, whatever
    // QT_QPA_PLATFORM says.
    static bool useDisplay() {
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr,
                         "No DISPLAY: offscreen figures, not what a user waits for (run under xvfb-run).\n");
            return false;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
        return true;
    }
    // The windows read and store settings; they stay away from the user's own.
    static bool keepSettingsIn(const QTemporaryDir& home) {
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        return true;
    }

    bool m_onDisplay;
    QTemporaryDir m_home;
    bool m_settings;
    FrameClock m_app;
    ServedAnswers m_served;
    QString m_loadBefore;
};

} // namespace bench
