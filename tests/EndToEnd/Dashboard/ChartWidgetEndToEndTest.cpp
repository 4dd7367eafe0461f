/*
 * Follows a chart widget's model from the main horoscope's shared result to the two things it must
 * ask the server for by itself. Calls pass through a recording transport shared by the whole
 * class, so the test can count them by path and decode both the body sent and the answer received.
 * The steps build on one another: the start-up chart has to arrive before the file is opened, and
 * the file's chart has to be in place before a division or an analysis is requested.
 */
#include "DevServerFixture.h"
#include "NvTest.h"
#include "OpeningFileDialogs.h"
#include "RecordingTransport.h"

#include "Models/Chart/AnalysisRequest.h"
#include "Models/Chart/AnalysisResultDto.h"
#include "Services/Calculation/Api/AccountTokenStore.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Api/RemoteCalcService.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Shell/BuildMetadata.h"
#include "Services/Shell/CalcEdition.h"
#include "Services/Ui/FileDialogs.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Horoscope/AnalysisViewModel.h"
#include "ViewModels/Horoscope/ChartInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kit/WindowService.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>

using namespace nv;

namespace {

constexpr int serverWaitMs = 20000;

// Takes the place of the window service and keeps each model it is handed, so the test can count
// and inspect them without a real window being built.
struct RecordedWindows final : ui::WindowService {
    std::vector<std::unique_ptr<QObject>> opened;
    void open(std::unique_ptr<QObject> model) override { opened.push_back(std::move(model)); }
};

} // namespace

/// A chart widget's model on a file's chart, through the program's gateway to the stand-in server that
/// ctest starts: a division the chart answer lacks, then the analysis window.
class ChartWidgetEndToEndTest : public QObject {
    Q_OBJECT

    std::shared_ptr<test::RecordingTransport> m_transport = std::make_shared<test::RecordingTransport>();

private slots:
    void initTestCase() {
        // A failure here ends the set-up, and Qt Test then runs none of the test functions.
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        test::useRecordingGateway(m_transport);
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }

    void aFilesChartFillsThePrimaryModelThenLoadsItsDivisionAndAnalysis() {
        ui::FileDialogs::setInstance(std::make_unique<test::OpeningFileDialogs>(
            test::dataPath(QStringLiteral("horoscope/colombo.vrhf"))));
        auto windows = std::make_shared<RecordedWindows>();
        ui::WindowService::setCurrent(windows);
        // Declared before the model and the window, so it runs after both are destroyed, and also
        // when a failed check returns early.
        const auto restore = qScopeGuard([] {
            ui::FileDialogs::setInstance(nullptr);
            ui::WindowService::setCurrent(nullptr);
        });

        // The window keeps a plain pointer to this model, so the model is declared first and
        // destroyed last.
        ui::MainWindowViewModel vm;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&vm);
        window.show();
        auto* horoscope = window.findChild<ui::MainHoroscopeViewModel*>();
        // The start-up chart has to be in before the file is opened, or its late answer could be
        // taken for the file's.
        QTRY_VERIFY_WITH_TIMEOUT(CalculationBoundary::natalResult() != nullptr, serverWaitMs);
        // Made while the start-up chart is still current, so the comparisons after the file is
        // opened show that the instance moved on with the main model.
        ui::ChartInstanceViewModel* chart =
            horoscope->ensureChartInstance(QStringLiteral("primary"), nullptr);

        test::openFileFromMenu(window);
        QTRY_COMPARE_WITH_TIMEOUT(vm.statusBarMessage(),
                                  QStringLiteral("Main: Nimal Perera · 1985 July 14 06:45:30"), serverWaitMs);
        QCOMPARE(chart->calculationResult(), horoscope->currentResult());
        QCOMPARE(chart->natalChartHouses(), horoscope->natalChartHouses());
        // Kept as the baseline: a change from these houses is the sign that the division's answer
        // has arrived.
        const QList<NatalChartHouse> rasi = chart->natalChartHouses();

        const int vargaCallsBefore = int(m_transport->to("/api/v1/varga").size());
        // The index counts from zero, so 13 is the fourteenth division. The name changes at once,
        // while the houses change only when the answer comes.
        chart->setSelectedDivision(horoscope->divisions().at(13));
        QCOMPARE(chart->selectedDivisionName(), QStringLiteral("Panchamsa (D-5)"));
        QTRY_VERIFY_WITH_TIMEOUT(chart->natalChartHouses() != rasi, serverWaitMs);
        QCOMPARE(m_transport->to("/api/v1/varga").size(), vargaCallsBefore + 1);
        QCOMPARE(chart->natalChartHouses().size(), 12);

        // The result at hand does hold vargas; without this, their absence from the request below
        // would prove nothing.
        QVERIFY(horoscope->currentResult()->tathKalaChart->vargas);
        chart->showAnalysisCommand()->execute();
        QTRY_COMPARE_WITH_TIMEOUT(windows->opened.size(), size_t(1), serverWaitMs);
        const auto analysis = m_transport->to("/api/v1/analysis");
        QCOMPARE(analysis.size(), 1);
        const auto request = CalcWire::decode<AnalysisRequest>(analysis.first().body);
        // The vargas are left out of what is sent, and the equal ascendant ties the request to the
        // file's chart.
        QVERIFY(request.chart && !request.chart->vargas);
        QCOMPARE(request.chart->ascendantLongitude,
                 horoscope->currentResult()->tathKalaChart->ascendantLongitude);
        const auto* shown = qobject_cast<ui::AnalysisViewModel*>(windows->opened.front().get());
        QVERIFY(shown);
        const auto answer = CalcWire::decode<AnalysisResultDto>(analysis.first().answer);
        // An empty title is ruled out first, so the comparison below cannot pass on two blanks.
        QVERIFY(answer.title && !answer.title->isEmpty());
        QCOMPARE(shown->title(), *answer.title);
    }
};

NV_TEST_CLASS(ChartWidgetEndToEndTest)
#include "ChartWidgetEndToEndTest.moc"
