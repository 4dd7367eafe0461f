/*
 * Drives the KP view model through its commands and setters and checks two things: the requests it
 * posts and the state it then shows. Each test builds a model on a fixed clock and fixed settings.
 * The fake service installed by init records the requests. A reply comes either at once, through
 * the wireAnswer callback, or later, when the test opens or fails the gate of a recorded call,
 * which lets a test choose the order in which replies arrive. Language, current chart, current
 * service and messenger are program-wide state, so init and cleanup must put the first three back
 * around each test.
 */
#include "FakeCalcService.h"
#include "KpSamples.h"
#include "NvTest.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/RequestPrintSelectionMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Calculation/Http/HttpRequestError.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/KpSectionDashboardViewModel.h"
#include "ViewModels/Kp/KpStepUnitOption.h"
#include "ViewModels/Kp/KpViewModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::KpSectionDashboardViewModel;
using nv::ui::KpViewModel;

namespace {

const QString horaryPath = QStringLiteral("/api/v1/kp/horary");
const QString gocharaPath = QStringLiteral("/api/v1/kp/gochara");
const DateTime kpClockMoment = kpAt(2026, 1, 31, 10);

// Stands in for the system clock when a model is built. The moment is rebuilt from its ticks with
// kind Local, so the tests start from 31 January 2026, 10:00, on whatever day they run.
DateTime fixedClock() {
    return DateTime(kpClockMoment.ticks(), DateTime::Kind::Local);
}

// startsWithTextsAndUnits expects these coordinates as text. 6.9271 is 6° and 55.626 minutes,
// rounded to 56′; 79.8612 is 79° and 51.672 minutes, rounded to 52′. Changing a value here means
// changing that text too.
HoroscopeSettings fixedSettings() {
    HoroscopeSettings settings;
    settings.locationTime.setTathKalaLatitude(6.9271);
    settings.locationTime.setTathKalaLongitude(79.8612);
    return settings;
}

// Looks the text up in the language active at the moment of the call, so an expected value
// computed after a language switch is in the new language.
QString localizedText(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

// A body that is not a JSON object gives an empty object here, and a missing number then reads as
// 0 through toInt.
QJsonObject bodyOf(const FakeCalcService::WireCall& call) {
    return QJsonDocument::fromJson(call.body).object();
}

QByteArray encoded(const KpChartResult& result) {
    return CalcWire::encode(result);
}

/// Stores a natal chart whose KP part has `houses` cusp rows, as the chart session does.
std::shared_ptr<const TathKalaCalculationRequest> storeNatal(int houses, int hour = 6) {
    TathKalaCalculationResult result;
    QList<KpBhavaRowDto> rows;
    for (int i = 1; i <= houses; ++i)
        rows.append(kpBhavaRow(QString::number(i)));
    result.kpBhavaRows = rows;
    result.kpGrahaRows = QList<KpGrahaRowDto>{kpGrahaRow(QStringLiteral("Su"))};
    result.kpRulingPlanets = kpRulingPlanets(5);
    result.kpSignificators =
        QList<KpSignificatorRowDto>{kpSignificatorRow(QStringLiteral("1"), QStringLiteral("Su"))};
    KpChartResult kp = kpResult(KpChartKind::Natal);
    // The same hour goes into the chart's question time and the request's target time. Calls with
    // different hours, such as 6 and 7, therefore store natal charts that can be told apart.
    kp.questionTime = kpAt(1990, 5, 1, hour);
    kp.dasaPeriods = QList<DasaPeriodDto>();
    result.kpChart = kp;
    TathKalaCalculationRequest request;
    request.targetDateTime = kpAt(1990, 5, 1, hour);
    request.isNatal = true;
    auto shared = std::make_shared<const TathKalaCalculationRequest>(request);
    // Replaces the program-wide chart but sends no ChartCalculatedMessage. A test that wants an
    // existing model to react to the new chart has to send that message itself.
    CalculationBoundary::setCurrentChart(shared, nullptr,
                                         std::make_shared<const TathKalaCalculationResult>(result));
    return shared;
}

/// Records what the program would show in the status bar and print.
class MessageSpy : public QObject {
public:
    QStringList statuses;
    QList<RequestPrintSelectionMessage> prints;
    // Tests declare the spy ahead of the model. It is then subscribed before the model can send
    // anything, and, as locals are destroyed in reverse order, it also outlives the model.
    MessageSpy() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
        Messenger::instance().subscribe<RequestPrintSelectionMessage>(
            this, [this](const RequestPrintSelectionMessage& m) { prints << m; });
    }
};

} // namespace

/// The KP tab against a calculation double: questions, steps, the gochara cast, late and failing
/// answers, the birth section and the language switch.
class KpViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    // The constructor already reads the natal chart and the language, so a test that needs a
    // stored chart at the start calls storeNatal before this.
    std::unique_ptr<KpViewModel> model() {
        return std::make_unique<KpViewModel>(&fixedClock, &fixedSettings);
    }

    /// Answers every horary and gochara call at once with `result` of the path's kind.
    void answerAll() {
        // Once set, this callback also serves later calls, until a test replaces it. Setting it to
        // nullptr leaves new calls open, to be answered through their gates.
        m_service->wireAnswer = [](const QString& path, const QByteArray& body) -> std::optional<QByteArray> {
            if (path == horaryPath) {
                KpChartResult result = kpResult(KpChartKind::Horary);
                // The number is copied from the request into the reply, so a cast for question 7
                // comes back as a chart for 7, as the model would expect.
                result.kpNumber =
                    QJsonDocument::fromJson(body).object().value(QStringLiteral("kpNumber")).toInt();
                return encoded(result);
            }
            return encoded(kpResult(KpChartKind::Gochara));
        };
    }

    // Runs the event loop while it waits, which lets pending replies reach the model. It returns
    // as soon as the condition holds, or false after 5 seconds, so callers wrap it in QVERIFY.
    static bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }

private slots:
    // Runs before each test and each data row. The language is fixed first because several tests
    // compare English texts, and the stored chart is cleared so that no natal chart leaks in from
    // an earlier test.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        // Dasa requests get an empty list, since these tests look at the chart sections and not at
        // the periods.
        m_service->dasaAnswer = [](const DasaRequest&) { return QList<DasaPeriodDto>(); };
        CalcServices::setCurrent(m_service);
    }

    void cleanup() {
        // Many tests end with calls still unanswered. Ending them as cancelled lets the code that
        // awaits them finish; calls already answered are skipped, as their gate is open.
        for (auto& call : m_service->wireCalls) {
            if (!call.gate->isOpen())
                call.gate->fail(OperationCanceledError());
        }
        for (auto& call : m_service->chartCalls) {
            if (!call.gate->isOpen())
                call.gate->fail(OperationCanceledError());
        }
        // The failed gates need a turn of the event loop to resume their waiters. This has to
        // happen while the service is still installed, hence before setCurrent(nullptr).
        QTest::qWait(20);
        LocalizationService::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    void startsWithTextsAndUnits() {
        auto vm = model();
        QCOMPARE(vm->stepUnits().size(), 8);
        QCOMPARE(vm->stepUnits().at(4)->unit(), QStringLiteral("10day"));
        QCOMPARE(vm->stepUnits().at(7)->label(), QStringLiteral("10 Years"));
        // The indexes count from 0 in the list of eight units. Index 2 is the hour, as the later
        // step from 10:00 to 09:00 shows, and index 4 is ten days.
        QCOMPARE(vm->horaryDashboard()->stepUnitIndex(), 2);
        QCOMPARE(vm->gocharaDashboard()->stepUnitIndex(), 3);
        QCOMPARE(vm->horaryDateTime(), kpClockMoment);
        QCOMPARE(vm->horaryDashboard()->title(), QStringLiteral("KP Horary (Prashna)"));
        QCOMPARE(vm->birthDashboard()->emptyHint(), localizedText("NvString.Kp.Birth.Empty"));
        QCOMPARE(vm->horaryDashboard()->emptyHint(), localizedText("NvString.Kp.Horary.Empty"));
        QCOMPARE(vm->gocharaDashboard()->emptyHint(), QString());
        QCOMPARE(vm->gocharaDashboard()->locationText(), QStringLiteral("6°56′ N, 79°52′ E"));
        // Building the model must not post a request; casts start with a question or with the
        // first visit to the gochara section.
        QVERIFY(m_service->wireCalls.isEmpty());
    }

    // Question numbers run from 1 to 249. Values outside are moved to the nearer end and still
    // cast: -4 becomes 1 and 250 becomes 249.
    void questionNumberIsKeptInRange_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("cast");
        QTest::newRow("0 casts 1") << 0 << 1;
        QTest::newRow("negative casts 1") << -4 << 1;
        QTest::newRow("7 casts 7") << 7 << 7;
        QTest::newRow("250 casts 249") << 250 << 249;
    }
    void questionNumberIsKeptInRange() {
        QFETCH(int, asked);
        QFETCH(int, cast);
        auto vm = model();
        QSignalSpy sections(vm.get(), &KpViewModel::selectedSectionChanged);
        const DateTime question = kpAt(2025, 6, 1, 8, 15);
        vm->castHoraryQuestion(asked, question, std::nullopt);
        // There is no wait before this check: the request has to be posted before
        // castHoraryQuestion returns. The call stays unanswered, so all the checks below concern
        // state that is set without a reply.
        QCOMPARE(m_service->callsTo(horaryPath).size(), 1);
        QCOMPARE(bodyOf(m_service->callsTo(horaryPath).first()).value(QStringLiteral("kpNumber")).toInt(),
                 cast);
        QCOMPARE(vm->horaryDashboard()->horaryNumber(), cast);
        QVERIFY(vm->isHoraryTimePinned());
        QCOMPARE(vm->horaryDateTime(), question);
        QCOMPARE(vm->horaryDashboard()->sectionDateTime(), question);
        QCOMPARE(vm->selectedSectionIndex(), 1);
        QCOMPARE(vm->activeDashboard(), vm->horaryDashboard());
        // Casting moves from section 0 to section 1 and must announce that change exactly once.
        QCOMPARE(sections.size(), 1);
    }

    void selectingNotifiesSixPropertiesInOrder() {
        auto vm = model();
        QStringList changing;
        QStringList changed;
        connect(vm.get(), &KpViewModel::propertyChanging, this, [&](const QString& n) { changing << n; });
        connect(vm.get(), &KpViewModel::propertyChanged, this, [&](const QString& n) { changed << n; });
        // The index is limited to the last section, so 5 selects 2, the gochara section.
        vm->selectSectionCommand()->execute(5);
        const QStringList six{QStringLiteral("SelectedSectionIndex"), QStringLiteral("ActiveDashboard"),
                              QStringLiteral("IsBirthSection"),       QStringLiteral("IsHorarySection"),
                              QStringLiteral("IsGocharaSection"),     QStringLiteral("IsTimeSection")};
        QCOMPARE(vm->selectedSectionIndex(), 2);
        // The six names must open the list of changing signals and close the list of changed
        // signals. Taking the first six of one and the last six of the other leaves room for other
        // notifications in between, such as those caused by the cast that the selection starts.
        QCOMPARE(changing.mid(0, 6), six);
        QCOMPARE(changed.mid(changed.size() - 6), six);
    }

    void steppingBackTenDaysPins() {
        auto vm = model();
        answerAll();
        vm->castHoraryQuestion(7, kpAt(2025, 6, 11, 8), std::nullopt);
        QVERIFY(waitFor([&] { return vm->horaryDashboard()->hasData(); }));
        // Index 4 is the ten-day unit, so the step goes from 11 June to 1 June.
        vm->horaryDashboard()->setStepUnitIndex(4);
        vm->stepActiveCommand()->execute(QStringLiteral("-"));
        QCOMPARE(vm->horaryDateTime(), kpAt(2025, 6, 1, 8));
        QCOMPARE(m_service->callsTo(horaryPath).size(), 2);
        // An empty sign counts as forward, which brings the time back to 11 June.
        vm->stepActive(QString());
        QCOMPARE(vm->horaryDateTime(), kpAt(2025, 6, 11, 8));
    }

    void stepBeforeAnyQuestionPinsAndSendsNothing() {
        auto vm = model();
        // Selecting the horary section does not cast by itself. The step still moves the clock
        // time back one hour, from 10:00 to 09:00, and pins it, but without a question there is
        // nothing to send.
        vm->selectSection(1);
        vm->stepActive(QStringLiteral("-"));
        QCOMPARE(vm->horaryDateTime(), kpAt(2026, 1, 31, 9));
        QVERIFY(vm->isHoraryTimePinned());
        QVERIFY(m_service->wireCalls.isEmpty());
    }

    void birthSectionNeverSteps() {
        auto vm = model();
        // A new model is on section 0, the birth section. Steps and unit changes there must leave
        // the times, pins and units of the other two sections untouched.
        vm->stepActive(QStringLiteral("+"));
        vm->changeStepUnit(QStringLiteral("+"));
        QCOMPARE(vm->horaryDateTime(), kpClockMoment);
        QVERIFY(!vm->isHoraryTimePinned() && !vm->isGocharaTimePinned());
        QCOMPARE(vm->horaryDashboard()->stepUnitIndex(), 2);
        QCOMPARE(vm->gocharaDashboard()->stepUnitIndex(), 3);
        QVERIFY(m_service->wireCalls.isEmpty());
    }

    void stepUnitStaysWithinTheEight() {
        auto vm = model();
        vm->selectSection(1);
        vm->horaryDashboard()->setStepUnitIndex(7);
        vm->changeStepUnitCommand()->execute(QStringLiteral("+"));
        QCOMPARE(vm->horaryDashboard()->stepUnitIndex(), 7);
        vm->horaryDashboard()->setStepUnitIndex(0);
        vm->changeStepUnit(QStringLiteral("-"));
        QCOMPARE(vm->horaryDashboard()->stepUnitIndex(), 0);
        // At either end the unit stays where it is. A sign other than minus counts as forward, so
        // "x" moves from 0 to 1.
        vm->changeStepUnit(QStringLiteral("x"));
        QCOMPARE(vm->horaryDashboard()->stepUnitIndex(), 1);
    }

    // The step text is read as signs followed by a unit. Without a sign it goes forward, and two
    // minus signs still mean one step back. Month and year steps fall back to the last day the
    // target month has: 31 January becomes 28 February in 2026 and 29 February in 2028. An unknown
    // or empty unit, or a result outside years 1 to 9999, returns the start unchanged.
    void applyStep_data() {
        QTest::addColumn<DateTime>("from");
        QTest::addColumn<QString>("step");
        QTest::addColumn<DateTime>("to");
        const DateTime jan31 = kpAt(2026, 1, 31, 10);
        const DateTime leapJan31 = kpAt(2028, 1, 31, 10);
        QTest::newRow("+month keeps the month's last day") << jan31 << "+month" << kpAt(2026, 2, 28, 10);
        QTest::newRow("+month in a leap year") << leapJan31 << "+month" << kpAt(2028, 2, 29, 10);
        QTest::newRow("a unit without sign steps forward") << jan31 << "hour" << kpAt(2026, 1, 31, 11);
        QTest::newRow("--day steps back") << jan31 << "--day" << kpAt(2026, 1, 30, 10);
        QTest::newRow("-sec") << jan31 << "-sec" << kpAt(2026, 1, 31, 9, 59, 59);
        QTest::newRow("+min") << jan31 << "+min" << kpAt(2026, 1, 31, 10, 1);
        QTest::newRow("-10day") << jan31 << "-10day" << kpAt(2026, 1, 21, 10);
        QTest::newRow("29 February +year") << kpAt(2028, 2, 29, 10) << "+year" << kpAt(2029, 2, 28, 10);
        QTest::newRow("-10year") << jan31 << "-10year" << kpAt(2016, 1, 31, 10);
        QTest::newRow("an unknown unit changes nothing") << jan31 << "xyz" << jan31;
        QTest::newRow("signs alone change nothing") << jan31 << "+-" << jan31;
        QTest::newRow("empty changes nothing") << jan31 << "" << jan31;
        QTest::newRow("past year 9999 changes nothing")
            << kpAt(9999, 3, 1, 10) << "+10year" << kpAt(9999, 3, 1, 10);
        QTest::newRow("before year 1 changes nothing") << kpAt(1, 1, 1, 0) << "-sec" << kpAt(1, 1, 1, 0);
    }
    void applyStep() {
        QFETCH(DateTime, from);
        QFETCH(QString, step);
        QFETCH(DateTime, to);
        // The kind is set to Local explicitly so that the last check can show that a step carries
        // it over, also in the rows where nothing changes.
        const DateTime local(from.ticks(), DateTime::Kind::Local);
        const DateTime result = KpViewModel::applyStep(local, step);
        QCOMPARE(result, to);
        QCOMPARE(result.kind(), DateTime::Kind::Local);
    }

    void firstGocharaSelectionCastsOnce() {
        auto vm = model();
        answerAll();
        vm->selectSection(2);
        QCOMPARE(m_service->callsTo(gocharaPath).size(), 1);
        QVERIFY(waitFor([&] { return vm->gocharaDashboard()->hasData(); }));
        QCOMPARE(vm->gocharaDashboard()->bhavaRows()->size(), 2);
        vm->selectSection(0);
        vm->selectSection(2);
        // Coming back to a section that already has data must not cast again, so the count stays
        // at 1.
        QCOMPARE(m_service->callsTo(gocharaPath).size(), 1);
        // Without a natal chart the transit chart stands for it too.
        const QJsonObject body = bodyOf(m_service->callsTo(gocharaPath).first());
        QCOMPARE(body.value(QStringLiteral("natal")), body.value(QStringLiteral("transit")));
    }

    void gocharaUsesTheNatalChart() {
        storeNatal(2);
        auto vm = model();
        // The stored chart goes out as the natal part and the transit differs from it. The request
        // is read without being answered.
        vm->selectSection(2);
        const QJsonObject body = bodyOf(m_service->callsTo(gocharaPath).first());
        QVERIFY(body.value(QStringLiteral("natal")) != body.value(QStringLiteral("transit")));
        QVERIFY(body.value(QStringLiteral("natal")).toObject().value(QStringLiteral("isNatal")).toBool());
    }

    void anOlderHoraryAnswerIsDropped() {
        auto vm = model();
        vm->castHoraryQuestion(7, kpAt(2025, 6, 1, 8), std::nullopt);
        vm->castHoraryQuestion(8, kpAt(2025, 6, 1, 9), std::nullopt);
        QCOMPARE(m_service->callsTo(horaryPath).size(), 2);
        KpChartResult newer = kpResult(KpChartKind::Horary);
        newer.kpNumber = 8;
        KpChartResult older = kpResult(KpChartKind::Horary);
        older.kpNumber = 7;
        // Replies arrive in reverse order: the call at index 1, for question 8, is answered first,
        // and then the older one for question 7.
        m_service->callsTo(horaryPath).at(1).gate->open(encoded(newer));
        QVERIFY(waitFor([&] { return vm->horaryDashboard()->hasData(); }));
        m_service->callsTo(horaryPath).at(0).gate->open(encoded(older));
        // Nothing visible should happen now, so there is no condition to wait for. The pause gives
        // the late reply time to do harm before the check that the first info row still shows 8.
        QTest::qWait(50);
        QCOMPARE(vm->horaryDashboard()->infoRows()->items().first().value, QStringLiteral("8"));
    }

    void printAsksForTheKpTab() {
        MessageSpy spy;
        auto vm = model();
        vm->printCommand()->execute();
        QCOMPARE(spy.prints.size(), 1);
        QCOMPARE(spy.prints.first().module, std::optional<AppModule>(AppModule::Horoscope));
        QCOMPARE(spy.prints.first().tab, std::optional<AppTab>(AppTab::Kp));
    }

    void horaryWithoutChart() {
        MessageSpy spy;
        auto vm = model();
        answerAll();
        vm->castHoraryQuestion(7, kpAt(2025, 6, 1, 8), std::nullopt);
        QVERIFY(waitFor([&] { return vm->horaryDashboard()->hasData(); }));

        // An empty optional is a completed reply that carries no chart, unlike a missing callback,
        // which leaves the call open. The model must clear the section and say that the chart is
        // unavailable.
        m_service->wireAnswer = [](const QString&, const QByteArray&) { return std::optional<QByteArray>(); };
        vm->castHoraryQuestion(9, kpAt(2025, 6, 1, 8), std::nullopt);
        KpSectionDashboardViewModel* horary = vm->horaryDashboard();
        QVERIFY(waitFor([&] { return !horary->hasData(); }));
        QVERIFY(horary->bhavaRows()->isEmpty() && horary->grahaRows()->isEmpty());
        QVERIFY(!horary->kpChart());
        QVERIFY(horary->infoRows()->isEmpty());
        QCOMPARE(horary->emptyHint(), localizedText("NvString.Kp.Horary.Unavailable"));
        QVERIFY(horary->showEmptyHint());
        // Comparing the whole list also proves that the successful cast before it wrote nothing to
        // the status bar.
        QCOMPARE(spy.statuses, QStringList{localizedText("NvString.Kp.Horary.Unavailable")});

        LocalizationService::apply(QStringLiteral("si-LK"));
        // The hint must follow the language and still say unavailable; falling back to the text
        // for an empty section would hide the failure.
        QCOMPARE(horary->emptyHint(), localizedText("NvString.Kp.Horary.Unavailable"));
        LocalizationService::apply(QStringLiteral("en"));

        answerAll();
        vm->castHoraryQuestion(7, kpAt(2025, 6, 1, 8), std::nullopt);
        QVERIFY(waitFor([&] { return horary->hasData(); }));
        // A good reply also resets the hint, although it is not on show while there is data.
        QCOMPARE(horary->emptyHint(), localizedText("NvString.Kp.Horary.Empty"));
    }

    void aCalculatedChartRefillsBirthAndRecastsSectionsWithData() {
        auto vm = model();
        QVERIFY(!vm->birthDashboard()->hasData());
        answerAll();
        vm->castHoraryQuestion(7, kpAt(2025, 6, 1, 8), std::nullopt);
        QVERIFY(waitFor([&] { return vm->horaryDashboard()->hasData(); }));

        storeNatal(12);
        ChartCalculatedMessage message;
        message.request = CalculationBoundary::natalRequest();
        message.result = CalculationBoundary::natalResult();
        // The handler fills the birth section before send returns, so the row count is checked
        // without waiting.
        Messenger::instance().send(message);
        QCOMPARE(vm->birthDashboard()->bhavaRows()->size(), 12);
        QVERIFY(vm->birthDashboard()->hasData());
        QCOMPARE(vm->birthDashboard()->ascendantName(), QStringLiteral("Taurus"));
        QVERIFY(!vm->birthDashboard()->showRulingStrip());
        // Horary had data and is cast again, which makes two calls. Gochara was never opened, so
        // it stays at none.
        QCOMPARE(m_service->callsTo(horaryPath).size(), 2);
        QCOMPARE(m_service->callsTo(gocharaPath).size(), 0);
    }

    void aBirthAnswerForAnOlderNatalChartIsDropped() {
        storeNatal(12, 6);
        auto vm = model();
        QCOMPARE(vm->birthDashboard()->bhavaRows()->size(), 12);
        // The switch makes the model ask for the natal chart again, and that call is left open
        // while the stored chart changes.
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(m_service->chartCalls.size(), 1);
        storeNatal(3, 7);
        auto stale = std::make_shared<TathKalaCalculationResult>(*CalculationBoundary::natalResult());
        // Three row counts tell the outcomes apart: 12 are on show, 3 belong to the newly stored
        // chart and 1 to the late reply. Staying at 12 proves that the reply for the 6 o'clock
        // chart was dropped.
        stale->kpBhavaRows = QList<KpBhavaRowDto>{kpBhavaRow(QStringLiteral("x"))};
        m_service->chartCalls.first().gate->open(stale);
        QTest::qWait(50);
        QCOMPARE(vm->birthDashboard()->bhavaRows()->size(), 12);
    }

    void aFailingGocharaCastSaysSoAndKeepsTheRows() {
        MessageSpy spy;
        auto vm = model();
        answerAll();
        vm->selectSection(2);
        QVERIFY(waitFor([&] { return vm->gocharaDashboard()->hasData(); }));
        // Without the callback the next cast stays open, so the test can fail it by hand.
        m_service->wireAnswer = nullptr;
        vm->stepActive(QStringLiteral("+"));
        QCOMPARE(m_service->callsTo(gocharaPath).size(), 2);
        m_service->callsTo(gocharaPath).last().gate->fail(HttpRequestError(QStringLiteral("Server down")));
        QVERIFY(waitFor([&] { return !spy.statuses.isEmpty(); }));
        QVERIFY(spy.statuses.first().startsWith(QStringLiteral("Chart calculation failed: ")));
        QVERIFY(spy.statuses.first().contains(QStringLiteral("Server down")));
        // After a failed cast the rows of the last good one remain, whereas a reply without a
        // chart clears its section in horaryWithoutChart.
        QCOMPARE(vm->gocharaDashboard()->bhavaRows()->size(), 2);
        QVERIFY(vm->gocharaDashboard()->hasData());
    }

    void supersededCastsStaySilent() {
        MessageSpy spy;
        auto vm = model();
        vm->selectSection(2);
        vm->stepActive(QStringLiteral("+"));
        // A real error must stay silent when a later cast has replaced the one it belongs to, and
        // a cancellation must stay silent even for the latest cast.
        m_service->callsTo(gocharaPath).first().gate->fail(HttpRequestError(QStringLiteral("late")));
        m_service->callsTo(gocharaPath).last().gate->fail(OperationCanceledError());
        QTest::qWait(50);
        QVERIFY(spy.statuses.isEmpty());
    }
};

// The test class has Q_OBJECT and lives in a .cpp file, so the moc output has to be included
// below, after the class is complete.
NV_TEST_CLASS(KpViewModelTest)
#include "KpViewModelTest.moc"
