/*
 * Walks the Graphs tab through its first show, a recalculation with chosen dates and planets, and
 * the switch to the magic wheel. The view models start the requests, the views are read for what
 * they show, and the server's own hit counters tell how many calls were made. Those counters are
 * compared as absolute numbers, so they are reset once in the set-up and the steps have to keep
 * their order.
 */
#include "DevServerFixture.h"
#include "NvTest.h"

#include "Controls/Horoscope/GraphControl.h"
#include "Models/Messages/NavigateToTabMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Graphs/GraphSeriesList.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"
#include "ViewModels/Graphs/PlanetOption.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/MainWindowViewModel.h"
#include "Views/Horoscope/GraphsView.h"
#include "Views/Horoscope/MagicWheelView.h"
#include "Views/MainWindow.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QUrlQuery>

using namespace nv;
using nv::ui::GraphsViewModel;
using nv::ui::MagicWheelView;

namespace {

constexpr int serverWaitMs = 20000;

} // namespace

/// The Graphs tab against the stand-in server: one transit graph on the first show with its curves and
/// reports, the reports' sign names in Sinhala, and the magic wheel with its positions.
class GraphsEndToEndTest : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // Asks the server's control interface for its count of calls to one path. The reply is plain
    // text, so it is trimmed and parsed; text that is not a number reads as 0.
    long long hits(const QString& path) {
        return test::devServerControl(m_network, "GET", QStringLiteral("hits"),
                                      QUrlQuery{{QStringLiteral("path"), path}})
            .trimmed()
            .toLongLong();
    }

private slots:
    void initTestCase() {
        QVERIFY2(test::pointAtDevServer(), "the devserver fixture is not running");
        CalcServices::setCurrent(test::devServerGateway());
        LocalizationService::apply(QStringLiteral("en"));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        // Clears what earlier tests may have counted on the same server, since the checks below
        // expect exact totals such as 0 and then 1.
        test::devServerControl(m_network, "POST", QStringLiteral("reset-hits"));
    }

    void cleanupTestCase() { CalcServices::setCurrent(nullptr); }

    void theGraphsTabDrawsItsCurvesReportsAndWheel() {
        // The test changes the language halfway, so the guard puts English back even when a check
        // fails in between.
        const auto restore = qScopeGuard([] { LocalizationService::apply(QStringLiteral("en")); });
        ui::MainWindowViewModel shell;
        ui::MainWindow window(QDir(test::scratchFolder()).filePath(QStringLiteral("window-state.json")));
        window.setViewModel(&shell);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Neither the model nor the view exists before the tab is first shown, and no graph has
        // been requested.
        QVERIFY(!window.resource(QStringLiteral("GraphsVm")) && !window.findChild<ui::GraphsView*>());
        QCOMPARE(hits(QStringLiteral("/api/v1/transit-graph")), 0LL);

        // Model and view are looked up straight after this call without waiting, so the tab has to
        // be built while the message is being delivered.
        Messenger::instance().send(NavigateToTabMessage{AppTab::Graphs});
        auto* graphs = qobject_cast<GraphsViewModel*>(window.resource(QStringLiteral("GraphsVm")));
        auto* view = window.findChild<ui::GraphsView*>();
        QVERIFY(graphs && view);
        // Not calculating is also true before a calculation starts, so the wait asks for a series
        // as well.
        QTRY_VERIFY_WITH_TIMEOUT(!graphs->isCalculating() && !graphs->series()->isEmpty(), serverWaitMs);
        QCOMPARE(hits(QStringLiteral("/api/v1/transit-graph")), 1LL);
        QCOMPARE(view->graph()->drawing().series.size(), 1);
        // More than two points means a sampled curve, not just a line between its ends.
        QVERIFY(view->graph()->drawing().series.first().points.size() > 2);
        QVERIFY(!view->transitEventsBox()->toPlainText().isEmpty());

        // Mercury stands still twice in this range, and the Sun changes sign.
        LocalizationService::apply(QStringLiteral("si-LK"));
        // The offset is in seconds: 19800 / 3600 = 5.5, so both ends of the range are at
        // UTC+05:30.
        graphs->setStartDate(QDateTime(QDate(2026, 2, 1), QTime(10, 0), Qt::OffsetFromUTC, 19800));
        graphs->setEndDate(QDateTime(QDate(2026, 4, 1), QTime(10, 0), Qt::OffsetFromUTC, 19800));
        // Each option is set either way, which clears the default choice and leaves exactly the
        // two planets that the wait for two series relies on.
        for (ui::PlanetOption* option : graphs->planetOptions())
            option->setIsSelected(option->code() == QLatin1String("Su") ||
                                  option->code() == QLatin1String("Me"));
        graphs->calculateCommand()->execute();
        QTRY_VERIFY_WITH_TIMEOUT(!graphs->isCalculating() && graphs->series()->size() == 2, serverWaitMs);
        const QString events = view->transitEventsBox()->toPlainText();
        // The name is looked up in the same language as the report, so the check holds whatever
        // the exact wording is.
        QVERIFY2(events.contains(LocalizationService::getSignName(12, QStringLiteral("si-LK"))),
                 qPrintable(events));
        QVERIFY(!view->positionChangesBox()->toPlainText().isEmpty());
        LocalizationService::apply(QStringLiteral("en"));

        graphs->selectViewMode(1);
        auto* wheelView = window.findChild<MagicWheelView*>();
        QVERIFY(wheelView && wheelView->viewModel());
        ui::MagicWheelViewModel* wheel = wheelView->viewModel();
        // The wheel loads after its view appears, so the call count and the sizes are read only
        // once tracks are there.
        QTRY_VERIFY_WITH_TIMEOUT(!wheel->tracks().isEmpty(), serverWaitMs);
        QCOMPARE(hits(QStringLiteral("/api/v1/magic-wheel")), 1LL);
        QCOMPARE(wheel->tracks().size(), 7);
        QCOMPARE(wheelView->positionRowCount(), 12);

        // Moving the slider asks for positions alone, which have a path and a counter of their
        // own.
        wheelView->timeSlider()->setValue(5000);
        QTRY_VERIFY_WITH_TIMEOUT(hits(QStringLiteral("/api/v1/magic-wheel/positions")) == 1LL, serverWaitMs);
        // The server counts a hit on its side, so the rows may still be waiting for the answer
        // when the count reaches one.
        QTRY_COMPARE_WITH_TIMEOUT(wheelView->positionRowCount(), 12, serverWaitMs);
        QCOMPARE(wheel->positions().size(), 12);
    }
};

NV_TEST_CLASS(GraphsEndToEndTest)
#include "GraphsEndToEndTest.moc"
