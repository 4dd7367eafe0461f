#pragma once

// The start of every benchmark that shows windows: offscreen, a throw-away settings folder (windows read
// and store settings; keep them away from the user's own), the bundled fonts, the dark theme, English.

#include "MedianReporter.h"
#include "Services/Fonts/AppFonts.h"
#include "Services/Localization/Ui/LocalizationUi.h"
#include "Services/Ui/UiThemeManager.h"

#include <QApplication>
#include <QFont>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace nv::bench {

/// With a title, the medians are checked against `budgets` at the end.
inline int runWindowBenchmarks(int argc, char** argv, const char* title = nullptr,
                               std::initializer_list<::bench::MedianReporter::Budget> budgets = {}) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    AppFonts::registerBundled();
    QApplication::setFont(QFont(AppFonts::uiFamily));
    ui::UiThemeManager::apply(&app, QStringLiteral("nv-dark"), 1.0);
    LocalizationUi::apply(QStringLiteral("en"));
    benchmark::Initialize(&argc, argv);
    if (title) {
        ::bench::MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        reporter.printBudgets(title, budgets);
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace nv::bench
