/*
 * Checks how a dasa model fetches, drills, names, copies and saves its periods, with a fake
 * calculation service and fake windows in place of the real ones. Most tests build a model through
 * shown(), which follows a chart, or seeded(), which is handed its periods, then run a command and
 * call settle() so that queued answers arrive before anything is compared. The lists of calls kept
 * by the fake service show whether a step asked for data or reused what it had. A call with no
 * answer set waits at its gate, which lets a test decide when and in what order replies come, or
 * make them fail. Messages sent through the shared Messenger are gathered by Listener.
 */
#include "NvTest.h"

#include "FakeWidgetHost.h"
#include "MainChartFixture.h"

#include "Models/Messages/CopyToClipboardMessage.h"
#include "Models/Messages/UpdateStatusBarMessage.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "ViewModels/Horoscope/DasaEntryChartViewModel.h"
#include "ViewModels/Horoscope/DasaInstanceViewModel.h"
#include "ViewModels/Horoscope/MainHoroscopeViewModel.h"
#include "ViewModels/Kit/AsyncCommand.h"
#include "ViewModels/Kit/WindowService.h"

#include <QDir>
#include <QFile>
#include <QPointer>

using namespace nv;
using namespace nv::test;
using nv::ui::DasaGridRow;
using nv::ui::DasaInstanceViewModel;
using nv::ui::MainHoroscopeViewModel;

namespace {

// Both ends fall on 1 January, so a period made with 1980 and 1996 ends exactly where one made
// with 1996 and 2015 begins. The index tells periods apart when a drill path is restored; tests
// that don't look at it leave it at 0.
DasaPeriodDto period(const char* name, int fromYear, int toYear, int index = 0) {
    return {QString::fromLatin1(name), *DateTime::fromParts(fromYear, 1, 1), *DateTime::fromParts(toYear, 1, 1),
            index};
}

/// Maha periods around the fixture's birth in 1985, with distinct indices.
QList<DasaPeriodDto> mahas() {
    // The indices 4, 6 and 3 differ from the row positions 0, 1 and 2, so code that mixed up the
    // two would be caught.
    return {period("Jupiter", 1980, 1996, 4), period("Saturn", 1996, 2015, 6), period("Mercury", 2015, 2032, 3)};
}

// Keeps status and clipboard texts in the order they were sent. It hears only what is sent after
// it is built, so a test creates it before the action it watches.
struct Listener : QObject {
    QStringList statuses;
    QStringList copies;
    Listener() {
        Messenger::instance().subscribe<UpdateStatusBarMessage>(
            this, [this](const UpdateStatusBarMessage& m) { statuses << m.value; });
        Messenger::instance().subscribe<CopyToClipboardMessage>(
            this, [this](const CopyToClipboardMessage& m) { copies << m.text; });
    }
};

// Each call makes a new object with equal contents, so a model that compared requests by pointer
// would take every one for a change.
std::shared_ptr<const TathKalaCalculationRequest> birthRequest() {
    return std::make_shared<const TathKalaCalculationRequest>(colomboRequest());
}

} // namespace

// Each test gets its own fake service and fake windows from init(), so the call counts start from
// nothing and an answer set in one test can't reach the next.
class DasaInstanceViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;
    std::shared_ptr<FakeWindows> m_windows;

    /// A chart-following model on the fixture chart, showing `mahas()`.
    std::unique_ptr<DasaInstanceViewModel> shown(std::shared_ptr<const TathKalaCalculationResult> result = chartResult()) {
        // The answer has to be in place before the refresh starts, or the call would wait at its
        // gate and the model would show no rows.
        m_service->dasaAnswer = [](const DasaRequest&) { return mahas(); };
        auto vm = std::make_unique<DasaInstanceViewModel>(nullptr, std::nullopt);
        vm->setResult(std::move(result));
        vm->setRequest(birthRequest());
        vm->start(vm->refreshDasaAsync(false));
        settle();
        return vm;
    }

    /// A fixed model seeded at 45.5 with `mahas()` supplied.
    std::unique_ptr<DasaInstanceViewModel> seeded() {
        // The factory returns a bare pointer, and the unique_ptr takes ownership of it here.
        std::unique_ptr<DasaInstanceViewModel> vm(
            DasaInstanceViewModel::createFixedVimsottari(QStringLiteral("NvString.Kp.Dasa.ShortName")));
        // The periods come with the seed longitude and the year length they were computed for. The
        // model compares that year length with its own to decide whether it may use them without a
        // fetch.
        vm->updateFromSeed(birthRequest(), mahas(), 45.5, 365.2425);
        settle();
        return vm;
    }

private slots:
    void init() {
        m_service = installFakeCalc();
        // A child's index is ten times its parent's plus 1 or 2, so it spells out the path: under
        // Saturn (6) come 61 and 62. The names and years are the same at every depth, which leaves
        // the index as the only thing that tells the levels apart.
        m_service->childrenAnswer = [](const DasaChildrenRequest& r) {
            return QList<DasaPeriodDto>{period("Saturn", 1981, 1984, r.parent->dasaIndex * 10 + 1),
                                        period("Mercury", 1984, 1987, r.parent->dasaIndex * 10 + 2)};
        };
        m_windows = installFakeWindows();
    }
    void cleanup() {
        // Calls a test left waiting are cancelled while the service still exists, and then the
        // fake windows are taken out of the global window service.
        cancelWaitingCalls(*m_service);
        nv::ui::WindowService::setCurrent(nullptr);
    }

    // Without a chart there is nothing to compute another mode from, so the command changes
    // neither the mode nor the list of calls.
    void selectingAModeBeforeAnyChartKeepsVimsottari() {
        DasaInstanceViewModel vm(nullptr, std::nullopt);
        vm.selectYoginiDasaCommand()->execute();
        QVERIFY(vm.isVimsottariDasa());
        QVERIFY(m_service->dasaCalls.isEmpty());
    }

    void drillsStopAtTheSixthLevel_data() {
        QTest::addColumn<int>("drills");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("label");
        QTest::newRow("four drills: prana antar") << 4 << 4 << "[Prana Antar Dasa]";
        QTest::newRow("five drills: deha antar") << 5 << 5 << "[Deha Antar Dasa]";
        // Levels count from 0 for the maha periods, so level 5 is the sixth and last one. Six
        // drills end at the same level and label as five.
        QTest::newRow("a sixth drill is ignored") << 6 << 5 << "[Deha Antar Dasa]";
    }
    void drillsStopAtTheSixthLevel() {
        QFETCH(int, drills);
        QFETCH(int, level);
        QFETCH(QString, label);
        auto vm = shown();
        for (int i = 0; i < drills; ++i) {
            // The command takes the row wrapped in a QVariant, as a view would pass it. The
            // settle() that follows lets the child rows arrive, so the next round drills into the
            // new first row and not the old one.
            vm->drillIntoDasaCommand()->execute(QVariant::fromValue(vm->dasaRows().constFirst()));
            settle();
        }
        QCOMPARE(vm->dasaLevel(), level);
        QVERIFY2(vm->dasaPath().endsWith(label), qPrintable(vm->dasaPath()));
        // One request was made per level reached, so the ignored sixth drill didn't ask the
        // service for anything: six drills, five calls.
        QCOMPARE(m_service->childrenCalls.size(), level);
    }

    // The path is built from the mode, the drilled periods and the name of the level now shown,
    // while the summary gives the dates of the period drilled last.
    void thePathNamesTheDrilledPeriodsShort() {
        auto vm = shown();
        vm->drillIntoDasa(vm->dasaRows().at(0)); // Jupiter
        settle();
        vm->drillIntoDasa(vm->dasaRows().at(0)); // Saturn
        settle();
        QCOMPARE(vm->dasaPath(), QStringLiteral("Vimsottari: Jupiter > Saturn [Vidasa]"));
        // These are the dates of the Saturn row from childrenAnswer, 1981 to 1984, and not those
        // of the maha Saturn.
        QCOMPARE(vm->dasaSummary(), QStringLiteral("1981/01/01 - 1984/01/01"));
        QVERIFY(vm->canNavigateBackDasa());
        // The language changes with no refresh in between, so the path has to be put together from
        // localized texts when it is read and not kept as a finished string.
        LocalizationService::apply(QStringLiteral("si-LK"));
        QVERIFY2(vm->dasaPath().endsWith(QLatin1Char('[') + LocalizationService::getString(QStringLiteral("NvString.Main.Dasa.Vidasa")) + QLatin1Char(']')),
                 qPrintable(vm->dasaPath()));
        QVERIFY(vm->dasaPath().startsWith(LocalizationService::getString(QStringLiteral("NvString.Main.Dasa.Vimsottari"))));
    }

    void backFetchesOnlyBelowTheFirstLevel_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("fetches");
        QTest::newRow("from level 1: maha periods again, no call") << 1 << 0;
        QTest::newRow("from level 3: level 2 fetched again") << 3 << 1;
    }
    // Going back shows the rows of the level above. The maha periods are still held by the model,
    // but the rows of a deeper level are the children of a drilled period and have to be asked for
    // again.
    void backFetchesOnlyBelowTheFirstLevel() {
        QFETCH(int, from);
        QFETCH(int, fetches);
        auto vm = shown();
        for (int i = 0; i < from; ++i) {
            vm->drillIntoDasa(vm->dasaRows().constFirst());
            settle();
        }
        // Drilling has already made calls of its own, so the counts are taken just before the step
        // back and only the difference is checked.
        const qsizetype before = m_service->childrenCalls.size();
        const qsizetype dasaBefore = m_service->dasaCalls.size();
        vm->backDasaCommand()->execute();
        settle();
        QCOMPARE(vm->dasaLevel(), from - 1);
        QCOMPARE(m_service->childrenCalls.size() - before, fetches);
        // Going back never asks for the maha periods again, even when it ends at level 0.
        QCOMPARE(m_service->dasaCalls.size(), dasaBefore);
        if (from == 1)
            QCOMPARE(vm->dasaRows(), mahas());
    }

    void aMomentOutsideEveryPeriodIsSummarisedByTheModeName_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // The fixture's birth is in 1985, so 1990 to 2000 has not begun by then, while 1960 to
        // 1985 is over on 1 January of that year.
        QTest::newRow("periods after the moment") << 1990 << 2000;
        QTest::newRow("periods before the moment") << 1960 << 1985;
    }
    void aMomentOutsideEveryPeriodIsSummarisedByTheModeName() {
        QFETCH(int, from);
        QFETCH(int, to);
        auto vm = shown();
        // The years are captured by value because the answer is called later, when the refresh
        // runs.
        m_service->dasaAnswer = [=](const DasaRequest&) { return QList<DasaPeriodDto>{period("Ketu", from, to)}; };
        vm->start(vm->refreshDasaAsync(false));
        settle();
        QCOMPARE(vm->dasaSummary(), QStringLiteral("Vimsottari"));
        // shown() sets the answer back to mahas(), so this second model has a period around the
        // birth: Jupiter, 1980 to 1996. It proves that the bare mode name above comes from the
        // missing period.
        auto inside = shown();
        QCOMPARE(inside->dasaSummary(), QStringLiteral("Running: Jupiter until 1996/01/01"));
    }

    // Replies may arrive in another order than the requests went out. The rows have to belong to
    // the newest request, whichever reply comes last.
    void aSlowFirstAnswerAfterASecondRequestIsDropped() {
        auto vm = shown();
        // With no answer set, both of the next calls wait at their gates until the test opens
        // them.
        m_service->dasaAnswer = nullptr;
        vm->start(vm->refreshDasaAsync(false));
        vm->start(vm->refreshDasaAsync(false));
        const qsizetype n = m_service->dasaCalls.size();
        // The newer call is answered first with Venus. The older one then brings Sun, which would
        // replace the right rows if the model took replies simply as they came.
        m_service->dasaCalls[n - 1].gate->open({period("Venus", 1970, 1990)});
        settle();
        m_service->dasaCalls[n - 2].gate->open({period("Sun", 1970, 1990)});
        settle();
        QCOMPARE(vm->dasaRows().constFirst().name, QStringLiteral("Venus"));
    }

    // Dasa periods are named by keys in every language: the same chart brought again (a language switch
    // asks for it in the new language) keeps the periods and the drill path and asks for none. Anything
    // changed in what was asked, or an answer not in, asks again.
    void aChartBroughtAgainAsksOnlyWhenItsRequestChanged_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("asks");
        QTest::newRow("the same chart") << "same" << 0;
        QTest::newRow("another moment") << "moment" << 1;
        QTest::newRow("another place, the Moon where it was") << "place" << 1;
        QTest::newRow("the Moon elsewhere") << "moon" << 1;
        QTest::newRow("the last fetch still on its way") << "running" << 1;
        QTest::newRow("the last fetch failed") << "failed" << 1;
    }
    void aChartBroughtAgainAsksOnlyWhenItsRequestChanged() {
        QFETCH(QString, change);
        QFETCH(int, asks);
        auto vm = shown();
        // Level 1 under Saturn gives the test a drill path that is either kept or lost.
        vm->drillIntoDasa(mahas().at(1));
        settle();
        const QList<DasaPeriodDto> drilled = vm->dasaRows();
        QCOMPARE(vm->dasaLevel(), 1);
        // In both cases the newest fetch has brought no rows: one is still waiting, the other has
        // ended with an error. The model may then not treat the chart as already answered,
        // although the request itself is the same.
        if (change == QLatin1StringView("running") || change == QLatin1StringView("failed")) {
            m_service->dasaAnswer = nullptr;
            vm->start(vm->refreshDasaAsync(false));
            if (change == QLatin1StringView("failed"))
                m_service->dasaCalls.last().gate->fail(std::runtime_error("server down"));
            settle();
        }
        // Fresh copies are changed and handed over, so in the "same" case the contents are equal
        // but the objects are not. The model has to compare by value to keep its periods.
        TathKalaCalculationRequest request = colomboRequest();
        TathKalaCalculationResult result = fixtureResult();
        if (change == QLatin1StringView("moment"))
            request.targetDateTime = *DateTime::fromParts(1985, 3, 7, 6, 6, 0);
        // Only the latitude changes and the Moon stays where it was, so comparing seed longitudes
        // alone would miss this case.
        if (change == QLatin1StringView("place"))
            request.temporaryLatitude = 7.9;
        if (change == QLatin1StringView("moon"))
            for (PlanetPositionDto& body : *result.tathKalaChart->planets)
                if (body.name == QLatin1StringView("Mo"))
                    body.longitude = double(body.longitude) + 10;
        // Taken after the extra refresh of the "running" and "failed" cases, so the difference
        // below counts only what updateFromResult() asks for.
        const qsizetype before = m_service->dasaCalls.size();
        m_service->dasaAnswer = [](const DasaRequest&) { return mahas(); };
        vm->updateFromResult(std::make_shared<const TathKalaCalculationResult>(result),
                             std::make_shared<const TathKalaCalculationRequest>(request));
        settle();
        QCOMPARE(m_service->dasaCalls.size() - before, asks);
        // Nothing was asked, so the drill path and its child rows have to be the very ones from
        // before. In the other cases the model returns to the maha level.
        if (asks == 0) {
            QCOMPARE(vm->dasaLevel(), 1);
            QCOMPARE(vm->dasaRows(), drilled);
            return;
        }
        QCOMPARE(vm->dasaLevel(), 0);
        QCOMPARE(vm->dasaRows(), mahas());
        // The last call counted in `before` is the one left waiting, so its position in the list
        // is before - 1.
        if (change == QLatin1StringView("running")) {
            // The older request's late answer is still dropped.
            m_service->dasaCalls[before - 1].gate->open({period("Sun", 1970, 1990)});
            settle();
            QCOMPARE(vm->dasaRows(), mahas());
        }
    }

    // ---- fixed model ----

    void aUserYearLengthOverridesSuppliedPeriodsAndKeepsThePath_data() {
        QTest::addColumn<bool>("childMissing");
        QTest::newRow("path restored") << false;
        QTest::newRow("a missing index stops the restoring") << true;
    }
    // Once the user has set a year length, periods supplied for another length no longer fit, so
    // the model fetches its own. It then walks down the old path again by index, asking for the
    // children of each level.
    void aUserYearLengthOverridesSuppliedPeriodsAndKeepsThePath() {
        QFETCH(bool, childMissing);
        auto vm = seeded();
        // The year length supplied by seeded() matched the model's own, so its periods were shown
        // without a call.
        QVERIFY(m_service->dasaCalls.isEmpty());
        vm->drillIntoDasa(vm->dasaRows().at(1)); // Saturn, index 6
        settle();
        vm->drillIntoDasa(vm->dasaRows().at(1)); // index 62
        settle();
        QCOMPARE(vm->dasaLevel(), 2);

        m_service->dasaAnswer = [](const DasaRequest&) { return mahas(); };
        // Index 6 is still found among the maha periods, so level 1 is restored. Its children now
        // hold only index 99, so 62 can't be found and the walk ends there.
        if (childMissing)
            m_service->childrenAnswer = [](const DasaChildrenRequest&) {
                return QList<DasaPeriodDto>{period("Ketu", 1996, 1997, 99)};
            };
        // Changing the year length is enough to start a fetch, before any new seed comes.
        vm->setDaysPerYear(360);
        settle();
        const qsizetype calls = m_service->dasaCalls.size();
        QCOMPARE(calls, 1);
        // The supplied periods were made for 365.2425 days and the model now holds 360, so they
        // are passed over and a second fetch follows.
        vm->updateFromSeed(birthRequest(), mahas(), 45.5, 365.2425);
        settle();
        QCOMPARE(m_service->dasaCalls.size(), calls + 1);
        QCOMPARE(double(m_service->dasaCalls.last().request.yearDays), 360.0);
        QCOMPARE(*m_service->dasaCalls.last().request.totalYears, 120.0);
        // The full path 6, 62 gives level 2, and the one cut short after 6 gives level 1.
        QCOMPARE(vm->dasaLevel(), childMissing ? 1 : 2);
        QCOMPARE(vm->daysPerYear(), 360.0);
    }

    // Supplied periods that fit are taken over at once. The drill path is dropped, since the new
    // list starts again from the maha level.
    void aMatchingYearUsesTheSuppliedPeriodsAtTheTop() {
        auto vm = seeded();
        vm->drillIntoDasa(vm->dasaRows().at(1));
        settle();
        vm->updateFromSeed(birthRequest(), {{period("Ketu", 1980, 1990)}}, 45.5, 365.2425);
        settle();
        QVERIFY(m_service->dasaCalls.isEmpty());
        QCOMPARE(vm->dasaLevel(), 0);
        QCOMPARE(vm->dasaRows().constFirst().name, QStringLiteral("Ketu"));
        QCOMPARE(vm->dasaPath(), QStringLiteral("KP Vimsottari Maha Dasa"));
    }

    // The supplied periods are taken to cover 120 years in total. With the total set to 100 they
    // don't fit, even though the year length matches.
    void otherTotalYearsAlwaysFetch() {
        std::unique_ptr<DasaInstanceViewModel> vm(
            DasaInstanceViewModel::createFixedVimsottari(QStringLiteral("NvString.Kp.Dasa.ShortName")));
        vm->setTotalYears(100);
        m_service->dasaAnswer = [](const DasaRequest&) { return mahas(); };
        vm->updateFromSeed(birthRequest(), mahas(), 45.5, 365.2425);
        settle();
        QCOMPARE(m_service->dasaCalls.size(), 1);
        QCOMPARE(*m_service->dasaCalls.first().request.totalYears, 100.0);
        QCOMPARE(vm->dasaRows(), mahas());
    }

    // ---- seeds, copy, settings ----

    void theSeedBodyFallsBack_data() {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<double>("longitude");
        QTest::newRow("Lg without an Lg body: the ascendant") << "Lg" << "" << 100.5;
        QTest::newRow("Su missing: the Moon") << "Su" << "Su" << 45.5;
        QTest::newRow("Su present") << "Su" << "" << 16.25;
    }
    // The longitude sent to the service shows which body the seed was taken from. When the chosen
    // body is missing, Lg falls back to the ascendant at 100.5 and Su to the Moon at 45.5.
    void theSeedBodyFallsBack() {
        QFETCH(QString, seed);
        QFETCH(QString, removed);
        QFETCH(double, longitude);
        TathKalaCalculationResult result = fixtureResult();
        QList<PlanetPositionDto>& planets = *result.tathKalaChart->planets;
        planets.removeIf([&](const PlanetPositionDto& p) { return p.name == removed; });
        auto vm = shown(std::make_shared<const TathKalaCalculationResult>(result));
        // Choosing a seed starts a new fetch, so the last call holds the longitude to check.
        vm->setVimsottariSeedCommand()->execute(seed);
        settle();
        QCOMPARE(double(m_service->dasaCalls.last().request.seedLongitude), longitude);
    }

    void copyingTheGrid() {
        Listener listener;
        DasaInstanceViewModel empty(nullptr, std::nullopt);
        // A model without rows sends no clipboard message, so what the user copied earlier is left
        // alone.
        empty.copyDasaGridCommand()->execute();
        QVERIFY(listener.copies.isEmpty());

        auto vm = shown();
        vm->copyDasaGridCommand()->execute();
        QCOMPARE(listener.copies.size(), 1);
        // The text ends with a line break, so splitting gives an empty last piece. The line before
        // it is the closing row, which has no name and carries the end of the last period, 2032.
        const QStringList lines = listener.copies.first().split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Dasa\tStart"));
        QCOMPARE(lines.at(1), QStringLiteral("Jupiter\t1980-01-01"));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("\t2032-01-01"));
        QCOMPARE(lines.last(), QString());
        QCOMPARE(listener.statuses.last(),
                 LocalizationService::getString(QStringLiteral("NvString.Main.Status.GridCopied")));
    }

    // The model has no chart here. Settings are kept even so, unlike a mode chosen by command,
    // because a restored widget gets its settings before its data.
    void settingsSurviveCaptureAfterApply() {
        DasaInstanceViewModel vm(nullptr, std::nullopt);
        WidgetSettings settings;
        settings.dasaMode = 1;
        settings.vimsottariSeed = QStringLiteral("Su");
        vm.applySettings(settings);
        const WidgetSettings captured = vm.captureSettings();
        QCOMPARE(captured.dasaMode, std::optional(1));
        QCOMPARE(captured.vimsottariSeed, std::optional(QStringLiteral("Su")));
    }

    void aYearLengthThatCannotBeSavedStillFetches() {
        // The variable belongs to the whole process, so the old value is kept to be put back
        // before the first check that could end the test early.
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // A file where the folder should be: no one, not even root, can write below it.
        const QString blocked = scratchFolder() + QStringLiteral("/blocked-config");
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("XDG_CONFIG_HOME", (blocked + QStringLiteral("/inner")).toUtf8());
        // The cache is dropped after each change of the variable, so that settings read from the
        // former folder are not used for the new one.
        HoroscopeSettingsStore::resetCache();
        Listener listener;
        auto vm = shown();
        vm->setDasaYearLengthCommand()->execute(360.0);
        settle();
        qputenv("XDG_CONFIG_HOME", oldConfig);
        HoroscopeSettingsStore::resetCache();
        QVERIFY(!listener.statuses.isEmpty());
        // The failed save is the first thing reported. The new year length still applies to this
        // model, as the 360 days in the last request show.
        QVERIFY2(listener.statuses.first().startsWith(QStringLiteral("Error: ")), qPrintable(listener.statuses.first()));
        QCOMPARE(double(m_service->dasaCalls.last().request.yearDays), 360.0);
    }

    // ---- entry chart ----

    void anEntryChartLeavesTheNatalChartInPlace() {
        makeCurrent(chartResult());
        auto vm = shown();
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return chartResult(); };
        const DasaGridRow row = DasaGridRow::fromPeriod(period("Saturn", 2031, 2040));
        QCOMPARE(vm->showDasaEntryChartCommand()->isRunning(), false);
        vm->showDasaEntryChartCommand()->execute(QVariant::fromValue(row));
        settle();
        QCOMPARE(m_service->chartCalls.size(), 1);
        // The request is the birth request with its moment moved to the start of the row, here 1
        // January 2031.
        QCOMPARE(m_service->chartCalls.first().request.targetDateTime, row.date);
        QVERIFY(m_service->chartCalls.first().request.isNatal);
        // The two records part here: the current chart keeps the birth moment, while the last
        // request is the one made for the entry chart.
        QCOMPARE(CalculationBoundary::currentChart().request->targetDateTime, colomboRequest().targetDateTime);
        QCOMPARE(CalculationBoundary::lastRequest()->targetDateTime, row.date);
        QCOMPARE(m_windows->opened.size(), size_t(1));
    }

    void theEntryChartTitle_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Sinhala") << "si-LK";
    }
    void theEntryChartTitle() {
        QFETCH(QString, language);
        auto vm = shown();
        LocalizationService::apply(language);
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return chartResult(); };
        DasaGridRow row = DasaGridRow::fromPeriod(period("Saturn", 2031, 2040));
        // The name and date are changed after the row is made, so the title has to come from the
        // row itself. The time of 10:30 is left out of it.
        row.name = QStringLiteral("Sa");
        row.date = *DateTime::fromParts(2031, 4, 7, 10, 30, 0);
        vm->showDasaEntryChartCommand()->execute(QVariant::fromValue(row));
        settle();
        QCOMPARE(m_windows->opened.size(), size_t(1));
        auto* entry = qobject_cast<nv::ui::DasaEntryChartViewModel*>(m_windows->opened.front().get());
        QVERIFY(entry);
        // The date is written year-month-day in both languages.
        QVERIFY2(entry->title().contains(QStringLiteral("Sa")), qPrintable(entry->title()));
        QVERIFY2(entry->title().endsWith(QStringLiteral(" (2031-04-07)")), qPrintable(entry->title()));
        if (language == QLatin1String("en"))
            QCOMPARE(entry->title(), QStringLiteral("Entry Chart for Sa (2031-04-07)"));
    }

    void aFailingEntryChartIsReportedAndOpensNothing() {
        Listener listener;
        auto vm = shown();
        // No chart answer is set in this test, so the call waits at its gate and can be made to
        // fail by hand.
        vm->showDasaEntryChartCommand()->execute(QVariant::fromValue(vm->dasaDisplayRows().constFirst()));
        m_service->chartCalls.last().gate->fail(std::runtime_error("server down"));
        settle();
        QVERIFY(m_windows->opened.empty());
        QCOMPARE(listener.statuses.last(), QStringLiteral("Dasa failed: server down"));
    }

    // ---- main dashboard ----

    void twoDasaWidgetsHaveTwoModelsAndANewChartRefreshesBoth() {
        makeCurrent(chartResult());
        MainHoroscopeViewModel main;
        settle();
        auto* first = main.ensureDasaInstance(QStringLiteral("a"), std::nullopt, nullptr);
        auto* second = main.ensureDasaInstance(QStringLiteral("b"), std::nullopt, nullptr);
        QVERIFY(first != second);
        QCOMPARE(main.ensureDasaInstance(QStringLiteral("a"), std::nullopt, nullptr), first);
        // A QPointer turns null when its object is destroyed, so it can be asked about the old
        // model without keeping it alive.
        const QPointer<DasaInstanceViewModel> replaced(first);
        QVERIFY(main.ensureDasaInstance(QStringLiteral("a"), QStringLiteral("chart2"), nullptr) != first);
        settle();
        // The model of the old link goes with the widget that held it.
        QTRY_VERIFY(replaced.isNull());
        const qsizetype before = m_service->dasaCalls.size();
        // A chart of another place: the one shown again would ask nothing.
        TathKalaCalculationRequest elsewhere = colomboRequest();
        elsewhere.temporaryLatitude = 7.9;
        main.updateFromResults(chartResult(), std::make_shared<const TathKalaCalculationRequest>(elsewhere));
        settle();
        // The strip and the two current widget models ("a" relinked, "b").
        QCOMPARE(m_service->dasaCalls.size() - before, 3);
        // The moment is the same in both requests, so only the full comparison that follows proves
        // that the model received the new one.
        QCOMPARE(second->request()->targetDateTime, colomboRequest().targetDateTime);
        QVERIFY(*second->request() == elsewhere);
    }
};

NV_TEST_CLASS(DasaInstanceViewModelTest)
#include "DasaInstanceViewModelTest.moc"
