/*
 * Drives the transit graph view model against a fake gateway and checks what it posts, what it
 * makes of an answer and how a stop or a failure ends a run. The model gets a fixed clock, which
 * makes its default date range predictable. Executing the calculate command leaves a call waiting
 * at the gateway; the test then answers or fails it through a fixture helper, which also settles
 * the events, so the model can be checked right after. The gateway is started before a test
 * creates its model, and calls still waiting are ended in cleanup.
 */
#include "GraphsFixture.h"

#include "Core/Calendar/Calendar.h"
#include "Services/Localization/LocalizationService.h"
#include "ViewModels/Graphs/GraphSeriesList.h"
#include "ViewModels/Graphs/GraphsViewModel.h"
#include "ViewModels/Graphs/PlanetOption.h"
#include "ViewModels/Kit/AsyncCommand.h"

#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::GraphsViewModel;
using nv::ui::PlanetOption;

namespace {

// Qt takes the offset in seconds: 330 minutes become 19800, which is +05:30.
QDateTime at(int year, int month, int day, int hour, int minute, int offsetMinutes) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::OffsetFromUTC, offsetMinutes * 60);
}

// The 31st is a day that neither neighbouring month has, so the default range has to deal with
// shorter months.
const QDateTime graphsClockMoment = at(2026, 3, 31, 10, 0, 330);

// The codes come in the order of the options, not in the order they were selected.
QStringList selectedCodes(const GraphsViewModel& vm) {
    QStringList codes;
    for (const PlanetOption* option : vm.planetOptions())
        if (option->isSelected())
            codes << option->code();
    return codes;
}

// Sets every option, so an empty list clears the whole selection.
void selectOnly(GraphsViewModel& vm, const QStringList& codes) {
    for (PlanetOption* option : vm.planetOptions())
        option->setIsSelected(codes.contains(option->code()));
}

// Date and time are read as local values at the moment's own offset, then the offset is taken off
// as a part of a day. For 06:00 at +05:30, 19800 / 86400 of a day is subtracted, which leaves
// 00:30 UT. Milliseconds are not counted.
double julianDayUt(const QDateTime& moment) {
    const QTime t = moment.time();
    return Calendar::julDay(moment.date().year(), moment.date().month(), moment.date().day(),
                            t.hour() + t.minute() / 60.0 + t.second() / 3600.0) -
           moment.offsetFromUtc() / 86400.0;
}

// One ordinary series and one with an unfamiliar code and no sample list, which exercises the
// fallback colour and the empty series.
TransitGraphResult sunAndStranger() {
    TransitGraphSeries sun{QStringLiteral("Su"), QStringLiteral("Sun"),
                           QList<std::optional<TransitGraphSample>>{TransitGraphSample{2461100.5, 350.0},
                                                                    TransitGraphSample{2461101.5, 1.0}}};
    TransitGraphSeries stranger{QStringLiteral("Xx"), QStringLiteral("Stranger"), std::nullopt};
    return TransitGraphResult{QList<std::optional<TransitGraphSeries>>{sun, stranger},
                              QStringLiteral("Sun enters Aries"), QStringLiteral("Sun 350 -> 1")};
}

} // namespace

class GraphsViewModelTest : public QObject {
    Q_OBJECT

    GraphsGateway m_gateway;

    std::unique_ptr<GraphsViewModel> newModel() {
        return std::make_unique<GraphsViewModel>([] { return graphsClockMoment; });
    }
    // Decodes the body that was posted, so the checks cover the request as it went over the wire.
    // At least one transit call must have been made, as last() needs a non-empty list.
    TransitGraphRequest lastRequest() const {
        return CalcWire::decode<TransitGraphRequest>(callsTo(*m_gateway.service, transitPath).last().body);
    }

private slots:
    void init() { m_gateway.start(); }
    void cleanup() { m_gateway.finish(); }

    void rangeIsACalendarMonthEitherSideOfTheClock() {
        const auto vm = newModel();
        // One month back from 31 March 2026 is cut to 28 February, as 2026 is no leap year, and
        // one month ahead to 30 April.
        QCOMPARE(vm->startDate().date(), QDate(2026, 2, 28));
        QCOMPARE(vm->endDate().date(), QDate(2026, 4, 30));
        for (const QDateTime& end : {vm->startDate(), vm->endDate()}) {
            QCOMPARE(end.time(), QTime(10, 0));
            QCOMPARE(end.offsetFromUtc(), 330 * 60);
        }
        QCOMPARE(vm->isTransitMode(), true);
        QCOMPARE(vm->xSegments(), 50);
        QCOMPARE(vm->ySegments(), 36);
    }

    void sameInstantInAnotherOffsetIsNoChange() {
        const auto vm = newModel();
        QSignalSpy spy(vm.get(), &GraphsViewModel::startDateChanged);
        // The same instant at offset 0. The setter must keep the old value altogether: storing the
        // new one would lose the +05:30 without any notice.
        vm->setStartDate(vm->startDate().toUTC());
        QCOMPARE(spy.size(), 0);
        QCOMPARE(vm->startDate().offsetFromUtc(), 330 * 60);
    }

    void bodySelectionAcrossALanguageSwitch() {
        const auto vm = newModel();
        QCOMPARE(vm->planetOptions().size(), 12);
        QCOMPARE(selectedCodes(*vm), QStringList{QStringLiteral("Su")});

        // With nothing selected, the language switch falls back to the Sun. The second half of the
        // test selects the Moon and shows that an existing selection survives the switch.
        selectOnly(*vm, {});
        LocalizationService::apply(QStringLiteral("si-LK"));
        QCOMPARE(selectedCodes(*vm), QStringList{QStringLiteral("Su")});
        QCOMPARE(vm->planetOptions().first()->displayName(),
                 LocalizationService::getBodyName(QStringLiteral("Su")));
        QVERIFY(vm->planetOptions().first()->displayName() != QStringLiteral("Sun"));

        selectOnly(*vm, {QStringLiteral("Mo")});
        LocalizationService::apply(QStringLiteral("en"));
        QCOMPARE(selectedCodes(*vm), QStringList{QStringLiteral("Mo")});
        QCOMPARE(vm->planetOptions().at(1)->displayName(), QStringLiteral("Moon"));
    }

    void requestConvertsEachEndWithItsOwnOffset_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        // Both times are 00:30 UT on their days. Using the start's offset for the end as well
        // would move the end by 5.5 hours. The time zone sent is still 5.5, so it is taken from
        // the start.
        QTest::newRow("start +05:30, end +00:00") << at(2026, 1, 10, 6, 0, 330) << at(2026, 2, 10, 0, 30, 0);
        // The two ends are neither swapped nor refused; the request carries them as they were set.
        QTest::newRow("a start after the end goes unchanged")
            << at(2026, 5, 1, 12, 0, 330) << at(2026, 4, 1, 12, 0, 330);
    }
    void requestConvertsEachEndWithItsOwnOffset() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        const auto vm = newModel();
        vm->setStartDate(start);
        vm->setEndDate(end);
        selectOnly(*vm, {QStringLiteral("Ra"), QStringLiteral("Ke")});
        vm->calculateCommand()->execute();

        QCOMPARE(callsTo(*m_gateway.service, transitPath).size(), 1);
        const TransitGraphRequest request = lastRequest();
        // QCOMPARE lets doubles differ by about one part in 10^12, which for a Julian day of this
        // size is roughly 0.2 seconds.
        QCOMPARE(double(request.startJdUt), julianDayUt(start));
        QCOMPARE(double(request.endJdUt), julianDayUt(end));
        QCOMPARE(double(request.timeZoneHours), 5.5);
        const QList<std::optional<TransitGraphBody>> expected{
            TransitGraphBody{QStringLiteral("Ra"), 10,
                             LocalizationService::getBodyName(QStringLiteral("Ra"))},
            TransitGraphBody{QStringLiteral("Ke"), -1,
                             LocalizationService::getBodyName(QStringLiteral("Ke"))}};
        QCOMPARE(request.bodies, expected);
        QVERIFY(request.settings);
        // The call has not been answered yet, so the run is still open. Cleanup ends it.
        QVERIFY(vm->isCalculating());
    }

    void answerBecomesSeriesWithTheirColours() {
        const auto vm = newModel();
        vm->calculateCommand()->execute();
        answerWith(callsTo(*m_gateway.service, transitPath).last(), CalcWire::encode(sunAndStranger()));

        QCOMPARE(vm->series()->size(), 2);
        const nv::GraphSeries& sun = vm->series()->at(0);
        QCOMPARE(sun.name, QStringLiteral("Sun"));
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(sun.points, (QList<GraphPoint>{{2461100.5, 350.0}, {2461101.5, 1.0}}));
        QCOMPARE(sun.color.color(), QColor(QStringLiteral("#F97316")));
        // A code without a colour of its own gets opaque grey; fromRgba reads the alpha from the
        // top byte.
        QCOMPARE(vm->series()->at(1).color.color(), QColor::fromRgba(0xFF808080));
        // A missing sample list gives a series without points; the series itself is kept.
        QVERIFY(vm->series()->at(1).points.isEmpty());
        QCOMPARE(vm->transitEvents(), QStringLiteral("Sun enters Aries"));
        QCOMPARE(vm->positionChanges(), QStringLiteral("Sun 350 -> 1"));
        QCOMPARE(vm->progress(), 100.0);
        QVERIFY(!vm->isCalculating());
    }

    void noBodySelectedChangesAndSendsNothing() {
        const auto vm = newModel();
        // A first complete run gives the model results that the second, empty run could wrongly
        // clear.
        vm->calculateCommand()->execute();
        answerWith(callsTo(*m_gateway.service, transitPath).last(), CalcWire::encode(sunAndStranger()));
        selectOnly(*vm, {});
        vm->calculateCommand()->execute();
        settleEvents();
        // The one call is that of the first run.
        QCOMPARE(callsTo(*m_gateway.service, transitPath).size(), 1);
        QCOMPARE(vm->series()->size(), 2);
        QCOMPARE(vm->transitEvents(), QStringLiteral("Sun enters Aries"));
    }

    void stopWhileIdleDoesNothing() {
        const auto vm = newModel();
        QSignalSpy spy(vm.get(), &GraphsViewModel::propertyChanged);
        vm->stop();
        // Stopping through the method and through the command must both leave the model silent
        // when nothing is running.
        vm->stopCommand()->execute();
        QCOMPARE(spy.size(), 0);
        QVERIFY(m_gateway.service->wireCalls.isEmpty());
    }

    void answerReleasedAfterStopIsDropped() {
        const auto vm = newModel();
        vm->calculateCommand()->execute();
        QVERIFY(vm->stopCommand()->canExecute());
        vm->stopCommand()->execute();
        // The gate opens after the stop, so the answer arrives for a run that has already ended.
        // Nothing of it may reach the model, and the progress stays at 0.
        answerWith(callsTo(*m_gateway.service, transitPath).last(), CalcWire::encode(sunAndStranger()));
        QVERIFY(vm->series()->isEmpty());
        QCOMPARE(vm->transitEvents(), QString());
        QCOMPARE(vm->progress(), 0.0);
        QVERIFY(!vm->isCalculating());
    }

    void serverErrorIsReportedAndCalculateStaysUsable() {
        // Subscribes before the run so that the failure line is heard.
        StatusLines status;
        const auto vm = newModel();
        vm->calculateCommand()->execute();
        // Calculate is disabled while a run is open, which prevents a second one from starting
        // beside it.
        QVERIFY(!vm->calculateCommand()->canExecute());
        failWith500(callsTo(*m_gateway.service, transitPath).last());

        QVERIFY(vm->series()->isEmpty());
        QVERIFY(!vm->isCalculating());
        QCOMPARE(status.lines,
                 QStringList{QStringLiteral("Chart calculation failed: The server failed (500).")});
        QVERIFY(vm->calculateCommand()->canExecute());
        // The second call shows that the command really runs again after a failure, beyond just
        // reporting that it can.
        vm->calculateCommand()->execute();
        QCOMPARE(callsTo(*m_gateway.service, transitPath).size(), 2);
    }
};

NV_TEST_CLASS(GraphsViewModelTest)
#include "GraphsViewModelTest.moc"
