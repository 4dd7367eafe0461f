/*
 * Drives a TathKalaViewModel on a fixed clock against a fake calculation service, which records
 * the requests it gets and holds or answers them. A test writes fields, runs commands or sends
 * messages, lets settle() run the queued work, then checks the recorded requests and what the
 * model shows. Language, theme, installed service and CalculationBoundary are shared by the whole
 * process, so init() and cleanup() reset what carries over between tests. A birth chart must be
 * stored before the model is built, or be announced by a message afterwards.
 */
#include "TathKalaFixture.h"

#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/HoroscopeFileMetadata.h"
#include "Models/Messages/ChartCalculatedMessage.h"
#include "Models/Messages/HoroscopeSettingsChangedMessage.h"
#include "Models/Messages/SetTathKalaDateMessage.h"
#include "Models/Messages/VargaLoadedMessage.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Horoscope/HoroscopeChartSession.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Ui/UiThemeManager.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/TathKala/TathKalaViewModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>

using namespace nv;
using namespace nv::test;
using nv::ui::TathKalaViewModel;

namespace {

// Decodes the file again on each call, so a test may alter its copy without touching another
// answer.
TathKalaCalculationResult fixture() {
    return tathKalaFixture();
}

// Two answers hold equal data but are different objects. Tests rely on this when they compare
// shared pointers to tell which answer was applied.
std::shared_ptr<const TathKalaCalculationResult> answer() {
    return tathKalaAnswer();
}

/// Navamsa of the fixture's moment chart: ascendant 280.5 (Capricorn).
const QByteArray navamsaAnswer =
    R"({"ascendant":280.5,"planets":[146.25,49.5,0.5,129.5],"specialPoints":[]})";

// The last day of January, so that one day forward crosses into February and moves the month as
// well as the day.
const DateTime clockMoment = at(2026, 1, 31, 10, 0, 0);

// Keeps the ticks of clockMoment and marks them as local time. It is a plain function, so its
// address can be handed to the model as its clock.
DateTime fixedClock() {
    return DateTime(clockMoment.ticks(), DateTime::Kind::Local);
}

// Looks the key up in the language applied at the time of the call, so an expected text must be
// fetched after a language switch, not before it.
QString text(const char* key) {
    return LocalizationService::getString(QString::fromLatin1(key));
}

/// The 1-based place in `houses` of the box holding `body`; 0 when none does.
int boxOf(const QList<NatalChartHouse>& houses, const QString& body) {
    // The first match wins. A body found at index 9 gives 10, and a house without a body list
    // counts as empty.
    for (int i = 0; i < houses.size(); ++i) {
        if (houses.at(i).bodies.value_or(QList<QString>()).contains(body))
            return i + 1;
    }
    return 0;
}

/// Stores a birth chart with its metadata as the natal chart, as the chart session does.
std::shared_ptr<const TathKalaCalculationResult> storeBirthChart(int ascendantSign,
                                                                 std::optional<QString> userName = {}) {
    // The changed ascendant goes into a freshly decoded copy, so the answers given for moments
    // keep the fixture's own. The pointer returned is the one natalResult() gives back, which lets
    // tests check by identity that the birth chart was not replaced.
    TathKalaCalculationResult natal = fixture();
    natal.tathKalaChart->ascendantSign = ascendantSign;
    auto result = std::make_shared<const TathKalaCalculationResult>(natal);
    TathKalaCalculationRequest request;
    request.targetDateTime = at(1985, 3, 7, 6, 5);
    request.isNatal = true;
    HoroscopeFileMetadata metadata = CalculationBoundary::defaultMetadata();
    metadata.userName = std::move(userName);
    CalculationBoundary::setCurrentChart(std::make_shared<const TathKalaCalculationRequest>(request),
                                         std::make_shared<const HoroscopeFileMetadata>(metadata), result);
    return result;
}

// Latitude and longitude are signed decimal degrees: negative values are south and west.
LocationTimeSettings place(const QString& name, double latitude, double longitude) {
    LocationTimeSettings location;
    location.placeName = name;
    location.setTathKalaLatitude(latitude);
    location.setTathKalaLongitude(longitude);
    return location;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each data row,
// so m_service is a new object with empty call lists every time and call indexes start from 0.
class TathKalaViewModelTest : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeCalcService> m_service;

    /// A view model on the fixed clock whose chart calls are answered at once.
    std::unique_ptr<TathKalaViewModel> answeredModel() {
        // Must be set before the model is built, because the model asks for its first chart as it
        // starts.
        m_service->chartAnswer = [](const TathKalaCalculationRequest&) { return answer(); };
        auto vm = std::make_unique<TathKalaViewModel>(&fixedClock);
        settle();
        return vm;
    }

    /// A view model whose chart calls wait for the test; every call of its start is cancelled.
    std::unique_ptr<TathKalaViewModel> heldModel() {
        // With no chartAnswer set, the call made at the start stays behind its gate until the test
        // opens it or cleanup() fails it.
        auto vm = std::make_unique<TathKalaViewModel>(&fixedClock);
        settle();
        return vm;
    }

    // Calls are indexed in the order they were made. Tests read chartCalls.size() before an action
    // and use it as the index of the first request that action causes.
    [[nodiscard]] const TathKalaCalculationRequest& requestAt(qsizetype index) const {
        return m_service->chartCalls.at(index).request;
    }

private slots:
    void initTestCase() { HoroscopeChartSession::instance(); }

    // Dropping the stored charts first keeps a birth chart from an earlier test out of the
    // requests of this one. The service has to be current before a test builds its model.
    void init() {
        LocalizationService::apply(QStringLiteral("en"));
        CalculationBoundary::reset();
        m_service = std::make_shared<FakeCalcService>();
        CalcServices::setCurrent(m_service);
    }

    // Runs when the test's model is already destroyed. Gates still shut are failed so that the
    // waiting tasks can end, and settle() lets them finish before the service is taken away. Gates
    // that are already open had their answer and are skipped.
    void cleanup() {
        // A generic lambda, because the chart calls and the wire calls are lists of different
        // types.
        const auto cancel = [](auto& calls) {
            for (auto& call : calls) {
                if (!call.gate->isOpen())
                    call.gate->fail(OperationCanceledError());
            }
        };
        cancel(m_service->chartCalls);
        cancel(m_service->wireCalls);
        settle();
        LocalizationService::apply(QStringLiteral("en"));
        CalcServices::setCurrent(nullptr);
    }

    // ---- the moment ----

    void theFieldsValidateInOrder_data() {
        // monthIndex counts from 0 and day from 1, so 2025, 1, 29 means 29 February 2025. An empty
        // errorKey marks a row that must validate.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("monthIndex");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<QString>("errorKey");
        QTest::newRow("year 3001 validates") << 3001 << 0 << 1 << 0 << QString();
        QTest::newRow("year 3002 is out of range")
            << 3002 << 0 << 1 << 0 << "NvString.TathKala.Error.InvalidYear";
        // The range is checked before the era: -3001 is also BCE but reports the invalid year,
        // while -3000 is within range and reports BCE.
        QTest::newRow("year -3001 is out of range")
            << -3001 << 0 << 1 << 0 << "NvString.TathKala.Error.InvalidYear";
        QTest::newRow("year 0 is BCE") << 0 << 0 << 1 << 0 << "NvString.TathKala.Error.BceNotSupported";
        QTest::newRow("year -3000 is BCE")
            << -3000 << 0 << 1 << 0 << "NvString.TathKala.Error.BceNotSupported";
        QTest::newRow("29 February 2025 does not exist")
            << 2025 << 1 << 29 << 0 << "NvString.TathKala.Error.InvalidDate";
        QTest::newRow("29 February 2024 validates") << 2024 << 1 << 29 << 0 << QString();
        QTest::newRow("hour 24 does not exist")
            << 2024 << 1 << 1 << 24 << "NvString.TathKala.Error.InvalidDate";
        // Year, day and hour are all wrong here, and the year's error must be the one reported.
        QTest::newRow("the year is checked before the date")
            << 3002 << 1 << 30 << 24 << "NvString.TathKala.Error.InvalidYear";
    }
    void theFieldsValidateInOrder() {
        QFETCH(int, year);
        QFETCH(int, monthIndex);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(QString, errorKey);
        auto vm = answeredModel();
        // The fields pass through mixed dates on the way: for 29 February 2024 they show 29
        // February 2026 until the year is written. Validation is therefore called only after the
        // last setter.
        vm->setDay(day);
        vm->setSelectedMonthIndex(monthIndex);
        vm->setYear(year);
        vm->setSelectedHourIndex(hour);

        DateTime moment;
        // A filler text, so that a valid moment passes only if the call really clears the error
        // and does not just leave it alone.
        QString error = QStringLiteral("not written");
        const bool valid = vm->tryValidateDateTime(moment, error);
        QCOMPARE(valid, errorKey.isEmpty());
        QCOMPARE(error, errorKey.isEmpty() ? QString() : LocalizationService::getString(errorKey));
        if (valid) {
            QCOMPARE(moment, at(year, monthIndex + 1, day, hour));
            return;
        }
        // The error is the status line, and nothing is asked of the server.
        const qsizetype calls = m_service->chartCalls.size();
        // The count was read after the setters, so requests made while the fields were being
        // filled do not matter here.
        vm->validateCalculationInput();
        QCOMPARE(vm->status(), error);
        QCOMPARE(m_service->chartCalls.size(), calls);
    }

    void monthWritesClampToTheYear_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("index");
        QTest::newRow("0 selects January") << 0 << 0;
        QTest::newRow("-5 selects January") << -5 << 0;
        QTest::newRow("13 selects December") << 13 << 11;
        QTest::newRow("5 selects May") << 5 << 4;
    }
    void monthWritesClampToTheYear() {
        QFETCH(int, written);
        QFETCH(int, index);
        auto vm = answeredModel();
        // July is a start that no row expects. Without it the model would stand at January, and
        // the rows that clamp to January would write the value already held and signal no change.
        vm->setSelectedMonthIndex(6);
        QSignalSpy changed(vm.get(), &ui::ViewModelBase::propertyChanged);
        vm->setMonth(written);
        QCOMPARE(vm->selectedMonthIndex(), index);
        QCOMPARE(vm->month(), index + 1);
        // The first argument of propertyChanged is the property's name. The spy was attached after
        // the move to July, so these names come from setMonth() alone. Both the index and the
        // 1-based month must be announced.
        QStringList names;
        for (const auto& call : changed)
            names << call.at(0).toString();
        QVERIFY(names.contains(QStringLiteral("SelectedMonthIndex")));
        QVERIFY(names.contains(QStringLiteral("Month")));
    }

    void writingAFieldsOwnValueStartsNoCalculation() {
        auto vm = answeredModel();
        const qsizetype calls = m_service->chartCalls.size();
        vm->setYear(vm->year());
        vm->setMonth(vm->month());
        vm->setDay(vm->day());
        vm->setSelectedHourIndex(vm->selectedHourIndex());
        vm->setSelectedMinuteIndex(vm->selectedMinuteIndex());
        vm->setSelectedSecondIndex(vm->selectedSecondIndex());
        vm->setShowBhavaChart(vm->showBhavaChart());
        settle();
        QCOMPARE(m_service->chartCalls.size(), calls);

        // A real change after the writes that changed nothing. The same count serves as the base,
        // so the first new request must be the one for 10:30 and not a late effect of the earlier
        // writes.
        vm->setSelectedMinuteIndex(30);
        settle();
        // The calculation and the prefetch of the next day.
        QCOMPARE(m_service->chartCalls.size(), calls + 2);
        QCOMPARE(requestAt(calls).targetDateTime, at(2026, 1, 31, 10, 30));
        QCOMPARE(requestAt(calls + 1).targetDateTime, at(2026, 2, 1, 10, 30));
    }

    void aNewModelCalculatesTheClocksMomentAtTheStoredPlace() {
        auto vm = heldModel();
        // This status stands while the first request waits; the completed status may appear only
        // after the answer has been applied.
        QCOMPARE(vm->status(), text("NvString.TathKala.Status.CurrentDateTimeLoaded"));
        QVERIFY(!vm->lastResult());
        // The server is asked once, for the clock's moment, not once for every field loaded.
        QCOMPARE(m_service->chartCalls.size(), 1);
        QCOMPARE(requestAt(0).targetDateTime, clockMoment);
        // Opens the start's request by hand. The prefetch that follows a finished calculation
        // finds no answer and waits until cleanup().
        m_service->chartCalls.last().gate->open(answer());
        settle();
        QCOMPARE(vm->status(), text("NvString.TathKala.Status.CalculationComplete"));
        QCOMPARE(vm->lastRequest()->targetDateTime, clockMoment);
        QCOMPARE(vm->lastRequest()->timeZoneDifference, 5.5);
        QCOMPARE(vm->lastRequest()->temporaryLatitude, 6.9);
        QVERIFY(!vm->lastRequest()->isNatal);
        QCOMPARE(vm->temporaryChartHouses().size(), 12);
        QCOMPARE(vm->transitChartHouses().size(), 12);
    }

    void onlyTheLatestCalculationIsApplied_data() {
        QTest::addColumn<bool>("laterAnswersFirst");
        QTest::newRow("the later answer first") << true;
        QTest::newRow("the earlier answer first") << false;
    }
    void onlyTheLatestCalculationIsApplied() {
        QFETCH(bool, laterAnswersFirst);
        const auto natal = storeBirthChart(8);
        auto vm = heldModel();
        // The start's own request is still waiting before this index. The write of hour 11 becomes
        // request first, and hour 12 becomes first + 1.
        const qsizetype first = m_service->chartCalls.size();
        vm->setSelectedHourIndex(11);
        vm->setSelectedHourIndex(12);
        // Checked without settle(): a field write sends its request at once. The newer write also
        // cancels the token of the older request, though the fake can still open that gate and so
        // play an answer that arrives too late.
        QCOMPARE(m_service->chartCalls.size(), first + 2);
        QVERIFY(m_service->chartCalls.at(first).token.isCancellationRequested());

        // Equal in content, so only the pointer can show which of the two was applied.
        const auto earlier = answer();
        const auto later = answer();
        if (laterAnswersFirst) {
            m_service->chartCalls[first + 1].gate->open(later);
            // Lets the first answer be handled completely before the second one is released;
            // otherwise both could arrive together and the two rows would test the same order.
            settle();
            m_service->chartCalls[first].gate->open(earlier);
        } else {
            m_service->chartCalls[first].gate->open(earlier);
            settle();
            m_service->chartCalls[first + 1].gate->open(later);
        }
        settle();

        QCOMPARE(vm->lastResult(), later);
        // The shared boundary must follow the model to the later answer, while the natal result
        // stays the stored birth chart.
        QCOMPARE(CalculationBoundary::lastResult(), later);
        QCOMPARE(*CalculationBoundary::lastRequest(), *vm->lastRequest());
        QCOMPARE(CalculationBoundary::natalResult(), natal);
        // One prefetch, the later calculation's.
        QCOMPARE(m_service->chartCalls.size(), first + 3);
        QCOMPARE(requestAt(first + 2).targetDateTime, at(2026, 2, 1, 12));
    }

    void theRequestCarriesTheBirthChartOnceThereIsOne() {
        auto vm = answeredModel();
        QVERIFY(!requestAt(0).natalChart);
        QVERIFY(!m_service->chartCalls.last().request.natalChart);

        const qsizetype calls = m_service->chartCalls.size();
        // Storing the chart is followed by ChartCalculatedMessage, and it is this message that
        // makes the model calculate again with the birth chart in its request.
        const auto natal = storeBirthChart(8);
        Messenger::instance().send(
            ChartCalculatedMessage{CalculationBoundary::natalRequest(), nullptr, natal});
        settle();
        QVERIFY(m_service->chartCalls.size() > calls);
        QCOMPARE(requestAt(calls).natalChart, natal->tathKalaChart);
        QCOMPARE(CalculationBoundary::natalResult(), natal);
    }

    void aFailedCalculationSaysSoAndKeepsTheCharts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("status");
        QTest::newRow("a server error") << "error"
                                        << "Chart calculation failed: /api/v1/chart: the server answered 500";
        QTest::newRow("an answer without the transit chart")
            << "no transit"
            << "Chart calculation failed: /api/v1/chart: the server returned no result";
        // An empty status means the line must stay as it was before the failed call.
        QTest::newRow("a cancellation stays silent") << "cancelled" << QString();
    }
    void aFailedCalculationSaysSoAndKeepsTheCharts() {
        QFETCH(QString, kind);
        QFETCH(QString, status);
        auto vm = answeredModel();
        const QString before = vm->status();
        const auto shown = vm->lastResult();
        const QList<NatalChartHouse> houses = vm->temporaryChartHouses();
        // The model started with instant answers. Clearing the handler makes the next request
        // wait, so the test can decide how it ends.
        m_service->chartAnswer = nullptr;
        const qsizetype calls = m_service->chartCalls.size();
        vm->setDay(20);
        auto& gate = *m_service->chartCalls.at(calls).gate;
        if (kind == QLatin1String("error")) {
            gate.fail(std::runtime_error("/api/v1/chart: the server answered 500"));
        } else if (kind == QLatin1String("no transit")) {
            // The Tath Kala chart is present and only the transit chart is missing. The answer
            // must still be refused as a whole, leaving both the last result and the houses in
            // place.
            TathKalaCalculationResult partial = fixture();
            partial.transitChart.reset();
            gate.open(std::make_shared<const TathKalaCalculationResult>(partial));
        } else {
            gate.fail(OperationCanceledError());
        }
        settle();
        QCOMPARE(vm->status(), status.isEmpty() ? before : status);
        QCOMPARE(vm->lastResult(), shown);
        QCOMPARE(vm->temporaryChartHouses(), houses);
        // The field keeps the day the user wrote, although the charts still show the earlier
        // moment.
        QCOMPARE(vm->day(), 20);
        QCOMPARE(m_service->chartCalls.size(), calls + 1); // no prefetch
    }

    void steppingMovesTheMomentAndPrefetchesTheNextStep() {
        auto vm = answeredModel();
        QSignalSpy changed(vm.get(), &ui::ViewModelBase::propertyChanged);
        qsizetype calls = m_service->chartCalls.size();
        vm->stepNextDayCommand()->execute();
        settle();
        QCOMPARE(m_service->chartCalls.size(), calls + 2);
        // From 31 January the step asks for 1 February, then prefetches 2 February, one more step
        // the same way.
        QCOMPARE(requestAt(calls).targetDateTime, at(2026, 2, 1, 10));
        QCOMPARE(requestAt(calls + 1).targetDateTime, at(2026, 2, 2, 10));
        QCOMPARE(vm->month(), 2);
        QCOMPARE(vm->day(), 1);
        QStringList names;
        for (const auto& call : changed)
            names << call.at(0).toString();
        // The year and the hour keep their values in this step, yet they must be announced too.
        for (const char* name : {"Day", "Month", "SelectedMonthIndex", "Year", "SelectedHourIndex"})
            QVERIFY2(names.contains(QLatin1String(name)), name);

        calls = m_service->chartCalls.size();
        vm->stepPrevHourCommand()->execute();
        settle();
        // The prefetch follows the direction of the step: going back from 10 asks for 9 and then
        // for 8.
        QCOMPARE(requestAt(calls).targetDateTime, at(2026, 2, 1, 9));
        QCOMPARE(requestAt(calls + 1).targetDateTime, at(2026, 2, 1, 8));

        // Invalid fields step from the clock.
        vm->setYear(0);
        calls = m_service->chartCalls.size();
        vm->stepNextHourCommand()->execute();
        settle();
        // Year 0 does not validate, so the step starts at the clock's 10:00 on 31 January and
        // gives 11:00. The year field returns to 2026 with it.
        QCOMPARE(requestAt(calls).targetDateTime, at(2026, 1, 31, 11));
        QCOMPARE(vm->year(), 2026);
    }

    void aMomentFromAnotherViewMovesTheFields() {
        auto vm = answeredModel();
        const qsizetype calls = m_service->chartCalls.size();
        Messenger::instance().send(SetTathKalaDateMessage{at(2025, 5, 6, 7, 8, 9)});
        settle();
        // Every field moves, and the server is asked for that moment alone (and then the next day's).
        QCOMPARE(m_service->chartCalls.size(), calls + 2);
        // All six fields differ from the clock's moment. Calculating after each single field would
        // send mixed moments first, such as a date with the new year and the old day, and this
        // check would meet one of those.
        QCOMPARE(requestAt(calls).targetDateTime, at(2025, 5, 6, 7, 8, 9));
        QCOMPARE(vm->lastRequest()->targetDateTime, at(2025, 5, 6, 7, 8, 9));
        QCOMPARE(vm->status(), QStringLiteral("Tath Kala set to 2025-05-06 07:08:09"));
    }

    void aRememberedPreciseMomentStandsInWhileTheFieldsShowIt() {
        auto vm = answeredModel();
        // The added ticks are finer than the seconds field can show, so the fields still read
        // 10:00:00.
        const DateTime precise(clockMoment.ticks() + 4'321'000, DateTime::Kind::Unspecified);
        vm->rememberPreciseMoment(precise);
        vm->validateCalculationInput();
        settle();
        QCOMPARE(vm->lastRequest()->targetDateTime.ticks(), precise.ticks());
        // The fields no longer show the remembered moment, so it is dropped and the request
        // carries exactly what they say, without the extra ticks.
        vm->setSelectedSecondIndex(1);
        settle();
        QCOMPARE(vm->lastRequest()->targetDateTime, at(2026, 1, 31, 10, 0, 1));
    }

    void theSessionPlaceOutlivesSettingsChanges() {
        auto vm = answeredModel();
        // A name of spaces counts as no name, so the status falls back to the coordinates: 0.9 of
        // a degree is 54 minutes and 0.8667 is 52.
        vm->setSessionLocation(place(QStringLiteral("  "), 6.9, 79.8667));
        settle();
        QCOMPARE(vm->status(), QStringLiteral("Astrologer location set to 6 Deg 54' N, 79 Deg 52' E"));
        vm->setSessionLocation(place(QStringLiteral("Galle"), 6.0535, 80.221));
        settle();
        QCOMPARE(vm->status(), QStringLiteral("Astrologer location set to Galle"));
        QCOMPARE(vm->lastRequest()->temporaryLatitude, 6.0535);

        auto settings = std::make_shared<HoroscopeSettings>();
        // The settings bring both a new place and a new text colour. The colour must be taken,
        // while the place chosen for the session, Galle at 6.0535, must stay in the requests.
        settings->locationTime = place(QStringLiteral("Jaffna"), 9.66, 80.0);
        settings->displayCharts.colorsAndFonts.textColor = QStringLiteral("#123456");
        const qsizetype calls = m_service->chartCalls.size();
        HoroscopeSettingsChangedMessage message;
        message.settings = settings;
        Messenger::instance().send(message);
        settle();
        QCOMPARE(vm->chartForeground().color(), QColor(QStringLiteral("#123456")));
        QVERIFY(m_service->chartCalls.size() > calls);
        QCOMPARE(requestAt(calls).temporaryLatitude, 6.0535);
        QCOMPARE(vm->status(), text("NvString.TathKala.Status.SettingsApplied"));
    }

    void aSettingsChangeWithoutASessionPlaceTakesTheNewPlace() {
        auto vm = answeredModel();
        auto settings = std::make_shared<HoroscopeSettings>();
        settings->locationTime = place(QStringLiteral("Jaffna"), 9.66, 80.0);
        HoroscopeSettingsChangedMessage message;
        message.settings = settings;
        Messenger::instance().send(message);
        settle();
        QCOMPARE(vm->lastRequest()->temporaryLatitude, 9.66);
        // 0.66 of a degree is 39.6 minutes, so a fraction of a minute is shown when there is one,
        // while whole minutes are written with two digits.
        QCOMPARE(vm->infoRailPlace(), QStringLiteral("Jaffna (9 Deg 39.6' N, 80 Deg 00' E)"));
    }

    // ---- the charts ----

    void theBhavaChartPlacesBodiesByTheCusps() {
        auto vm = answeredModel();
        // By sign the Sun (271.25) is in Capricorn, the tenth box; by the cusps it is in the sixth bhava.
        QCOMPARE(boxOf(vm->temporaryChartHouses(), QStringLiteral("Su")), 10);
        QCOMPARE(vm->temporaryChartTypeName(), QStringLiteral("Tath Kala"));
        QCOMPARE(vm->transitChartTypeName(), QStringLiteral("Gochara"));

        // From here the boxes follow the cusps, so the Sun moves from box 10 to box 6 in both
        // charts, although its longitude is unchanged.
        vm->setShowBhavaChart(true);
        settle();
        QCOMPARE(boxOf(vm->temporaryChartHouses(), QStringLiteral("Su")), 6);
        QCOMPARE(boxOf(vm->transitChartHouses(), QStringLiteral("Su")), 6);
        QCOMPARE(vm->temporaryChartHouses().size(), 12);
        QCOMPARE(vm->temporaryChartTypeName(), QStringLiteral("Bhava"));

        vm->selectNatalDivisionCommand()->execute(1); // Navamsa, still a bhava chart
        // Checked without settle(). The title goes back to Tath Kala as soon as a division is
        // chosen, while the Sun keeps its box.
        QCOMPARE(boxOf(vm->temporaryChartHouses(), QStringLiteral("Su")), 6);
        QCOMPARE(vm->temporaryChartTypeName(), QStringLiteral("Tath Kala"));
    }

    void aDivisionStillLoadingKeepsThePreviousChartUntilItsDataArrives() {
        auto vm = answeredModel();
        const QList<NatalChartHouse> rasi = vm->temporaryChartHouses();
        QCOMPARE(vm->temporaryAscendantName(), QStringLiteral("Cancer"));
        QCOMPARE(vm->transitAscendantName(), QStringLiteral("Scorpio"));

        // The varga request goes through the wire calls, which nothing answers yet. The name of
        // the division changes at once, but the chart and its ascendant have to wait for the data.
        vm->selectNatalDivision(vm->natalDivisionOptions().at(1));
        QCOMPARE(vm->selectedNatalDivisionName(), vm->natalDivisionOptions().at(1).toString());
        vm->setDay(30); // a new answer while the navamsa loads
        settle();
        const auto shown = vm->lastResult();
        QCOMPARE(vm->temporaryChartHouses(), rasi);
        QCOMPARE(vm->temporaryAscendantName(), QStringLiteral("Cancer"));
        QCOMPARE(vm->transitChartHouses().size(), 12);
        QCOMPARE(vm->transitAscendantName(), QStringLiteral("Scorpio"));

        // An equal chart that is another object is not the one shown.
        Messenger::instance().send(
            VargaLoadedMessage{std::make_shared<const ChartDto>(*shown->tathKalaChart)});
        settle();
        QCOMPARE(vm->temporaryChartHouses(), rasi);

        // Searches from the back for the newest varga request, because the answer for day 30
        // replaced the chart that was shown when the division was chosen.
        const auto fetch =
            std::find_if(m_service->wireCalls.rbegin(), m_service->wireCalls.rend(),
                         [](const auto& c) { return c.path == QLatin1String("/api/v1/varga"); });
        QVERIFY(fetch != m_service->wireCalls.rend());
        fetch->gate->open(navamsaAnswer);
        // Keeps running events until the ascendant changes or time runs out, rather than the fixed
        // rounds of settle(). The answer's ascendant, 280.5, lies in the tenth sign: 280.5 / 30 is
        // 9.35.
        QTRY_COMPARE(vm->temporaryAscendantName(), QStringLiteral("Capricorn"));
        QVERIFY(vm->temporaryChartHouses() != rasi);
        QCOMPARE(vm->lastResult(), shown);
    }

    void theGocharaChartStartsAtTheBirthAscendant_data() {
        QTest::addColumn<int>("birthAscendant");
        QTest::addColumn<int>("firstSign");
        // 0 stands for no stored birth chart, and the chart then starts at sign 1.
        QTest::newRow("no birth chart") << 0 << 1;
        QTest::newRow("a Scorpio ascendant") << 8 << 8;
    }
    void theGocharaChartStartsAtTheBirthAscendant() {
        QFETCH(int, birthAscendant);
        QFETCH(int, firstSign);
        if (birthAscendant)
            storeBirthChart(birthAscendant);
        // Built after the birth chart is stored, so the model must find it by itself, with no
        // message sent.
        auto vm = answeredModel();
        QCOMPARE(vm->gocharaFirstRashiSign(), firstSign);
    }

    void theRailIsHeadedByTheChartsName_data() {
        QTest::addColumn<bool>("withBirthChart");
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        // The name is shown exactly as stored, but the initial skips the leading spaces and is put
        // in upper case.
        QTest::newRow("a lower-case name after spaces") << true << "  moon chart"
                                                        << "  moon chart"
                                                        << "M";
        QTest::newRow("a blank name") << true << "   "
                                      << "   "
                                      << "?";
        // An empty name is still a stored one: it must not be replaced by the default name, and
        // its initial is a question mark.
        QTest::newRow("an empty name") << true << ""
                                       << ""
                                       << "?";
        QTest::newRow("no birth chart: the default metadata") << false << ""
                                                              << "New User"
                                                              << "N";
    }
    void theRailIsHeadedByTheChartsName() {
        QFETCH(bool, withBirthChart);
        QFETCH(QString, userName);
        QFETCH(QString, name);
        QFETCH(QString, initial);
        if (withBirthChart)
            storeBirthChart(4, userName);
        auto vm = answeredModel();
        QCOMPARE(vm->infoRailName(), name);
        QCOMPARE(vm->infoRailInitial(), initial);
        QCOMPARE(vm->infoRailDate(), QStringLiteral("2026 January 31"));
        QCOMPARE(vm->infoRailTime(), QStringLiteral("10:00:00"));
        QCOMPARE(vm->infoRailSections().size(), 1);
        QCOMPARE(vm->infoRailSections().first().title, QStringLiteral("Moment"));
    }

    void theRailNamesThePlace_data() {
        QTest::addColumn<QString>("placeName");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a named place")
            << "Colombo" << 6.9 << 79.8667 << "Colombo (6 Deg 54' N, 79 Deg 52' E)";
        QTest::newRow("no place name") << "" << 6.9 << 79.8667 << "6 Deg 54' N, 79 Deg 52' E";
        // The sign turns into the letter and the size is split: 33.5 gives 33 degrees 30 minutes
        // south, 70.25 gives 70 degrees 15 minutes west.
        QTest::newRow("south and west") << "" << -33.5 << -70.25 << "33 Deg 30' S, 70 Deg 15' W";
        // 0.99999 of a degree is 59.9994 minutes. Rounded, that is 60, which must carry into the
        // degrees and give 7 Deg 00' instead of 6 Deg 60'.
        QTest::newRow("minutes that round to 60") << "" << 6.99999 << 79.8667 << "7 Deg 00' N, 79 Deg 52' E";
    }
    void theRailNamesThePlace() {
        QFETCH(QString, placeName);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, shown);
        auto vm = answeredModel();
        vm->setSessionLocation(place(placeName, latitude, longitude));
        settle();
        QCOMPARE(vm->infoRailPlace(), shown);
    }

    void aLanguageSwitchRelabelsTheTitles() {
        auto vm = answeredModel();
        // An invalid year keeps the language switch from asking the server, so the titles must be
        // relabelled by the model alone.
        vm->setYear(0);
        const qsizetype calls = m_service->chartCalls.size();
        vm->selectNatalDivision(vm->natalDivisionOptions().at(1));
        LocalizationService::apply(QStringLiteral("si-LK"));
        settle();
        QCOMPARE(m_service->chartCalls.size(), calls);
        QCOMPARE(vm->temporaryChartTypeName(), text("NvString.TathKala.Title"));
        QCOMPARE(vm->transitChartTypeName(), text("NvString.Option.Divisional.Gochara"));
        // Guards the line above, which would also pass if the lookup still gave the English text.
        QVERIFY(vm->transitChartTypeName() != QStringLiteral("Gochara"));
        // The chosen division stays chosen, named in the new language.
        QCOMPARE(vm->selectedNatalDivision().division, 9);
        QCOMPARE(vm->selectedNatalDivision().name, text("NvString.Option.Divisional.Navamsa"));

        // With a valid moment the switch asks the server again, for its texts in the new language.
        vm->setYear(2026);
        // Lets the calculation for the restored year and its prefetch be counted before the
        // switch, so that the growth measured below comes from the language alone.
        settle();
        const qsizetype valid = m_service->chartCalls.size();
        LocalizationService::apply(QStringLiteral("en"));
        settle();
        QVERIFY(m_service->chartCalls.size() > valid);
    }

    // ---- colours ----

    void theInkFollowsTheSettingsAndTheTheme_data() {
        QTest::addColumn<QString>("textColor");
        QTest::addColumn<QString>("expected"); // empty: the theme's chart ink
        QTest::newRow("black follows the theme") << "#000000" << QString();
        // A colour that is the default of some other theme is not taken as the user's own choice,
        // so it gives way to the current theme's ink.
        QTest::newRow("another theme's default follows this theme")
            << ui::UiThemeManager::getChartDefaults(QStringLiteral("nv-parchment")).textColor << QString();
        QTest::newRow("a colour of the user's") << "#123456"
                                                << "#123456";
        QTest::newRow("an unparsable colour keeps the brush") << "no colour"
                                                              << "#abcdef";
    }
    void theInkFollowsTheSettingsAndTheTheme() {
        QFETCH(QString, textColor);
        QFETCH(QString, expected);
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
        auto vm = answeredModel();
        DisplayChartSettings display;
        // A known colour is set first. The rows that follow the theme must then replace it, and
        // the unparsable row has a brush to keep.
        display.colorsAndFonts.textColor = QStringLiteral("#abcdef");
        vm->applyDisplaySettings(display);
        QCOMPARE(vm->chartForeground().color(), QColor(QStringLiteral("#abcdef")));

        display.colorsAndFonts.textColor = textColor;
        vm->applyDisplaySettings(display);
        // Reads the current theme on each call, so the same expression gives the dark ink now and
        // the light ink after the switch.
        const auto ink = [] {
            return QColor(ui::UiThemeManager::getChartDefaults(ui::UiThemeManager::current().id).textColor);
        };
        QCOMPARE(vm->chartForeground().color(), expected.isEmpty() ? ink() : QColor(expected));

        // The settings are not applied again: the model must follow the theme change by itself,
        // while a colour of the user's stays.
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-light"), 1.0);
        QCOMPARE(vm->chartForeground().color(), expected.isEmpty() ? ink() : QColor(expected));
        ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
NV_TEST_CLASS(TathKalaViewModelTest)
#include "TathKalaViewModelTest.moc"
