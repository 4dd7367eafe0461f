/*
 * Drives a chart session through messages and a fake calculation service, and checks what it sends
 * and stores. A test sends a request, the fake records the call with its token and a gate, and
 * opening or failing the gate supplies the answer; settle then runs the event loop so that the
 * waiting coroutine goes on. The session and the calculation boundary are shared by the tests, so
 * init resets the boundary and installs a new fake, and cleanup ends calls that still wait.
 */
#include "NvTest.h"

#include "FakeCalcService.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"

#include <QFile>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

using namespace nv;
using namespace nv::test;

namespace {

// Each call decodes the fixture into a new object, so comparing shared pointers tells which of two
// equal answers was kept. A missing fixture stops the whole run.
std::shared_ptr<const TathKalaCalculationResult> chartResult() {
    QFile file(dataPath(QStringLiteral("horoscope/main-chart.json")));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture horoscope/main-chart.json");
    return std::make_shared<const TathKalaCalculationResult>(
        CalcWire::decode<TathKalaCalculationResult>(file.readAll()));
}

// isNatal is false by default, as the tests send it. The session passes the request on with the
// flag set, so expected requests are built with natal true.
TathKalaCalculationRequest requestAt(int hour, bool natal = false) {
    TathKalaCalculationRequest r;
    r.targetDateTime = *DateTime::fromParts(1985, 3, 7, hour, 5, 0);
    r.temporaryLatitude = 6.9;
    r.temporaryLongitude = 79.8667;
    r.timeZoneDifference = 5.5;
    r.isNatal = natal;
    return r;
}

std::shared_ptr<const HoroscopeFileMetadata> person(const QString& name) {
    HoroscopeFileMetadata m;
    m.userName = name;
    return std::make_shared<const HoroscopeFileMetadata>(m);
}

// The message is handled inside send, so a test can look at the fake's calls right after asking,
// with no settle between.
void ask(const TathKalaCalculationRequest& request,
         std::shared_ptr<const HoroscopeFileMetadata> metadata = nullptr) {
    Messenger::instance().send(CalculateHoroscopeMessage{
        std::make_shared<const TathKalaCalculationRequest>(request), std::move(metadata)});
}

// Lets awaited answers resume: QCoro hands a finished future to the awaiting coroutine through the
// event loop.
void settle() {
    // Several rounds, because a coroutine that resumes can post further events. Nothing here waits
    // for other threads; work on a worker needs QTRY_COMPARE instead.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

/// Collects what the session sends.
struct Listener : QObject {
    QList<ChartCalculatedMessage> charts;
    QStringList statuses;
    QList<VargaLoadedMessage> loaded;
    // Filled in step with statuses: entry i tells whether status i arrived on the application's
    // thread.
    QList<bool> statusOnUiThread;
    Listener() {
        auto& m = Messenger::instance();
        m.subscribe<ChartCalculatedMessage>(this, [this](const ChartCalculatedMessage& c) { charts << c; });
        m.subscribe<UpdateStatusBarMessage>(this, [this](const UpdateStatusBarMessage& s) {
            statuses << s.value;
            statusOnUiThread << (QThread::currentThread() == qApp->thread());
        });
        m.subscribe<VargaLoadedMessage>(this, [this](const VargaLoadedMessage& v) { loaded << v; });
    }
};

} // namespace

class HoroscopeChartSessionTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    HoroscopeChartSession& session() { return HoroscopeChartSession::instance(); }

private slots:
    // The language is set before the new fake exists, so a recalculation caused by switching back
    // to English cannot count as a call of the next test. The session is touched last so that it
    // exists before the first request is sent.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        CalcServices::setCurrent(m_service);
        session();
    }

    // A gate still closed is failed with a cancellation, which the session drops without a status
    // message. settle comes before the service is removed, so the waiting coroutines finish within
    // their own test.
    void cleanup() {
        // Nothing may stay pending into the next test.
        for (auto& call : m_service->chartCalls) {
            if (!call.gate->isOpen())
                call.gate->fail(OperationCanceledError());
        }
        settle();
        CalcServices::setCurrent(nullptr);
    }

    void onlyTheLaterOfTwoRequestsIsShown_data() {
        QTest::addColumn<bool>("laterAnswersFirst");
        QTest::newRow("answers in reverse order") << true;
        QTest::newRow("answers in request order") << false;
    }
    // The second request cancels the first one's token, yet both calls get an answer, so the
    // session itself has to recognise the superseded one. Either order must end with a single
    // chart, the one asked for at 9.
    void onlyTheLaterOfTwoRequestsIsShown() {
        QFETCH(bool, laterAnswersFirst);
        Listener listener;
        ask(requestAt(6));
        ask(requestAt(9));
        QCOMPARE(m_service->chartCalls.size(), 2);
        QVERIFY(m_service->chartCalls[0].token.isCancellationRequested());
        QVERIFY(!m_service->chartCalls[1].token.isCancellationRequested());
        QVERIFY(m_service->chartCalls[1].request.isNatal);
        QVERIFY(session().isCalculating());

        // The fake ignores cancellation: the superseded answer still arrives, and must be dropped.
        const auto first = chartResult();
        const auto second = chartResult();
        auto& earlier = m_service->chartCalls[0].gate;
        auto& later = m_service->chartCalls[1].gate;
        if (laterAnswersFirst) {
            later->open(second);
            settle();
            // The newer answer ends the calculation even though the older call is still waiting.
            QVERIFY(!session().isCalculating());
            earlier->open(first);
        } else {
            earlier->open(first);
            settle();
            QVERIFY2(session().isCalculating(), "the superseded load cleared the newer one's flag");
            QVERIFY(listener.charts.isEmpty());
            later->open(second);
        }
        settle();

        QVERIFY(!session().isCalculating());
        QCOMPARE(listener.charts.size(), 1);
        const ChartCalculatedMessage& shown = listener.charts.first();
        TathKalaCalculationRequest expected = requestAt(9, true);
        QCOMPARE(*shown.request, expected);
        QCOMPARE(shown.result, second);
        // The message carries no metadata because none was sent, while the stored chart gets
        // metadata with the name New User.
        QVERIFY(!shown.metadata);
        QCOMPARE(CalculationBoundary::natalResult(), second);
        QCOMPARE(CalculationBoundary::currentChart().metadata->userName, QStringLiteral("New User"));
        QVERIFY(listener.statuses.isEmpty());
    }

    void theStartUpChartIsTheMomentChartAndAPersonsIsNot_data() {
        QTest::addColumn<bool>("ofAPerson");
        QTest::newRow("the chart of the moment the program starts with") << false;
        QTest::newRow("a person's chart") << true;
    }
    // A request without metadata replaces the stored moment result; one with a person leaves it
    // alone, and both set the natal result. An earlier moment result is stored first, so that the
    // person's row has something to keep.
    void theStartUpChartIsTheMomentChartAndAPersonsIsNot() {
        QFETCH(bool, ofAPerson);
        const auto earlier = chartResult();
        CalculationBoundary::setMomentResult(earlier);
        ask(requestAt(6), ofAPerson ? person(QStringLiteral("Nimal")) : nullptr);
        const auto answer = chartResult();
        m_service->chartCalls.first().gate->open(answer);
        settle();
        QCOMPARE(CalculationBoundary::natalResult(), answer);
        QCOMPARE(CalculationBoundary::momentResult(), ofAPerson ? earlier : answer);
    }

    void aFailedCalculationKeepsTheShownChart_data() {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("server failure")
            << false << QStringList{QStringLiteral("Chart calculation failed: boom")};
        QTest::newRow("cancelled by the client") << true << QStringList();
    }
    // Shows a chart for 6 o'clock, then fails one for 9. Result, request and metadata must still
    // belong together to the first; updating one of them too early would pair a chart with another
    // request's data. A cancellation stays silent, while another exception puts its text after the
    // prefix.
    void aFailedCalculationKeepsTheShownChart() {
        QFETCH(bool, cancelled);
        const std::exception_ptr failure = cancelled ? std::make_exception_ptr(OperationCanceledError())
                                                     : std::make_exception_ptr(std::runtime_error("boom"));
        const auto metadata = person(QStringLiteral("Nimal"));
        ask(requestAt(6), metadata);
        const auto shown = chartResult();
        m_service->chartCalls[0].gate->open(shown);
        settle();

        // Created after the first chart is shown, so it records just what the failing request
        // causes.
        Listener listener;
        ask(requestAt(9));
        m_service->chartCalls[1].gate->fail(failure);
        settle();

        QTEST(listener.statuses, "statuses");
        QVERIFY(listener.charts.isEmpty());
        QVERIFY(!session().isCalculating());
        QCOMPARE(CalculationBoundary::currentResult(), shown);
        QCOMPARE(*CalculationBoundary::natalRequest(), requestAt(6, true));
        QCOMPARE(CalculationBoundary::natalMetadata(), metadata);
    }

    // A missing service takes the same route as a failed calculation: one status message and a
    // cleared flag, so the session does not stay busy.
    void noCalculationServiceIsReportedAsAFailure() {
        CalcServices::setCurrent(nullptr);
        Listener listener;
        ask(requestAt(6));
        settle();
        QCOMPARE(listener.statuses.size(), 1);
        QVERIFY(listener.statuses.first().startsWith(
            QStringLiteral("Chart calculation failed: No calculation service")));
        QVERIFY(!session().isCalculating());
        CalcServices::setCurrent(m_service);
    }

    void storeEventsRaisedOnAWorkerArriveOnTheUiThread() {
        Listener listener;
        const auto chart = std::make_shared<const ChartDto>();
        // waitForFinished blocks this thread without running its event loop. A posted message
        // therefore cannot have arrived by the next check, while a direct send from the worker
        // would already have filled statuses.
        QtConcurrent::run([chart] {
            VargaStore::raiseFailed(QStringLiteral("Divisional chart D9.1 failed: boom"));
            emit VargaStore::events().loaded(chart);
        }).waitForFinished();
        QVERIFY2(listener.statuses.isEmpty(), "sent on the worker instead of posted");
        // QTRY_COMPARE runs the event loop until the value matches or the time is up, which lets
        // the posted events through.
        QTRY_COMPARE(listener.statuses, QStringList{QStringLiteral("Divisional chart D9.1 failed: boom")});
        QCOMPARE(listener.statusOnUiThread, QList<bool>{true});
        QTRY_COMPARE(listener.loaded.size(), 1);
        QCOMPARE(listener.loaded.first().chart, chart);
    }

    // With no natal chart stored, a language switch asks for nothing; with one, the same request
    // and metadata go through the calculation again. The first pair of switches ends in English,
    // so that the later switch is a real change.
    void aLanguageSwitchCalculatesTheNatalChartAgain() {
        LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY2(m_service->chartCalls.isEmpty(), "a switch without a chart asked for one");
        LocalizationService::apply(QStringLiteral("en"));

        const auto metadata = person(QStringLiteral("Nimal"));
        ask(requestAt(6), metadata);
        m_service->chartCalls[0].gate->open(chartResult());
        settle();

        Listener listener;
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(m_service->chartCalls.size(), 2);
        QCOMPARE(m_service->chartCalls[1].request, requestAt(6, true));
        m_service->chartCalls[1].gate->open(chartResult());
        settle();
        QCOMPARE(listener.charts.size(), 1);
        QCOMPARE(listener.charts.first().metadata, metadata);
    }
};

NV_TEST_CLASS(HoroscopeChartSessionTest)
#include "HoroscopeChartSessionTest.moc"
