/*
 * Drives a real main window over HTTP against the development server and checks what the Charts
 * tab draws from the answers. The set-up wraps the remote service in a path recorder and installs
 * it as the current service, so that the window's requests are noted on their way out. The test
 * waits for the start-up chart, opens a chart file through the menu, moves to the tab and compares
 * its gallery and grid with the result held by the horoscope view model. It then changes the
 * language, opens the file again and repeats the grid check on the new result.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"
#include "PathRecordingCalcService.h"

#include "Controls/Horoscope/SarvatobhadraGridControl.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Http/QtHttpTransport.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/ChartSlotViewModel.h"
#include "ViewModels/Horoscope/ChartsViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/ChartsView.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>

using namespace nv;

namespace {

// The limit for each wait. The polling macros return as soon as their condition holds, so a large
// value costs time only when a test fails.
constexpr int chartServerWaitMs = 20000;

// Looks for one character of the Unicode Sinhala block, U+0D80 to U+0DFF. Mixed text such as a
// Sinhala word beside digits passes, and empty text does not.
bool inSinhala(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[\\x{0D80}-\\x{0DFF}]")));
}

/// Every body of the chart's grid rows shows in the outer cell named by its nakshatra.
void everyBodyInItsNakshatra(const TathKalaCalculationResult& result, const ui::ChartsView& view) {
    // The cells come row by row from a 9 by 9 grid: index 17 gives row 17 / 9 = 1 and column 17 %
    // 9 = 8, which is on the edge, while index 12 gives row 1 and column 3, which is inside. A
    // failed check here returns from this helper alone. The test is marked failed, but its caller
    // carries on.
    const QList<ui::SarvatobhadraCellLook> cells = view.grid()->cells();
    QCOMPARE(cells.size(), 81);
    QVERIFY(result.gridRows && !result.gridRows->isEmpty());
    for (const TathKalaGridRowDto& row : *result.gridRows) {
        const QString label = LocalizationService::getBodyAbbreviation(row.planet.value_or(QString()));
        bool found = false;
        for (int i = 0; i < cells.size(); ++i) {
            const int r = i / 9;
            const int c = i % 9;
            const bool outer = r == 0 || r == 8 || c == 0 || c == 8;
            // A cell can hold several bodies with spaces between them. Splitting compares whole
            // abbreviations, so a label that is merely part of another one does not count as
            // found.
            if (outer && cells.at(i).caption == row.nakshatra.value_or(QString()))
                found = cells.at(i).planets.split(QLatin1Char(' ')).contains(label);
        }
        QVERIFY2(found,
                 qPrintable(row.planet.value_or(QString()) + " in " + row.nakshatra.value_or(QString())));
    }
}

} // namespace

/// The Charts tab on a file's chart, through the program's gateway to the stand-in server that ctest
/// starts, in English and then in Sinhala.
class ChartsTabEndToEndTest : public QObject {
    Q_OBJECT

    std::shared_ptr<test::PathRecordingCalcService> m_service;

private slots:
    void initTestCase() {
        // A failure here returns from the set-up, and Qt Test then runs none of the test
        // functions, so a missing server is reported once and not as a row of timeouts.
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        const CalcEdition::Clients clients = CalcEdition::build(
            BuildMetadata::program(), [] { return std::make_shared<QtHttpTransport>(); },
            AccountTokenStore::makeDefault());
        // The test keeps its own shared pointer to the recorder, because it has to read the
        // recorded paths after the service has been handed over.
        m_service = std::make_shared<test::PathRecordingCalcService>(
            std::make_shared<RemoteCalcService>(clients.calculationHttp));
        CalcServices::setCurrent(m_service);
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }
    void cleanupTestCase() {
        // Both settings are global to the process, so they are put back here.
        CalcServices::setCurrent(nullptr);
        LocalizationService::apply(QStringLiteral("en"));
    }

    void aFilesChartFillsTheGalleryAndTheGrid() {
        // The replacement picker answers with the file's path at once. A real dialog would wait
        // for a user.
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
        // A failing check leaves the function early, so the picker is restored by a guard. As it
        // is declared before the window, the guard runs after the window is destroyed.
        const auto restore = qScopeGuard([] { ui::FileDialogs::setInstance(nullptr); });
        // Declared before the window, which keeps a pointer to it, so that it is destroyed after
        // the window.
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
        // The window calculates a chart of its own at the start. Waiting for it first keeps that
        // answer from being mixed up with the file's.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, chartServerWaitMs);

        test::openFileFromMenu(window);
        QTRY_COMPARE_WITH_TIMEOUT(vm.statusBarMessage(),
                                  QStringLiteral("Main: Nimal Perera · 1985 July 14 06:45:30"),
                                  chartServerWaitMs);
        // Kept for the Sinhala half of the test, which recognises the next chart by its being a
        // different result object.
        const auto result = horoscope->currentResult();
        QVERIFY(result);

        // Sent before the view is looked up, so the test does not depend on the view being there
        // while its tab is hidden.
        Messenger::instance().send(NavigateToTabMessage{AppTab::Charts});
        auto* view = window.findChild<ui::ChartsView*>(QStringLiteral("ChartsTabView"));
        QVERIFY(view);
        // The view has to show the horoscope's own charts model. With a separate one, the gallery
        // could be full and still not follow the opened file.
        QCOMPARE(view->viewModel(), horoscope->chartsTab());
        for (const ui::ChartSlotViewModel* slot : view->viewModel()->gallerySlots()) {
            QVERIFY2(!slot->title().isEmpty(), qPrintable(QString::number(slot->slotIndex())));
            QCOMPARE(slot->houses()->size(), 12);
        }
        // The chart answer carries the twelve divisions: none is fetched.
        QVERIFY2(!m_service->paths.contains(QStringLiteral("/api/v1/varga")),
                 qPrintable(m_service->paths.join(' ')));
        everyBodyInItsNakshatra(*result, *view);

        // In Sinhala the server names the nakshatras in Sinhala, and the bodies follow the new chart.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The language is changed first, so that this second calculation is made under Sinhala.
        test::openFileFromMenu(window);
        QTRY_VERIFY_WITH_TIMEOUT(horoscope->currentResult() != result, chartServerWaitMs);
        const auto sinhala = horoscope->currentResult();
        QVERIFY(inSinhala(sinhala->gridRows->first().nakshatra.value_or(QString())));
        // Index 1 is row 0, column 1, the outer cell next to the top left corner.
        QVERIFY(inSinhala(view->grid()->cells().at(1).caption));
        everyBodyInItsNakshatra(*sinhala, *view);
        for (const ui::ChartSlotViewModel* slot : view->viewModel()->gallerySlots())
            QVERIFY2(!slot->title().isEmpty(), qPrintable(QString::number(slot->slotIndex())));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated moc code included after the class,
// or the program does not link.
NV_TEST_CLASS(ChartsTabEndToEndTest)
#include "ChartsTabEndToEndTest.moc"
