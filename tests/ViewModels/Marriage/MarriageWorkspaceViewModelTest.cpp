/*
 * Drives the marriage workspace against a fake gateway that records each posted call and leaves it
 * waiting until a test opens or fails its gate. A test builds the view model, changes it through
 * messages, setters or commands, picks a recorded call by its position, answers it and reads the
 * properties back. Building the view model posts a match by itself, so positions and counts of
 * match calls include that one. The gateway therefore has to be installed before a view model is
 * built, which init does for each test, while cleanup ends the calls still waiting.
 */
#include "MarriageFixture.h"

#include "Models/Messages/NavigateToModuleMessage.h"
#include "Models/Messages/OpenChartInHoroscopeMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Calculation/Http/HttpRequestError.h"
#include "Services/Messaging/Messenger.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Marriage/KutaFamilyViewModel.h"
#include "ViewModels/Marriage/MarriageWorkspaceViewModel.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::MarriageWorkspaceViewModel;

namespace {

// Keeps the status texts in the order they were sent. It hears only what is sent after its
// construction, so a test creates it before the step whose report it checks.
struct StatusListener : QObject {
    QStringList statuses;
    StatusListener() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
    }
};

// Requests from here differ only in the year and the natal flag, so the year identifies a chart:
// 1996 shows up in a summary as 1996-01-02 03:04:05. The result of fromParts is dereferenced
// unchecked, so the parts must form a valid date.
TathKalaCalculationRequest birth(int year, bool isNatal = true) {
    TathKalaCalculationRequest request;
    request.targetDateTime = *DateTime::fromParts(year, 1, 2, 3, 4, 5);
    request.temporaryLatitude = 7.2906;
    request.temporaryLongitude = 80.6337;
    request.timeZoneDifference = 5.5;
    request.isNatal = isNatal;
    return request;
}

// Without metadata the message stands for a chart that has no person record, which is a different
// case from a record without a name. The request is natal; a test that needs another flag changes
// it afterwards.
SendChartToMarriageMessage sent(MarriagePersonTarget target, int year,
                                std::optional<HoroscopeFileMetadata> metadata = std::nullopt) {
    SendChartToMarriageMessage message;
    message.target = target;
    message.request = birth(year);
    message.metadata = std::move(metadata);
    return message;
}

// Passing nullopt gives a record that exists but holds no name.
HoroscopeFileMetadata named(std::optional<QString> name) {
    HoroscopeFileMetadata metadata;
    metadata.userName = std::move(name);
    return metadata;
}

// The sign whose box holds the Moon.
int moonSign(const QList<NatalChartHouse>& houses) {
    // Houses without a body list are skipped, as the list is optional.
    for (const NatalChartHouse& house : houses)
        if (house.bodies && house.bodies->contains(QStringLiteral("Mo")))
            return house.signNumber;
    // With no Moon in the houses the result is 0, which differs from the signs the tests expect,
    // so an empty or unmapped chart fails the comparison.
    return 0;
}

} // namespace

class MarriageWorkspaceViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    /// A workspace whose default pair has been answered with the fixture.
    std::unique_ptr<MarriageWorkspaceViewModel> answered() {
        // The last match call is the one this constructor has just posted. Naming the girl's
        // nakshatra Rohini marks this first answer, so a later check for Rohini shows that the
        // results were not replaced.
        auto vm = std::make_unique<MarriageWorkspaceViewModel>();
        answer(matchCalls(*m_service).last(), answerNaming(QStringLiteral("Rohini")));
        return vm;
    }

private slots:
    // A new gateway for each test makes the recorded calls start from zero, which the exact counts
    // and positions below depend on.
    void init() { m_service = installFakeGateway(); }
    void cleanup() { endWaitingCalls(*m_service); }

    // Checks the state between posting and answering first, then what one answer fills in. The
    // names Bride and Groom are there before the answer, while the summaries are read only after
    // it.
    void constructionPostsTheDefaultPairAndAppliesTheAnswer() {
        MarriageWorkspaceViewModel vm;
        QCOMPARE(matchCalls(*m_service).size(), 1);
        QVERIFY(vm.isCalculating());
        const MarriageCalculationRequest request = requestOf(matchCalls(*m_service).first());
        TathKalaCalculationRequest girl;
        girl.targetDateTime = *DateTime::fromParts(1992, 5, 15, 9, 30, 0);
        girl.temporaryLatitude = 6.9271;
        girl.temporaryLongitude = 79.8612;
        girl.timeZoneDifference = 5.5;
        girl.isNatal = true;
        // The boy shares place, time zone and natal flag with the girl, so only the birth time is
        // replaced.
        TathKalaCalculationRequest boy = girl;
        boy.targetDateTime = *DateTime::fromParts(1990, 8, 22, 14, 15, 0);
        QCOMPARE(request.girl, std::optional(girl));
        QCOMPARE(request.boy, std::optional(boy));
        QVERIFY(request.settings);
        QCOMPARE(vm.girlName(), QStringLiteral("Bride"));
        QCOMPARE(vm.boyName(), QStringLiteral("Groom"));

        answer(matchCalls(*m_service).first(), answerNaming(QStringLiteral("Rohini")));
        QVERIFY(!vm.isCalculating());
        // The nakshatra at the end comes from the answer: the girl's was renamed to Rohini, while
        // the boy keeps the Revati of the fixture.
        QCOMPARE(vm.girlBirthSummary(), QStringLiteral("1992-05-15 09:30:00 • Colombo • Rohini"));
        QCOMPARE(vm.boyBirthSummary(), QStringLiteral("1990-08-22 14:15:00 • Colombo • Revati"));
        // Compares addresses, not contents: the chart handed out must be the very object inside
        // the girl's result.
        QCOMPARE(vm.girlChartDto().get(), &*vm.girlResult()->tathKalaChart);
        QCOMPARE(vm.girlHouses().size(), 12);
        QCOMPARE(vm.girlFirstSign(), 4);
        QCOMPARE(vm.boyFirstSign(), 8);
        QCOMPARE(moonSign(vm.girlHouses()), 2);
        QCOMPARE(vm.girlDetails()->moonNakshatra, QStringLiteral("Rohini · pada 1"));
        QCOMPARE(vm.boyDetails()->placeText, QStringLiteral("Colombo, Sri Lanka"));
        QCOMPARE(vm.kujaDoshaRows().size(), 3);
        QCOMPARE(vm.kujaDoshaRows().at(1).girlText, QStringLiteral("– Cancelled (Banga)"));
        QCOMPARE(vm.kutaFamiliesCol1().size(), 2);
        QCOMPARE(vm.hiddenVariantsText(), QStringLiteral("2 kutas · 1 variants hidden"));
        QCOMPARE(vm.vishaKanyaResult()->fromMoonStatusText,
                 std::optional<QString>(QStringLiteral("Not Present")));
        QCOMPARE(vm.girlDasaPeriods().size(), 1);
    }

    // Both arrival orders are needed: one shows that an older answer is ignored while the newer
    // run is pending, the other that it cannot overwrite a newer result.
    void onlyTheLatestOfTwoRunsIsApplied_data() {
        QTest::addColumn<bool>("secondAnsweredFirst");
        QTest::newRow("the first answer arrives first") << false;
        QTest::newRow("the second answer arrives first") << true;
    }
    void onlyTheLatestOfTwoRunsIsApplied() {
        QFETCH(bool, secondAnsweredFirst);
        auto vm = answered();
        QSignalSpy calculating(vm.get(), &MarriageWorkspaceViewModel::isCalculatingChanged);
        // The default pair's call is at position 0 and already answered, so these two messages
        // post the calls at 1 and 2.
        vm->receive(sent(MarriagePersonTarget::Girl, 1995));
        vm->receive(sent(MarriagePersonTarget::Girl, 1996));
        const QList<WireCall> calls = matchCalls(*m_service);
        QCOMPARE(calls.size(), 3);
        QVERIFY(vm->isCalculating());

        const WireCall& first = calls.at(1);
        const WireCall& second = calls.at(2);
        if (secondAnsweredFirst) {
            answer(second, answerNaming(QStringLiteral("Second")));
            // The flag follows the newest run alone: it goes off here although the first call is
            // still waiting.
            QVERIFY(!vm->isCalculating());
            answer(first, answerNaming(QStringLiteral("First")));
        } else {
            answer(first, answerNaming(QStringLiteral("First")));
            QVERIFY2(vm->isCalculating(), "the older run ended the newer one's flag");
            // The older answer has been delivered by now, yet the summary must still show the
            // nakshatra of the default pair's answer.
            QVERIFY(vm->girlBirthSummary().endsWith(QStringLiteral("Rohini")));
            answer(second, answerNaming(QStringLiteral("Second")));
        }
        QVERIFY(!vm->isCalculating());
        // Year 1996 and the name Second both belong to the later message, so request and answer
        // must come from the same run.
        QCOMPARE(vm->girlBirthSummary(), QStringLiteral("1996-01-02 03:04:05 • Second"));
        QCOMPARE(calculating.size(), 2); // on at the first receive, off once at the end
    }

    void aReceivedChartIsSentAsNatalWithoutChangingTheSendersRecord() {
        auto vm = answered();
        const SendChartToMarriageMessage message = sent(MarriagePersonTarget::Boy, 1988);
        // Three records are in play: message is natal and serves as the expected value, notNatal
        // is what gets sent, and copy is kept to show whether the sender's record was touched.
        SendChartToMarriageMessage notNatal = message;
        notNatal.request.isNatal = false;
        const SendChartToMarriageMessage copy = notNatal;
        // Goes through the messenger instead of calling receive, so the view model's own
        // subscription is tested as well.
        Messenger::instance().send(notNatal);
        QCOMPARE(notNatal, copy);
        QVERIFY(vm->boyRequest()->isNatal);
        QCOMPARE(requestOf(matchCalls(*m_service).last()).boy, std::optional(message.request));
        // Replacing the boy must post the pair again with the girl's present request, not the boy
        // alone.
        QCOMPARE(requestOf(matchCalls(*m_service).last()).girl, vm->girlRequest());
    }

    // Two sets of defaults are told apart here. A chart sent to the girl leaves the boy at his
    // initial Groom, while a pair without usable names sets both to the longer forms, such as
    // Groom / Boy. A blank name counts as missing in a pair, but an empty one from a single chart
    // is kept.
    void namesFallBackToTheDefaults_data() {
        QTest::addColumn<bool>("dual");
        QTest::addColumn<bool>("hasMetadata");
        QTest::addColumn<QString>("userName"); // a null QString stands for a missing name
        QTest::addColumn<QString>("girl");
        QTest::addColumn<QString>("boy");
        QTest::newRow("an empty sent name stays empty") << false << true << ""
                                                        << ""
                                                        << "Groom";
        QTest::newRow("a sent name that is none") << false << true << QString() << "Bride / Girl"
                                                  << "Groom";
        QTest::newRow("a chart sent without a person record") << false << false << QString() << "Bride / Girl"
                                                              << "Groom";
        QTest::newRow("a blank name of a pair") << true << true << "  "
                                                << "Bride / Girl"
                                                << "Groom / Boy";
        QTest::newRow("a named pair") << true << true << "Asha"
                                      << "Asha"
                                      << "Asha";
    }
    void namesFallBackToTheDefaults() {
        QFETCH(bool, dual);
        QFETCH(bool, hasMetadata);
        QFETCH(QString, userName);
        MarriageWorkspaceViewModel vm;
        // Tests isNull and not isEmpty, because a name that is empty but present has to reach the
        // view model as a name.
        const HoroscopeFileMetadata metadata =
            named(userName.isNull() ? std::nullopt : std::optional<QString>(userName));
        // A pair uses the same metadata for both persons, which is why the named pair expects Asha
        // twice.
        if (dual)
            vm.applyDualData({birth(1990), metadata, birth(1991), metadata});
        else
            vm.receive(
                sent(MarriagePersonTarget::Girl, 1990, hasMetadata ? std::optional(metadata) : std::nullopt));
        QTEST(vm.girlName(), "girl");
        QTEST(vm.boyName(), "boy");
        // One call from construction and one from the change: a pair is posted as a single match,
        // not as one call per person.
        QCOMPARE(matchCalls(*m_service).size(), 2);
    }

    // A failure after a good answer must leave that answer's results on show. The person's name is
    // not part of the results: it is taken when the chart is received, so it stays changed
    // although the run failed.
    void aFailedRunIsReportedOnceAndKeepsTheResults() {
        auto vm = answered();
        StatusListener listener;
        vm->receive(sent(MarriagePersonTarget::Girl, 1995, named(QStringLiteral("Asha"))));
        matchCalls(*m_service)
            .last()
            .gate->fail(HttpRequestError(QStringLiteral("The server failed (500)."), 500));
        settleEvents();
        QCOMPARE(listener.statuses, QStringList{"Chart calculation failed: The server failed (500)."});
        QVERIFY(!vm->isCalculating());
        QCOMPARE(vm->girlName(), QStringLiteral("Asha"));
        // Rohini and the two kuta families come from the first answer, so they show that the
        // failed run cleared nothing.
        QVERIFY(vm->girlBirthSummary().endsWith(QStringLiteral("Rohini")));
        QCOMPARE(vm->kutaFamiliesCol1().size(), 2);
    }

    // Cancelling ends a run without a report, unlike the HTTP error in the test before.
    void aCancelledRunSaysNothing() {
        auto vm = answered();
        StatusListener listener;
        vm->receive(sent(MarriagePersonTarget::Girl, 1995));
        matchCalls(*m_service).last().gate->fail(OperationCanceledError());
        settleEvents();
        QVERIFY(listener.statuses.isEmpty());
    }

    void anAnswerWithoutAPanchangaAppliesNothing() {
        StatusListener listener;
        MarriageWorkspaceViewModel vm;
        // Only the boy's half is damaged. The girl's data is complete, yet none of it may be
        // applied, so the answer is checked as a whole before anything is stored.
        MarriageCalculationResult incomplete = matchAnswer();
        incomplete.boy->panchanga.reset();
        answer(matchCalls(*m_service).first(), CalcWire::encode(incomplete));
        QVERIFY(!vm.girlResult());
        QVERIFY(!vm.kutaResult());
        QVERIFY(vm.girlBirthSummary().isEmpty());
        QVERIFY(vm.kutaFamiliesCol1().isEmpty());
        QVERIFY(!vm.isCalculating());
        // The status names the path and the person whose part is absent, and the run still ends
        // its calculating flag.
        QCOMPARE(
            listener.statuses,
            QStringList{"Chart calculation failed: /api/v1/marriage: the answer holds no chart or panchanga "
                        "of the boy"});
    }

    // Rows 9 and 5 expect the same signs because 9 is drawn as 5, the last division; -1 is drawn
    // as 0, giving the same signs as the first chart, 4 and 8.
    void theDivisionIndexIsClampedForDrawingOnly_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("girlFirst");
        QTest::addColumn<int>("boyFirst");
        QTest::addColumn<int>("girlMoon");
        QTest::newRow("9 draws the last, D-30") << 9 << 1 << 3 << 11;
        QTest::newRow("5 is D-30") << 5 << 1 << 3 << 11;
        QTest::newRow("-1 draws D-1") << -1 << 4 << 8 << 2;
    }
    void theDivisionIndexIsClampedForDrawingOnly() {
        QFETCH(int, index);
        auto vm = answered();
        vm->setSelectedChartDivisionIndex(index);
        // The property gives back the index as it was set, so 9 stays 9 even though division 5 is
        // drawn.
        QCOMPARE(vm->selectedChartDivisionIndex(), index);
        QTEST(vm->girlFirstSign(), "girlFirst");
        QTEST(vm->boyFirstSign(), "boyFirst");
        QTEST(moonSign(vm->girlHouses()), "girlMoon");
    }

    // With no answer there is no chart to draw or to fetch a division for, so the index waits and
    // is used when the answer arrives.
    void aChangeBeforeTheFirstAnswerOnlyStoresTheIndex() {
        MarriageWorkspaceViewModel vm;
        vm.setSelectedChartDivisionIndex(5);
        QCOMPARE(vm.selectedChartDivisionIndex(), 5);
        QVERIFY(vm.girlHouses().isEmpty());
        QCOMPARE(vm.girlFirstSign(), 1);
        // Counts calls to every path, so a division fetch would show up here as well as a second
        // match.
        QCOMPARE(m_service->wireCalls.size(), 1);
        answer(matchCalls(*m_service).first(), answerNaming(QStringLiteral("Rohini")));
        QCOMPARE(vm.girlFirstSign(), 1);
        // The first sign is 1 both before the answer and in D-30, so it cannot show that the chart
        // was drawn. The Moon in sign 11 does.
        QCOMPARE(moonSign(vm.girlHouses()), 11);
    }

    // The fetch posts one call per person, the girl's first. The old chart stays on show until
    // both replies are in, so the two charts change together.
    void aDivisionMissingFromTheAnswerIsFetchedAndMappedWhenItArrives() {
        StatusListener listener;
        auto vm = answered();
        const QList<NatalChartHouse> rasi = vm->girlHouses();
        vm->setSelectedChartDivisionIndex(1); // Navamsa, which the answer does not carry
        const QList<WireCall> fetches = callsTo(*m_service, "/api/v1/varga");
        QCOMPARE(fetches.size(), 2);
        QCOMPARE(vm->girlHouses(), rasi);
        QCOMPARE(vm->girlFirstSign(), 4);

        // Positions are degrees of the zodiac with 30 to a sign: 280.5 / 30 = 9.35, so the
        // ascendant is in sign 10. The Moon is the second planet: 49.5 / 30 = 1.65, which is sign
        // 2.
        answer(fetches.at(0), R"({"ascendant":280.5,"planets":[146.25,49.5],"specialPoints":[]})");
        QCOMPARE(vm->girlFirstSign(), 4); // nothing until both charts have their positions
        QCOMPARE(vm->girlHouses(), rasi);
        // For the boy 190 / 30 = 6.33 gives first sign 7, and the Moon at 20 degrees is in sign 1.
        answer(fetches.at(1), R"({"ascendant":190.0,"planets":[10.0,20.0],"specialPoints":[]})");
        QCOMPARE(vm->girlFirstSign(), 10);
        QCOMPARE(vm->boyFirstSign(), 7);
        QCOMPARE(moonSign(vm->girlHouses()), 2);
        QCOMPARE(moonSign(vm->boyHouses()), 1);
        QVERIFY2(listener.statuses.isEmpty(), qPrintable(listener.statuses.join(u'\n')));
    }

    void positionsArrivingForAChartNoLongerShownAreNotMapped() {
        auto vm = answered();
        vm->setSelectedChartDivisionIndex(1);
        const QList<WireCall> fetches = callsTo(*m_service, "/api/v1/varga");
        // Going back to the first division while both fetches are waiting makes their replies
        // outdated.
        vm->setSelectedChartDivisionIndex(0);
        answer(fetches.at(0), R"({"ascendant":280.5,"planets":[146.25,49.5],"specialPoints":[]})");
        answer(fetches.at(1), R"({"ascendant":190.0,"planets":[10.0,20.0],"specialPoints":[]})");
        // Mapping the late positions would turn the first sign into 10. The Moon would be in sign
        // 2 either way, so this line is the one that tells the cases apart.
        QCOMPARE(vm->girlFirstSign(), 4);
        QCOMPARE(moonSign(vm->girlHouses()), 2);
    }

    // The command parameters are plain texts matched by exact case: SL selects the Sri Lankan
    // tradition, while sl, like a null value, falls back to both.
    void commandsTakeTheViewsTexts() {
        MarriageWorkspaceViewModel vm;
        vm.selectTraditionCommand()->execute(QStringLiteral("SL"));
        QVERIFY(vm.isTraditionSriLankan());
        vm.selectTraditionCommand()->execute(QStringLiteral("sl"));
        QVERIFY(vm.isTraditionBoth());
        vm.selectTraditionCommand()->execute(QStringLiteral("IN"));
        QVERIFY(vm.isTraditionIndian());
        vm.selectTraditionCommand()->execute(QVariant());
        QVERIFY(vm.isTraditionBoth());
        vm.setShowAllVariantsCommand()->execute(QStringLiteral("all"));
        QVERIFY(vm.showAllVariants());
        vm.setShowAllVariantsCommand()->execute(QStringLiteral("defaults"));
        QVERIFY(!vm.showAllVariants());
        vm.showBoyChartCommand()->execute(QStringLiteral("details"));
        QVERIFY(vm.isBoyDetailsShown() && !vm.isGirlDetailsShown());
        vm.showBoyChartCommand()->execute(QStringLiteral("chart"));
        QVERIFY(!vm.isBoyDetailsShown());
        // Still only the call from construction: tradition, variants and details change what is
        // shown and do not ask for a new match.
        QCOMPARE(matchCalls(*m_service).size(), 1);
    }

    void importingTheCurrentChartReplacesOnePersonOnly() {
        MarriageWorkspaceViewModel vm;
        // Runs before a current chart is set, and then the import must post nothing. The current
        // chart is set through a static function, so it is shared beyond this view model.
        vm.importCurrentChartAsGirlCommand()->execute();
        QCOMPARE(matchCalls(*m_service).size(), 1);

        // The chart is deliberately not natal, so that the check on boyRequest shows the import
        // turning the flag on.
        CalculationBoundary::setCurrentChart(
            std::make_shared<const TathKalaCalculationRequest>(birth(1985, false)),
            std::make_shared<const HoroscopeFileMetadata>(named(QStringLiteral("Nimal"))), nullptr);
        vm.importCurrentChartAsBoyCommand()->execute();
        QCOMPARE(vm.boyName(), QStringLiteral("Nimal"));
        QCOMPARE(vm.girlName(), QStringLiteral("Bride"));
        QVERIFY(vm.boyRequest()->isNatal);
        QCOMPARE(matchCalls(*m_service).size(), 2);
    }

    void openingAPersonInTheHoroscopeSendsTheChartThenTheModule() {
        // One object logs both message types into one list, because separate lists would lose the
        // order between them.
        struct Recorder : QObject {
            QStringList log;
            Recorder() {
                Messenger::instance().subscribe<OpenChartInHoroscopeMessage>(
                    this, [this](const OpenChartInHoroscopeMessage& m) {
                        log << QStringLiteral("open ") + m.metadata.userName.value_or(QString());
                    });
                Messenger::instance().subscribe<NavigateToModuleMessage>(
                    this, [this](const NavigateToModuleMessage& m) {
                        log << QStringLiteral("module %1").arg(int(m.module));
                    });
            }
        } recorder;
        MarriageWorkspaceViewModel vm;
        vm.openBoyInHoroscopeCommand()->execute();
        vm.openGirlInHoroscopeCommand()->execute();
        // Each command sends the chart and then the module change, so the log holds two entries
        // per person; 0 is the numeric value of the module sent.
        QCOMPARE(recorder.log, (QStringList{"open Groom", "module 0", "open Bride", "module 0"}));
    }

    // Each switch posts the present pair again: 1 from construction + 2 = 3. Those two calls are
    // left unanswered, so the results of the first answer must remain.
    void aLanguageSwitchAsksForTheMatchAgain() {
        auto vm = answered();
        LocalizationService::apply(QStringLiteral("si-LK"));
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(matchCalls(*m_service).size(), 3);
        QVERIFY(vm->girlBirthSummary().endsWith(QStringLiteral("Rohini")));
    }
};

NV_TEST_CLASS(MarriageWorkspaceViewModelTest)
#include "MarriageWorkspaceViewModelTest.moc"
