/*
 * Drives a LithaWorkspaceViewModel against a fake calculation service and checks both the requests
 * it sends and the state it shows after an answer, a failure or a stop. init() renews the settings
 * folder and installs the fake gateway, then a test builds its view model with make() and moves it
 * through the shared Messenger, its commands or its setters. Requests pile up in wireCalls in the
 * order sent; a test decodes one, answers or fails it, and reads the view model again. The clock
 * is fixed, so the expected dates are constants. Messenger, language and cached settings outlive a
 * single test, so the order of setup matters.
 */
#include "LithaFixture.h"

#include "Models/Messages/ActiveModuleChangedMessage.h"
#include "Services/Litha/LithaThathwa.h"
#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Litha/LithaWorkspaceViewModel.h"
#include "ViewModels/Litha/SrudhiFilterOptionViewModel.h"

#include <QSignalSpy>

// Qt Test keeps data columns as QVariant values, so DateTime is declared as a metatype for the
// addColumn<DateTime> and QFETCH uses below. The macro has to stand at global scope, ahead of
// those uses.
Q_DECLARE_METATYPE(nv::DateTime)

using namespace nv;
using namespace nv::test;
using nv::ui::LithaWorkspaceViewModel;

namespace {

// The result of fromParts is dereferenced unchecked, so pass only parts that form a real date and
// time. Leaving out hour and minute gives midnight: at(2026, 3, 10) is 00:00 on 10 March.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0) {
    return *DateTime::fromParts(year, month, day, hour, minute);
}

// Goes through the shared Messenger, so the view model is reached by its own subscription. Tests
// look at wireCalls straight afterwards without running the event loop, so they depend on the
// message being handled before send() returns.
void activate(AppModule module) {
    Messenger::instance().send(ActiveModuleChangedMessage{module});
}

// Gathers the codes of the ticked options rather than their positions. Being a set, the result can
// be compared with IntSet{1, 2, 3} whatever the order of the options.
IntSet selectedCodes(const LithaWorkspaceViewModel& vm) {
    IntSet codes;
    for (const auto* option : vm.srudhiOptions())
        if (option->isSelected())
            codes.insert(option->code());
    return codes;
}

} // namespace

class LithaWorkspaceViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<CancellableFakeCalcService> m_service;
    // Qt Test runs every test function on one object, so this member outlives a single test and
    // init() has to renew it.
    SettingsFolder m_settings;

    // Hands the view model the fixture's clock instead of the real one; the default dates and the
    // "now" of a cast chart come from it. Settings that a test wants the view model to start with
    // must be stored before this call.
    std::unique_ptr<LithaWorkspaceViewModel> make() {
        return std::make_unique<LithaWorkspaceViewModel>(&fixedNow);
    }

private slots:
    void init() {
        m_settings.renew();
        m_service = installFakeGateway<CancellableFakeCalcService>();
    }
    // Runs after a failed test too. Some tests leave a request unanswered on purpose, so waiting
    // calls are ended here, and the language goes back to English because it is shared by the
    // whole process and one test finishes in Sinhala.
    void cleanup() {
        endWaitingCalls(*m_service);
        LocalizationService::apply(QStringLiteral("en"));
    }

    // Building the view model sends nothing; the first activation of the Litha module does. The
    // answer is held back until the end, so the busy state and the request can be looked at while
    // the search is still running.
    void theFirstShowingSendsOneSearchWithTheDefaults() {
        auto vm = make();
        QVERIFY(m_service->wireCalls.isEmpty());
        // With the clock on 10 March the default range is today up to a week later, 17 March, both
        // at local midnight.
        QCOMPARE(vm->startDate(), LithaWorkspaceViewModel::localMidnight(QDate(2026, 3, 10)));
        QCOMPARE(vm->endDate(), LithaWorkspaceViewModel::localMidnight(QDate(2026, 3, 17)));
        // The offset must be the one this machine's own zone has on that day, not UTC and not the
        // 5.5 hours of the chart location.
        QCOMPARE(vm->startDate()->offsetFromUtc(),
                 QDateTime(QDate(2026, 3, 10), QTime(0, 0)).offsetFromUtc());
        // Of these four messages only the first one for Litha may send a request: another module
        // does not start the search, and coming back to Litha does not repeat it.
        activate(AppModule::Marriage);
        activate(AppModule::Litha);
        activate(AppModule::Horoscope);
        activate(AppModule::Litha);
        QCOMPARE(m_service->wireCalls.size(), 1);
        QVERIFY(vm->isBusy());
        QCOMPARE(vm->progressValue(), 0.0);

        const MuhurthaSearchOptions options = muhurthaOptionsOf(callsTo(*m_service, muhurthaPath).first());
        QCOMPARE(options.startLocalDateTime, at(2026, 3, 10));
        QCOMPARE(options.endLocalDateTime, at(2026, 3, 17));
        QCOMPARE(options.dinaThithiMethod, 1);
        QVERIFY(options.filterBySrudhi);
        QCOMPARE(*options.selectedSrudhiCodes, (IntSet{1, 2, 3}));
        QVERIFY(options.removeVishaKarana && options.removeVishaYoga && options.removeDagdaThithi);
        QVERIFY(!options.showHora);
        QCOMPARE(options.specialPurpose, SpecialNakathType::None);
        // Stored degrees and minutes travel as decimal degrees: 6° 54' is 6 + 54/60 = 6.9, and 79°
        // 52' is about 79.867. The zone +05:30 travels as 5.5 hours.
        QCOMPARE(double(options.latitude), 6.9);
        QCOMPARE(double(options.longitude), 79.0 + 52.0 / 60.0);
        QCOMPARE(double(options.timeZoneHours), 5.5);

        const DateTime start = at(2026, 3, 10, 6, 0);
        answerRows(callsTo(*m_service, muhurthaPath).first(),
                   QList{muhurthaRow(start, at(2026, 3, 10, 7, 30), QStringLiteral("Ashwini"))});
        // The answer alone ends the busy state and selects the first row; no setter is called for
        // the selection.
        QVERIFY(!vm->isBusy());
        QCOMPARE(vm->muhurthaResults()->size(), 1);
        QCOMPARE(vm->selectedMuhurthaRow()->startLocal, start);
    }

    // Tries both ways into a second run, the command and the direct calculateAsync() call, because
    // a disabled command alone would not stop the direct call.
    void aRunAskedForWhileBusySendsAndCancelsNothing() {
        auto vm = make();
        activate(AppModule::Litha);
        QCOMPARE(m_service->wireCalls.size(), 1);
        QVERIFY(!vm->calculateCommand()->canExecute());
        vm->calculateCommand()->execute();
        vm->calculateAsync();
        // Lets queued work run first, so that a request sent late would still be counted below.
        settleEvents();
        QCOMPARE(m_service->wireCalls.size(), 1);
        // A closed gate shows that the first call is still waiting, neither answered nor cancelled
        // by the second attempt.
        QVERIFY(!m_service->wireCalls.first().gate->isOpen());
        QVERIFY(vm->isBusy());
    }

    void stopKeepsThePreviousRows() {
        auto vm = make();
        LithaMessages messages;
        activate(AppModule::Litha);
        const auto rows =
            QList{muhurthaRow(at(2026, 3, 11, 6), at(2026, 3, 11, 7), QStringLiteral("Bharani"))};
        answerRows(m_service->wireCalls.first(), rows);
        const auto kept = vm->muhurthaResults();
        vm->calculateCommand()->execute();
        QCOMPARE(m_service->wireCalls.size(), 2);
        // Attached while the second run is already busy, so the single signal expected below is
        // the change back to idle.
        QSignalSpy busy(vm.get(), &LithaWorkspaceViewModel::isBusyChanged);
        vm->cancelCalculationCommand()->execute();
        settleEvents();
        QVERIFY(!vm->isBusy());
        QCOMPARE(busy.size(), 1);
        QCOMPARE(vm->muhurthaResults(), kept);
        QCOMPARE(*vm->selectedMuhurthaRow(), rows.first());
        // A stop is the user's own choice and sends no status text, unlike the failed run in the
        // next test.
        QVERIFY(messages.statuses.isEmpty());
        QVERIFY(vm->calculateCommand()->canExecute());
    }

    void aFailedRunIsToldOnceIdle() {
        auto vm = make();
        LithaMessages messages;
        QObject observer;
        // Starts as true so that the test also fails if the message never arrives. The subscriber
        // records isBusy() at the moment of delivery, which pins the order: the busy state ends
        // first, then the failure is told.
        bool busyWhenTold = true;
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            &observer, [&](const UpdateStatusBarMessage&) { busyWhenTold = vm->isBusy(); });
        vm->calculateCommand()->execute();
        m_service->wireCalls.first().gate->fail(std::runtime_error("server down"));
        settleEvents();
        QCOMPARE(messages.statuses, QStringList{QStringLiteral("Chart calculation failed: server down")});
        QVERIFY(!busyWhenTold);
        QVERIFY(vm->muhurthaResults()->isEmpty());
    }

    // Both indexes are set in each row, but sentSpecial is checked only for sub-mode 0 and
    // sentTable only for the others. Both are clamped to 0 to 6: -1 is sent as 0, 9 and 7 as 6. An
    // invalid QDate() stands for a cleared date.
    void indexesAreClampedAndDatesFallBack_data() {
        QTest::addColumn<int>("subMode");
        QTest::addColumn<int>("special");
        QTest::addColumn<int>("table");
        QTest::addColumn<QDate>("startDate");
        QTest::addColumn<QDate>("endDate");
        QTest::addColumn<int>("sentSpecial");
        QTest::addColumn<int>("sentTable");
        QTest::addColumn<DateTime>("sentStart");
        QTest::addColumn<DateTime>("sentEnd");
        const DateTime today = at(2026, 3, 10);
        const DateTime week = at(2026, 3, 17);
        QTest::newRow("special -1 sends 0")
            << 0 << -1 << 0 << QDate(2026, 3, 10) << QDate(2026, 3, 17) << 0 << 0 << today << week;
        QTest::newRow("special 9 sends 6")
            << 0 << 9 << 0 << QDate(2026, 3, 10) << QDate(2026, 3, 17) << 6 << 0 << today << week;
        QTest::newRow("table -1 sends 0")
            << 1 << 0 << -1 << QDate(2026, 3, 10) << QDate(2026, 3, 17) << 0 << 0 << today << week;
        QTest::newRow("table 7 sends 6")
            << 1 << 0 << 7 << QDate(2026, 3, 10) << QDate(2026, 3, 17) << 0 << 6 << today << week;
        QTest::newRow("an end equal to the start ends a day later")
            << 0 << 0 << 0 << QDate(2026, 5, 2) << QDate(2026, 5, 2) << 0 << 0 << at(2026, 5, 2)
            << at(2026, 5, 3);
        // The end does not swap places with the start: 2 May to 1 April is sent as 2 May to 3 May,
        // the same as for equal dates.
        QTest::newRow("an end before the start ends a day after the start")
            << 1 << 0 << 0 << QDate(2026, 5, 2) << QDate(2026, 4, 1) << 0 << 0 << at(2026, 5, 2)
            << at(2026, 5, 3);
        QTest::newRow("a cleared start is today")
            << 0 << 0 << 0 << QDate() << QDate(2026, 3, 20) << 0 << 0 << today << at(2026, 3, 20);
        // With both dates cleared, the start falls back to 10 March and the end to 17 March.
        QTest::newRow("a cleared end is a week on")
            << 1 << 0 << 0 << QDate() << QDate() << 0 << 0 << today << week;
        QTest::newRow("sub-mode 2 is the almanac")
            << 2 << 0 << 3 << QDate(2026, 3, 10) << QDate(2026, 3, 17) << 0 << 3 << today << week;
    }
    void indexesAreClampedAndDatesFallBack() {
        QFETCH(int, subMode);
        QFETCH(QDate, startDate);
        QFETCH(QDate, endDate);
        QFETCH(DateTime, sentStart);
        QFETCH(DateTime, sentEnd);
        auto vm = make();
        vm->setSelectedSubModeIndex(subMode);
        QFETCH(int, special);
        QFETCH(int, table);
        vm->setSelectedSpecialNakathIndex(special);
        vm->setSelectedAlmanacModeIndex(table);
        // Turns an invalid QDate into an empty optional, which is how the setters receive a
        // cleared date.
        const auto date = [](QDate d) {
            return d.isValid() ? std::optional(LithaWorkspaceViewModel::localMidnight(d)) : std::nullopt;
        };
        vm->setStartDate(date(startDate));
        vm->setEndDate(date(endDate));
        vm->calculateCommand()->execute();
        // The fallbacks apply to the request only. With both dates on 2 May, endDate() stays 2 May
        // while the request carries 3 May, so the user's entry is not rewritten.
        QCOMPARE(vm->startDate(), date(startDate));
        QCOMPARE(vm->endDate(), date(endDate));
        if (subMode == 0) {
            QVERIFY(vm->isMuhurthaMode() && !vm->isAlmanacMode());
            const MuhurthaSearchOptions options =
                muhurthaOptionsOf(callsTo(*m_service, muhurthaPath).first());
            QTEST(int(options.specialPurpose), "sentSpecial");
            QCOMPARE(options.startLocalDateTime, sentStart);
            QCOMPARE(options.endLocalDateTime, sentEnd);
        } else {
            // Sub-mode 2 sends an almanac request like sub-mode 1, yet isAlmanacMode() is true for
            // 1 alone.
            QCOMPARE(vm->isAlmanacMode(), subMode == 1);
            QVERIFY(!vm->isMuhurthaMode());
            QVERIFY(callsTo(*m_service, muhurthaPath).isEmpty());
            const LithaAlmanacRequest request = almanacRequestOf(callsTo(*m_service, almanacPath).first());
            QTEST(int(request.mode), "sentTable");
            QCOMPARE(request.startLocal, sentStart);
            QCOMPARE(request.endLocal, sentEnd);
            QCOMPARE(double(request.timeZoneHours), 5.5);
            QVERIFY(request.settings);
        }
    }

    // The calls are told apart by index: 0 is the search from the activation, 1 the first almanac
    // run, 2 the second.
    void eachSubModeKeepsItsOwnRows() {
        auto vm = make();
        activate(AppModule::Litha);
        const auto muhurthas =
            QList{muhurthaRow(at(2026, 3, 11, 6), at(2026, 3, 11, 7), QStringLiteral("Bharani")),
                  muhurthaRow(at(2026, 3, 12, 6), at(2026, 3, 12, 7), QStringLiteral("Krittika"))};
        answerRows(m_service->wireCalls.at(0), muhurthas);
        // Picks the second row, because the first is selected by default and a selection that was
        // silently reset would go unnoticed.
        vm->setSelectedMuhurthaRow(muhurthas.at(1));
        vm->setSelectedSubModeIndex(1);
        vm->calculateCommand()->execute();
        answerRows(m_service->wireCalls.at(1),
                   QList{almanacRow(at(2026, 3, 10, 6, 21), QStringLiteral("2026-03-10"))});
        QCOMPARE(vm->almanacResults()->size(), 1);
        QCOMPARE(vm->progressValue(), 100.0);
        QCOMPARE(*vm->muhurthaResults(), muhurthas);
        QCOMPARE(*vm->selectedMuhurthaRow(), muhurthas.at(1));
        vm->calculateCommand()->execute();
        // An empty answer must also drop the selection, or it would point at a row that is no
        // longer listed.
        answerRows(m_service->wireCalls.at(2), QList<LithaAlmanacRowDto>{});
        QVERIFY(!vm->selectedAlmanacRow());
    }

    void castingPicksTheMomentOfTheShownSelection() {
        auto vm = make();
        LithaMessages messages;
        activate(AppModule::Litha);
        const auto muhurtha =
            muhurthaRow(at(2026, 3, 11, 6, 0), at(2026, 3, 11, 7, 30), QStringLiteral("Bharani"));
        answerRows(m_service->wireCalls.first(), QList{muhurtha});

        vm->castHoroscopeNowCommand()->execute();
        // The chart has to go out before the navigation message, so the order is checked and not
        // just the presence of both.
        QCOMPARE(messages.order, (QStringList{QStringLiteral("chart"), QStringLiteral("navigate")}));
        QCOMPARE(messages.navigations.first().module, AppModule::Horoscope);
        const OpenChartInHoroscopeMessage& chart = messages.charts.first();
        // A muhurtha row is cast at the middle of its span: 06:00 to 07:30 is 90 minutes, half is
        // 45, giving 06:45. The name carries the same minute.
        QCOMPARE(chart.request.targetDateTime, at(2026, 3, 11, 6, 45));
        QCOMPARE(chart.metadata.userName, QStringLiteral("Muhurtha 2026-03-11 06:45"));
        QVERIFY(chart.metadata.isMale);
        QCOMPARE(chart.metadata.placeE, QString());
        QVERIFY(chart.request.isNatal);
        QCOMPARE(chart.request.sunriseFlags, 0);
        QCOMPARE(double(chart.request.timeZoneDifference), 5.5);
        QCOMPARE(double(chart.request.temporaryLatitude), 6.9);

        // Almanac mode with only a muhurtha row selected: now.
        vm->setSelectedSubModeIndex(1);
        vm->castHoroscopeNow();
        QCOMPARE(messages.charts.last().request.targetDateTime, at(2026, 3, 10, 14, 25));

        vm->calculateCommand()->execute();
        answerRows(m_service->wireCalls.last(),
                   QList{almanacRow(at(2026, 3, 12, 9, 5), QStringLiteral("x"))});
        // The almanac row was selected by the answer itself, and its own time of 09:05 is used as
        // it stands, with no midpoint.
        vm->castHoroscopeNow();
        QCOMPARE(messages.charts.last().request.targetDateTime, at(2026, 3, 12, 9, 5));
        QCOMPARE(messages.charts.last().metadata.userName, QStringLiteral("Muhurtha 2026-03-12 09:05"));
    }

    void srudhiCommandsChangeTicksOnly() {
        auto vm = make();
        QCOMPARE(vm->srudhiOptions().size(), 20);
        QCOMPARE(vm->srudhiOptions().at(19)->name(), QStringLiteral("Yamaghanta"));
        vm->selectAllSrudhiCommand()->execute();
        // A set drops duplicates, so a size of 20 also shows that the 20 options have different
        // codes.
        QCOMPARE(selectedCodes(*vm).size(), 20);
        // The spies are attached once everything is ticked. Going back to 1, 2, 3 unticks the
        // fourth option, one signal, and leaves the first as it was, no signal.
        QSignalSpy fourth(vm->srudhiOptions().at(3), &nv::ui::SrudhiFilterOptionViewModel::isSelectedChanged);
        QSignalSpy first(vm->srudhiOptions().at(0), &nv::ui::SrudhiFilterOptionViewModel::isSelectedChanged);
        vm->selectAuspiciousSrudhiOnlyCommand()->execute();
        QCOMPARE(selectedCodes(*vm), (IntSet{1, 2, 3}));
        QCOMPARE(fourth.size(), 1);
        QCOMPARE(first.size(), 0);
        QVERIFY(m_service->wireCalls.isEmpty());
    }

    void aLanguageSwitchRelabelsAndOnceStartedAsksAgain() {
        auto vm = make();
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(vm->srudhiOptions().first()->name(), LithaThathwa::getName(1));
        QVERIFY(m_service->wireCalls.isEmpty());
        activate(AppModule::Litha);
        // The first search has to be answered before the next switch, since a busy view model
        // would not ask again. The count of 2 below is this search plus the one from the switch to
        // English.
        answerRows(m_service->wireCalls.first(), QList<MuhurthaResultRowDto>{});
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(vm->srudhiOptions().first()->name(), QStringLiteral("Siddhi"));
        QCOMPARE(callsTo(*m_service, muhurthaPath).size(), 2);
        // Busy: a further switch asks nothing more.
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(callsTo(*m_service, muhurthaPath).size(), 2);
    }

    void theMethodIsStoredOnEveryChange() {
        {
            auto vm = make();
            QCOMPARE(vm->dinaThithiMethodIndex(), 1);
            QVERIFY(SettingsFolder::read(m_settings.settingsPath()).isEmpty());
            vm->setDinaThithiMethodIndex(0);
        }
        // Without dropping the cache, the checks below could be met from memory instead of the
        // file.
        HoroscopeSettingsStore::resetCache();
        QCOMPARE(HoroscopeSettingsStore::loadFromDisk()->calculation.lithaDinaThithiMethod, 0);
        auto next = make();
        QCOMPARE(next->dinaThithiMethodIndex(), 0);
        next->calculateCommand()->execute();
        QCOMPARE(muhurthaOptionsOf(m_service->wireCalls.first()).dinaThithiMethod, 0);
    }

    // The new choice stays in force for the session even though storing it failed. Only the start
    // of the message is compared, as the rest depends on the failure.
    void aMethodThatCannotBeStoredIsTold() {
        m_settings.blockSettingsFolder();
        auto vm = make();
        LithaMessages messages;
        vm->setDinaThithiMethodIndex(0);
        QCOMPARE(messages.statuses.size(), 1);
        QVERIFY2(messages.statuses.first().startsWith(QStringLiteral("Error: ")),
                 qPrintable(messages.statuses.first()));
        QCOMPARE(vm->dinaThithiMethodIndex(), 0);
    }

    // A direction or zone sign of 1 makes the value negative, and minutes become decimals with two
    // places: 33° 52' is 33.8667, shown as -33.87, and 3 hours 30 with sign 1 is GMT -03:30.
    void theLocationSummary_data() {
        QTest::addColumn<int>("latDir");
        QTest::addColumn<double>("latDeg");
        QTest::addColumn<double>("latMin");
        QTest::addColumn<int>("lonDir");
        QTest::addColumn<double>("lonDeg");
        QTest::addColumn<double>("lonMin");
        QTest::addColumn<int>("zoneSign");
        QTest::addColumn<int>("zoneHours");
        QTest::addColumn<int>("zoneMinutes");
        QTest::addColumn<QString>("summary");
        QTest::newRow("fresh settings")
            << 0 << 6.0 << 54.0 << 0 << 79.0 << 52.0 << 0 << 5 << 30 << "6.90°, 79.87° (GMT +05:30)";
        QTest::newRow("Sydney") << 1 << 33.0 << 52.0 << 0 << 151.0 << 13.0 << 0 << 10 << 0
                                << "-33.87°, 151.22° (GMT +10:00)";
        QTest::newRow("west of Greenwich, -3.5 hours")
            << 0 << 6.0 << 54.0 << 1 << 47.0 << 55.0 << 1 << 3 << 30 << "6.90°, -47.92° (GMT -03:30)";
    }
    void theLocationSummary() {
        LocationTimeSettings location;
        QFETCH(int, latDir);
        QFETCH(double, latDeg);
        QFETCH(double, latMin);
        QFETCH(int, lonDir);
        QFETCH(double, lonDeg);
        QFETCH(double, lonMin);
        QFETCH(int, zoneSign);
        QFETCH(int, zoneHours);
        QFETCH(int, zoneMinutes);
        location.tathKalaLatitudeDirection = latDir;
        location.tathKalaLatitudeDegrees = latDeg;
        location.tathKalaLatitudeMinutes = latMin;
        location.tathKalaLongitudeDirection = lonDir;
        location.tathKalaLongitudeDegrees = lonDeg;
        location.tathKalaLongitudeMinutes = lonMin;
        location.tathKalaTimeZoneSign = zoneSign;
        location.tathKalaTimeZoneHours = zoneHours;
        location.tathKalaTimeZoneMinutes = zoneMinutes;
        HoroscopeSettings settings;
        settings.locationTime = location;
        // Stored ahead of make(), so that the view model finds this location when it is built.
        SettingsFolder::store(settings);
        QTEST(make()->locationSummary(), "summary");
    }
};

NV_TEST_CLASS(LithaWorkspaceViewModelTest)
#include "LithaWorkspaceViewModelTest.moc"
