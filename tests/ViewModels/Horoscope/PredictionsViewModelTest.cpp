/*
 * Drives the predictions view model against a fake calculation service that records each transit
 * request and holds it open until a test answers or fails it through the call's gate. Charts reach
 * the view model by two routes: stored in the shared calculation boundary, or sent as a message
 * that a calculation has finished. What goes out is read back by decoding the recorded bodies;
 * what comes back is seen in the two texts, the collected status messages and the exported file.
 * Boundary, service and language are shared by the whole process, so they are set up before each
 * test builds its view model.
 */
#include "FakeCalcService.h"
#include "FileSizeLimit.h"
#include "NvTest.h"

#include "Core/Async/CancellationToken.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/RequestFileSaveMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Horoscope/PredictionsViewModel.h"
#include "ViewModels/Kit/Command.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace nv;
using namespace nv::ui;
using nv::test::FakeCalcService;
using nv::test::FileSizeLimit;

namespace {

const QString transitPath = QStringLiteral("/api/v1/predictions/transit");

// A chart told apart by its rising sign, carrying divisional positions as the server sends them.
ChartDto chartRising(int sign) {
    ChartDto chart;
    chart.ascendantSign = sign;
    chart.vargas = OrderedMap<QString, VargaPositions>();
    // The positions can stay empty because only the key matters: one test searches the raw request
    // body for it to show that divisions were left out.
    chart.vargas->insertOrAssign(QStringLiteral("D9.1"), VargaPositions{});
    return chart;
}

// Without a health text the insights member stays unset altogether, which is a different input
// from insights holding an empty report.
std::shared_ptr<const TathKalaCalculationResult> resultOf(int sign, std::optional<QString> health = {}) {
    TathKalaCalculationResult result;
    result.tathKalaChart = chartRising(sign);
    if (health) {
        result.insights = ChartInsights();
        result.insights->healthReport = health;
    }
    return std::make_shared<const TathKalaCalculationResult>(std::move(result));
}

// The natal flag on the request decides the chart's role: true makes it the birth chart of later
// transit requests, false the moment whose transits are asked for.
void storeChart(std::shared_ptr<const TathKalaCalculationResult> result, bool natal) {
    auto request = std::make_shared<TathKalaCalculationRequest>();
    request->isNatal = natal;
    CalculationBoundary::setCurrentChart(request, nullptr, std::move(result));
}

// Leaves the boundary untouched, so a test can let the announced chart differ from the stored one,
// as with signs 11 and 3.
void predictionsCalculated(std::shared_ptr<const TathKalaCalculationResult> result) {
    Messenger::instance().send(ChartCalculatedMessage{std::make_shared<const TathKalaCalculationRequest>(),
                                                      nullptr, std::move(result)});
}

// The text goes into the JSON unescaped, so callers must pass none with quotes, backslashes or
// line breaks.
QByteArray answer(const QString& text) {
    return QStringLiteral("{\"Text\":\"%1\"}").arg(text).toUtf8();
}

} // namespace

class PredictionsViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    // Context object for the subscriptions; as a member of the test object it outlives each single
    // test.
    QObject m_listener;
    QStringList m_statuses;
    QList<QPair<QString, QString>> m_saveRequests;
    std::optional<QString> m_chosenPath;

    // Returns copies in the order the calls were made. A copy still shares its gate with the
    // recorded call, so opening or failing it here settles the real request.
    QList<FakeCalcService::WireCall> transitCalls() const {
        QList<FakeCalcService::WireCall> calls;
        for (const FakeCalcService::WireCall& call : m_service->wireCalls)
            if (call.path == transitPath)
                calls << call;
        return calls;
    }
    static TransitReportRequest sent(const FakeCalcService::WireCall& call) {
        return CalcWire::decode<TransitReportRequest>(call.body);
    }

private slots:
    // Subscribes once for the whole class: the handlers live on between tests, and only the lists
    // they fill are cleared.
    void initTestCase() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &m_listener, [this](const UpdateStatusBarMessage& m) { m_statuses << m.value; });
        // Stands in for the main window, which answers every request for a file.
        Messenger::instance().subscribe<RequestFileSaveMessage>(
            &m_listener, [this](const RequestFileSaveMessage& m) {
                m_saveRequests.append({m.suggestedFileName, m.defaultExtension});
                // Answering inside the handler lets the export tests check the file and status as
                // soon as the export returns, without waiting.
                m.onFileChosen(m_chosenPath);
            });
    }
    // Must be complete before a view model exists, since its constructor reads the stored chart
    // and may already send a transit request.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        CalcServices::setCurrent(m_service);
        m_statuses.clear();
        m_saveRequests.clear();
        m_chosenPath.reset();
    }
    // Runs after a failed test too, so neither the fake service nor a switched language reaches
    // the next test.
    void cleanup() {
        CalcServices::setCurrent(nullptr);
        LocalizationService::apply(QStringLiteral("en"));
    }

    // The order of the options matters beyond this test: others pick Lagna as index 1, which has
    // base id 13.
    void startsOnTheMoonAndAsksForNothingWithoutAChart() {
        PredictionsViewModel vm;
        QCOMPARE(vm.baseOptions().size(), 3);
        QCOMPARE(vm.selectedBase(), vm.baseOptions().first());
        QStringList names;
        QList<int> ids;
        for (const PredictionBaseOption* option : vm.baseOptions()) {
            names << option->displayName();
            ids << option->baseId();
        }
        QCOMPARE(names, (QStringList{"From Moon", "From Lagna", "From Sun"}));
        QCOMPARE(ids, (QList<int>{2, 13, 1}));
        QVERIFY(transitCalls().isEmpty());
        QVERIFY(vm.transitPredictions().isEmpty());
        QVERIFY(vm.healthPredictions().isEmpty());
    }

    // Building the view model sends one request with base 2, choosing Lagna sends a second with
    // base 13, and choosing it again leaves the count at two.
    void choosingLagnaAsksOnceForTheLatestChart() {
        storeChart(resultOf(5, QStringLiteral("Mind the liver.")), false);
        PredictionsViewModel vm;
        // The health text comes with the stored result, so it is there at once while the transit
        // request is still unanswered.
        QCOMPARE(vm.healthPredictions(), QStringLiteral("Mind the liver."));
        const qsizetype before = transitCalls().size();
        QCOMPARE(before, 1);
        QCOMPARE(sent(transitCalls().last()).baseId, 2);
        vm.setSelectedBase(vm.baseOptions().at(1));
        QCOMPARE(transitCalls().size(), before + 1);
        const TransitReportRequest request = sent(transitCalls().last());
        QCOMPARE(request.baseId, 13);
        QCOMPARE(request.transit->ascendantSign, 5);
        vm.setSelectedBase(vm.baseOptions().at(1));
        QCOMPARE(transitCalls().size(), before + 1);
    }

    // The stored natal chart, sign 3, must go out as birth and the announced one, sign 11, as
    // transit. Distinct signs expose a swap of the two.
    void theNatalChartIsTheBirthChartAndNeitherCarriesDivisions() {
        storeChart(resultOf(3), true);
        PredictionsViewModel vm;
        predictionsCalculated(resultOf(11));
        const TransitReportRequest request = sent(transitCalls().last());
        QCOMPARE(request.birth->ascendantSign, 3);
        QCOMPARE(request.transit->ascendantSign, 11);
        QVERIFY(!request.birth->vargas);
        QVERIFY(!request.transit->vargas);
        // Searches the bytes as well, because the decoded request shows only the members its type
        // knows.
        QVERIFY(!transitCalls().last().body.contains("D9.1"));
    }

    void transitsAreOfTheMomentHeldNotOfTheBirth_data() {
        QTest::addColumn<bool>("momentChosenLater");
        QTest::addColumn<int>("transitSign");
        QTest::newRow("the present moment held before the birth chart opened") << false << 4;
        QTest::newRow("a moment the user chose afterwards") << true << 6;
    }
    // Sign 4 is held as the moment, then sign 9 arrives as the birth chart, both stored and
    // announced. The announcement must not replace the moment, so the first row expects transit 4
    // and not 9.
    void transitsAreOfTheMomentHeldNotOfTheBirth() {
        QFETCH(bool, momentChosenLater);
        QFETCH(int, transitSign);
        storeChart(resultOf(4), false);
        PredictionsViewModel vm;
        storeChart(resultOf(9), true);
        predictionsCalculated(resultOf(9));
        if (momentChosenLater) {
            storeChart(resultOf(6), false);
            // Changing the base brings about a fresh request, whose body then shows that moment 6
            // has taken over from 4.
            vm.setSelectedBase(vm.baseOptions().at(1));
        }
        const TransitReportRequest request = sent(transitCalls().last());
        QCOMPARE(request.birth->ascendantSign, 9);
        QCOMPARE(request.transit->ascendantSign, transitSign);
    }

    // Both requests are in flight when the answers come in reverse order. The later chart's text
    // must stand whatever arrives after it.
    void aLateAnswerForTheFirstChartIsDropped() {
        PredictionsViewModel vm;
        predictionsCalculated(resultOf(1));
        predictionsCalculated(resultOf(2));
        const QList<FakeCalcService::WireCall> calls = transitCalls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(sent(calls.at(0)).birth->ascendantSign, 1);
        calls.at(1).gate->open(answer(QStringLiteral("second")));
        QTRY_COMPARE(vm.transitPredictions(), QStringLiteral("second"));
        calls.at(0).gate->open(answer(QStringLiteral("first")));
        // A retrying compare would pass at once here, so the event loop is given time to deliver
        // the late answer before the text is checked.
        QTest::qWait(50);
        QCOMPARE(vm.transitPredictions(), QStringLiteral("second"));
        // Dropping an outdated answer is not a failure and must leave the status bar alone.
        QVERIFY(m_statuses.isEmpty());
    }

    // A failure leaves the last good text in place, even though that text belongs to the chart
    // before.
    void aFailureIsReportedAndKeepsTheText() {
        PredictionsViewModel vm;
        predictionsCalculated(resultOf(1));
        transitCalls().last().gate->open(answer(QStringLiteral("Saturn transits the tenth.")));
        QTRY_COMPARE(vm.transitPredictions(), QStringLiteral("Saturn transits the tenth."));

        predictionsCalculated(resultOf(2));
        transitCalls().last().gate->fail(std::runtime_error("server down"));
        QTRY_COMPARE(m_statuses, QStringList{QStringLiteral("Transit predictions failed: server down")});
        QCOMPARE(vm.transitPredictions(), QStringLiteral("Saturn transits the tenth."));

        // A request stopped on purpose is no news.
        predictionsCalculated(resultOf(3));
        transitCalls().last().gate->fail(OperationCanceledError());
        QTest::qWait(50);
        // The count of one is the server failure from above; the cancelled request added nothing.
        QCOMPARE(m_statuses.size(), 1);
        QCOMPARE(vm.transitPredictions(), QStringLiteral("Saturn transits the tenth."));
    }

    // With no birth chart stored, the view model itself repeats the request for the chart it
    // holds, here sign 7.
    void aLanguageSwitchRenamesTheOptionsAndAsksAgain() {
        storeChart(resultOf(7), false);
        PredictionsViewModel vm;
        const qsizetype before = transitCalls().size();
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(vm.baseOptions().at(1)->displayName(),
                 LocalizationService::getString(QStringLiteral("NvString.Predictions.Base.Lagna")));
        // Guards the comparison above, which would also hold if the lookup had stayed in English.
        QVERIFY(vm.baseOptions().at(1)->displayName() != QStringLiteral("From Lagna"));
        QCOMPARE(transitCalls().size(), before + 1);
        QCOMPARE(sent(transitCalls().last()).transit->ascendantSign, 7);
    }

    // With a birth chart stored, the switch alone sends nothing, because the recalculated chart
    // will arrive and trigger the request. Asking at both moments would send two requests for one
    // switch.
    void aLanguageSwitchWithABirthChartAsksOnceWhenTheChartComesAgain() {
        storeChart(resultOf(4, QStringLiteral("The 6th house falls in Sagittarius.")), true);
        PredictionsViewModel vm;
        const qsizetype before = transitCalls().size();
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(transitCalls().size(), before);
        // The chart session's new answer, in Sinhala, brings both texts.
        predictionsCalculated(resultOf(4, QStringLiteral("6 වන භාවය ධනු රාශියයි.")));
        QCOMPARE(transitCalls().size(), before + 1);
        QCOMPARE(vm.healthPredictions(), QStringLiteral("6 වන භාවය ධනු රාශියයි."));
    }

    void aCancelledDialogWritesNothing() {
        PredictionsViewModel vm;
        vm.exportToDocumentCommand()->execute();
        QCOMPARE(m_saveRequests.size(), 1);
        // The name carries the current time as eight and six digits, so only its shape can be
        // checked.
        QVERIFY(QRegularExpression(QStringLiteral("^Horoscope_Predictions_\\d{8}_\\d{6}\\.txt$"))
                    .match(m_saveRequests.first().first)
                    .hasMatch());
        QCOMPARE(m_saveRequests.first().second, QStringLiteral("txt"));
        QVERIFY(m_statuses.isEmpty());
    }

    void emptyTextsStillWriteTheHeadings() {
        const QString path = QDir(test::scratchFolder()).filePath(QStringLiteral("empty.txt"));
        m_chosenPath = path;
        PredictionsViewModel vm;
        vm.exportToDocumentCommand()->execute();
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile golden(test::dataPath(QStringLiteral("predictions/empty-export.txt")));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // Both files are opened without text translation, so line endings count in the comparison.
        QCOMPARE(written.readAll(), golden.readAll());
        QCOMPARE(m_statuses, QStringList{QStringLiteral("Report exported to: empty.txt")});
    }

    // The stored chart makes the constructor send the request that is answered below; the health
    // text needs no answer.
    void bothTextsGoUnderTheirHeadings() {
        storeChart(resultOf(2, QStringLiteral("Guard the eyes.")), false);
        const QString path = QDir(test::scratchFolder()).filePath(QStringLiteral("both.txt"));
        m_chosenPath = path;
        PredictionsViewModel vm;
        transitCalls().last().gate->open(answer(QStringLiteral("Jupiter blesses the home.")));
        QTRY_COMPARE(vm.transitPredictions(), QStringLiteral("Jupiter blesses the home."));
        vm.exportToDocument();
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(written.readAll()).split(QLatin1Char('\n'));
        // Indices count from zero: the transit text is the sixth line and the health text the
        // tenth. Eleven pieces mean ten line breaks, so just one follows the health text.
        QCOMPARE(lines.at(5), QStringLiteral("Jupiter blesses the home."));
        QCOMPARE(lines.at(9), QStringLiteral("Guard the eyes."));
        QCOMPARE(lines.size(), 11);
    }

    void aFailedWriteIsReportedAndKeepsTheOldFile_data() {
        QTest::addColumn<bool>("partWay");
        QTest::newRow("a folder that cannot be made") << false;
        QTest::newRow("a write stopped part-way over an existing file") << true;
    }
    // Each row needs a different obstacle: a target folder whose path is already a plain file, or
    // an existing target that the write cannot finish. In both, the earlier report must survive
    // byte for byte.
    void aFailedWriteIsReportedAndKeepsTheOldFile() {
        QFETCH(bool, partWay);
        const QString folder = test::scratchFolder();
        const QString blocker = QDir(folder).filePath(QStringLiteral("a-file"));
        const QString existing = QDir(folder).filePath(QStringLiteral("keep.txt"));
        const QByteArray kept("an earlier report\n");
        for (const QString& name : {blocker, existing}) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(kept);
        }
        // The 20000 characters exceed the 4096 limit set below, so the export cannot fit and has
        // to stop part-way.
        storeChart(resultOf(4, QString(20000, QLatin1Char('x'))), false);
        PredictionsViewModel vm;
        m_chosenPath = partWay ? existing : QDir(blocker).filePath(QStringLiteral("report.txt"));
        {
            // The inner block ends the limit before the checks run, and the optional leaves it
            // unset for the row that fails on the folder.
            std::optional<FileSizeLimit> limit;
            if (partWay)
                limit.emplace(4096);
            vm.exportToDocument();
        }
        QCOMPARE(m_statuses.size(), 1);
        // Only the prefix is compared; the reason after it differs between the two failures.
        QVERIFY2(m_statuses.first().startsWith(QStringLiteral("Export failed: ")),
                 qPrintable(m_statuses.first()));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
    }
};

NV_TEST_CLASS(PredictionsViewModelTest)
#include "PredictionsViewModelTest.moc"
