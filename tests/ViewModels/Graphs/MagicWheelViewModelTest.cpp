/*
 * Drives MagicWheelViewModel against a gateway fixture, checking both the requests it sends and
 * what it shows once they are answered or fail. Settings and clock reach the model as callables,
 * so the expected Julian dates can be worked out here from fixed inputs. Creating a model already
 * sends one wheel request, and calculate() sends another from the current inputs. Moving the time
 * progress asks for positions alone, on a separate path. Tests answer or fail recorded calls by
 * hand, which lets them choose the order in which answers arrive.
 */
#include "GraphsFixture.h"

#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "ViewModels/Graphs/MagicWheelBodyOption.h"
#include "ViewModels/Graphs/MagicWheelViewModel.h"

using namespace nv;
using namespace nv::test;
using nv::ui::MagicWheelViewModel;

namespace {

// 31 March 2026 10:00:00 and a fraction, on the computer's clock.
const DateTime clockMoment = *DateTime::fromParts(2026, 3, 31, 10, 0, 0, 4'321'000, DateTime::Kind::Local);

// Sign 1 makes the zone negative and 0 positive: (1, 3, 15) becomes -3.25 hours and (0, 5, 30)
// becomes +5.5.
HoroscopeSettings settingsWithZone(int sign, int hours, int minutes) {
    HoroscopeSettings settings;
    settings.locationTime.tathKalaTimeZoneSign = sign;
    settings.locationTime.tathKalaTimeZoneHours = hours;
    settings.locationTime.tathKalaTimeZoneMinutes = minutes;
    return settings;
}

} // namespace

class MagicWheelViewModelTest : public QObject {
    Q_OBJECT

    GraphsGateway m_gateway;

    // The settings are captured by value, so the callable keeps its own copy after this function
    // returns. Without an argument the zone is +5:30, which the expected dates below rely on. The
    // constructor sends the first wheel request, so callers can use wheelCalls().last() straight
    // away.
    std::unique_ptr<MagicWheelViewModel> newModel(HoroscopeSettings settings = settingsWithZone(0, 5, 30)) {
        return std::make_unique<MagicWheelViewModel>([settings] { return settings; },
                                                     [] { return clockMoment; });
    }
    QList<WireCall> wheelCalls() const { return callsTo(*m_gateway.service, wheelPath); }
    QList<WireCall> positionCalls() const { return callsTo(*m_gateway.service, positionsPath); }
    // Needs at least one recorded wheel call, since last() on an empty list is not allowed.
    // Creating a model is enough to meet that.
    MagicWheelRequest lastWheelRequest() const {
        return CalcWire::decode<MagicWheelRequest>(wheelCalls().last().body);
    }

private slots:
    // QtTest runs init() and cleanup() around each test function and each data row, so calls
    // counted in one row do not carry over into the next.
    void init() { m_gateway.start(); }
    void cleanup() { m_gateway.finish(); }

    void newModelAsksForThirtyDaysFromTheClocksSecond() {
        const auto vm = newModel(settingsWithZone(1, 3, 15));
        QCOMPARE(wheelCalls().size(), 1);
        const MagicWheelRequest request = lastWheelRequest();
        // UT is local time minus the zone, and the zone is -3.25, so 10:00 local becomes 13.25
        // hours UT on the same day.
        const double start = CalculationBoundary::getJulianDate(2026, 3, 31, 10 + 3.25);
        QCOMPARE(double(request.startJdUt), start);
        // Thirty days from 31 March is 30 April at the same hour. A calendar month could not give
        // this, as April has no 31st.
        QCOMPARE(double(request.endJdUt), CalculationBoundary::getJulianDate(2026, 4, 30, 10 + 3.25));
        // The opening step is one hour, written as a fraction of a day.
        QCOMPARE(double(request.stepDays), 1.0 / 24);
        QCOMPARE(request.bodyIndexes, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(double(request.currentJdUt), start);
        QVERIFY(request.settings);
        // The clock gives a moment 4,321,000 ticks past the second. The model drops them,
        // otherwise the start would not equal the Julian date of 10:00:00 exactly.
        QCOMPARE(vm->startDateTime().fractionTicks(), 0);
        QCOMPARE(vm->startText(), QStringLiteral("2026 March 31 10:00:00"));
        QCOMPARE(vm->endText(), QStringLiteral("2026 April 30 10:00:00"));
        QCOMPARE(vm->timeZoneHours(), Decimal::parse(QStringLiteral("-3.25")));
        QCOMPARE(vm->stepUnits(), (QStringList{QStringLiteral("Day"), QStringLiteral("Hour"),
                                               QStringLiteral("Minute"), QStringLiteral("Second")}));
    }

    // Unit indexes follow stepUnits(): 0 is a day, 1 an hour, 2 a minute, and 3 or above a second.
    // A missing step or one below 1 counts as 1, so 0.5 with unit 0 gives 1.0 day, while 3 with
    // unit 7 gives 3 / 86400.
    void requestFollowsTheInputs_data() {
        QTest::addColumn<QVariant>("stepValue");
        QTest::addColumn<int>("unitIndex");
        QTest::addColumn<bool>("noBodies");
        QTest::addColumn<bool>("noZone");
        QTest::addColumn<bool>("endFirst");
        QTest::addColumn<double>("stepDays");
        QTest::newRow("empty step is one unit") << QVariant() << 1 << false << false << false << 1.0 / 24;
        QTest::newRow("step 0.5 is one unit") << QVariant::fromValue(*Decimal::parse(QStringLiteral("0.5")))
                                              << 0 << false << false << false << 1.0;
        QTest::newRow("unit 7 counts as seconds")
            << QVariant::fromValue(Decimal(3)) << 7 << false << false << false << 3.0 / 86400;
        QTest::newRow("no body still asks")
            << QVariant::fromValue(Decimal(1)) << 2 << true << false << false << 1.0 / 1440;
        QTest::newRow("empty zone is zero")
            << QVariant::fromValue(Decimal(1)) << 1 << false << true << false << 1.0 / 24;
        QTest::newRow("end before start goes as it is")
            << QVariant::fromValue(Decimal(1)) << 1 << false << false << true << 1.0 / 24;
    }
    void requestFollowsTheInputs() {
        QFETCH(QVariant, stepValue);
        QFETCH(int, unitIndex);
        QFETCH(bool, noBodies);
        QFETCH(bool, noZone);
        QFETCH(bool, endFirst);
        QFETCH(double, stepDays);
        const auto vm = newModel();
        // An invalid QVariant stands for an emptied input field, which the first data row uses.
        vm->setStepValueVariant(stepValue);
        vm->setStepUnitIndex(unitIndex);
        if (noBodies) {
            for (auto* body : vm->bodies())
                body->setIsSelected(false);
        }
        if (noZone)
            vm->setTimeZoneHours(std::nullopt);
        if (endFirst)
            vm->setEndDateTime(*DateTime::fromParts(2026, 3, 1, 10, 0, 0));
        vm->calculate();

        // One call comes from the constructor and one from calculate(). The setters in between
        // must not send any of their own.
        QCOMPARE(wheelCalls().size(), 2);
        const MagicWheelRequest request = lastWheelRequest();
        QCOMPARE(double(request.stepDays), stepDays);
        // With no body selected the list is still sent, but empty. Presence is compared first
        // because the next line dereferences it.
        QCOMPARE(request.bodyIndexes.has_value(), true);
        QCOMPARE(request.bodyIndexes->isEmpty(), noBodies);
        // An emptied zone counts as 0, so 10:00 stays 10:00 UT. With the default zone it becomes
        // 4.5 hours UT.
        const double zone = noZone ? 0 : 5.5;
        const double start = CalculationBoundary::getJulianDate(2026, 3, 31, 10 - zone);
        QCOMPARE(double(request.startJdUt), start);
        const double end = endFirst ? CalculationBoundary::getJulianDate(2026, 3, 1, 10 - zone)
                                    : CalculationBoundary::getJulianDate(2026, 4, 30, 10 - zone);
        QCOMPARE(double(request.endJdUt), end);
        // Start and end go out in the order entered, but the current moment and the range start
        // take the earlier one. With the end at 1 March and the start at 31 March, the range
        // begins on 1 March and its length is +30 days, not -30.
        QCOMPARE(double(request.currentJdUt), std::min(start, end));
        QCOMPARE(vm->rangeStartJd(), std::min(start, end));
        QCOMPARE(vm->rangeDays(), std::abs(end - start));
    }

    // The answer is built for 13 positions while the table stops at 12 rows. Moon is row 1 at 30.5
    // degrees: one whole sign of 30 and half a degree, hence Taurus 00° 30′.
    void answerFillsTracksAndTwelvePositionRows() {
        const auto vm = newModel();
        answerWith(wheelCalls().last(), CalcWire::encode(wheelAnswer(7, 13)));
        QCOMPARE(vm->tracks().size(), 7);
        QCOMPARE(vm->positions().size(), 12);
        QCOMPARE(vm->positions().at(1).body, QStringLiteral("Moon"));
        QCOMPARE(vm->positions().at(1).position, QStringLiteral("Taurus 00° 30′ 00.00″"));
        QCOMPARE(vm->positions().at(1).brush.color(), QColor(QStringLiteral("#0EA5E9")));
        QCOMPARE(vm->pointerText(), QStringLiteral("Aries 00° 00′ 00.00″"));
    }

    void olderPositionsAnswerIsNotShown() {
        const auto vm = newModel();
        answerWith(wheelCalls().last(), CalcWire::encode(wheelAnswer(7, 12)));
        vm->setTimeProgress(0.5);
        vm->setTimeProgress(0.6);
        // Both refreshes are still unanswered here. The newer one is answered first, so the older
        // answer arrives late and has to be dropped, or the table would jump back to 2 degrees.
        QCOMPARE(positionCalls().size(), 2);
        answerWith(positionCalls().at(1), CalcWire::encode(longitudes(12, 1)));
        answerWith(positionCalls().at(0), CalcWire::encode(longitudes(12, 2)));
        QCOMPARE(vm->positions().first().position, QStringLiteral("Aries 01° 00′ 00.00″"));
        // Progress 0.6 of a 30 day window is 18 days, and 31 March plus 18 days is 18 April.
        QCOMPARE(vm->currentTimeText(),
                 LocalizedDateFormatter::formatDateTime(*DateTime::fromParts(2026, 4, 18, 10, 0, 0)));
    }

    // The refresh is answered after calculate() has begun. Its 5 degrees must not appear, so the
    // row keeps the 0 degrees of the first wheel answer, the second wheel request being still
    // unanswered.
    void newCalculationCancelsARunningRefresh() {
        const auto vm = newModel();
        answerWith(wheelCalls().last(), CalcWire::encode(wheelAnswer(7, 12)));
        vm->setTimeProgress(0.5);
        vm->calculate();
        answerWith(positionCalls().last(), CalcWire::encode(longitudes(12, 5)));
        QCOMPARE(vm->positions().first().position, QStringLiteral("Aries 00° 00′ 00.00″"));
    }

    void failuresKeepTracksAndPositionsAndReport() {
        StatusLines status;
        const auto vm = newModel();
        answerWith(wheelCalls().last(), CalcWire::encode(wheelAnswer(7, 12)));
        // Copies taken before the failures, to compare with what is shown after a failed wheel
        // request and a failed positions request.
        const auto tracks = vm->tracks();
        const auto positions = vm->positions();
        vm->calculate();
        failWith500(wheelCalls().last());
        vm->setTimeProgress(0.25);
        failWith500(positionCalls().last());
        QCOMPARE(vm->tracks(), tracks);
        QCOMPARE(vm->positions(), positions);
        const QString failed = QStringLiteral("Chart calculation failed: The server failed (500).");
        QCOMPARE(status.lines, (QStringList{failed, failed}));
        // Work that failed must still end, so nothing is left pending for a caller that waits on
        // it.
        QVERIFY(vm->pendingWork().isReady());
    }

    // Progress is a fraction of the window, so with 30 days one day is 1/30 and one hour 1/720.
    // From 0.99 a day more would give about 1.023, which is held at 1.0. An unknown letter such as
    // x counts as a day, but a sign with no letter moves nothing.
    void shiftMovesByOneUnit_data() {
        QTest::addColumn<bool>("emptyWindow");
        QTest::addColumn<double>("from");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<double>("to");
        QTest::newRow("+d at 0.99 of 30 days stops at the end") << false << 0.99 << "+d" << 1.0;
        QTest::newRow("-x goes a day back") << false << 0.5 << "-x" << 0.5 - 1.0 / 30;
        QTest::newRow("+h goes an hour on") << false << 0.5 << "+h" << 0.5 + 1.0 / 24 / 30;
        QTest::newRow("+ alone does nothing") << false << 0.5 << "+" << 0.5;
        QTest::newRow("a zero-length window does nothing") << true << 0.5 << "+d" << 0.5;
    }
    void shiftMovesByOneUnit() {
        QFETCH(bool, emptyWindow);
        QFETCH(double, from);
        QFETCH(QString, parameter);
        QFETCH(double, to);
        const auto vm = newModel();
        if (emptyWindow) {
            vm->setEndDateTime(vm->startDateTime());
            // The zero-length window is put in use by calculate(). A day cannot be expressed as a
            // fraction of zero days, so shift() has to leave the progress alone.
            vm->calculate();
        }
        vm->setTimeProgress(from);
        vm->shift(parameter);
        QCOMPARE(vm->timeProgress(), to);
    }

    // The degree wraps at 360, so 370 reads as Aries 10°. Progress 0.5 is 15 days after 31 March,
    // 15 April. Progress 1.2 lies outside the window and gives a dash for the date while the
    // degree is still read. With no progress there is no text, even when a degree is set.
    void hoverText_data() {
        QTest::addColumn<std::optional<double>>("degree");
        QTest::addColumn<std::optional<double>>("progress");
        QTest::addColumn<QString>("text");
        QTest::newRow("beyond the rim") << std::optional<double>(45.0) << std::optional<double>(1.2)
                                        << QStringLiteral("—\nTaurus 15° 00′ 00.00″");
        QTest::newRow("halfway") << std::optional<double>(370.0) << std::optional<double>(0.5)
                                 << QStringLiteral("2026 April 15 10:00:00\nAries 10° 00′ 00.00″");
        QTest::newRow("no progress") << std::optional<double>(45.0) << std::optional<double>() << QString();
    }
    void hoverText() {
        QFETCH(std::optional<double>, degree);
        QFETCH(std::optional<double>, progress);
        QFETCH(QString, text);
        const auto vm = newModel();
        vm->setHoverDegree(degree);
        vm->setHoverProgress(progress);
        QCOMPARE(vm->hoverText(), text);
    }
};

// The .moc include that follows supplies the meta-object code for a Q_OBJECT class declared in a
// source file.
NV_TEST_CLASS(MagicWheelViewModelTest)
#include "MagicWheelViewModelTest.moc"
