/*
 * Checks the editing model of a horary question: its number, its moment and its place. The model
 * is opened with starting values and takes edits through setters, which announce a property only
 * if its value really changes. The number is read back as a whole number from 1 to 249, and
 * toLocation() lays the edited coordinates over the place it was opened with. A fixed clock can be
 * passed in so that the "now" command gives a known moment.
 */
#include "NvTest.h"

#include "Services/Localization/LocalizationService.h"
#include "Services/Localization/LocalizedDateFormatter.h"
#include "ViewModels/Kit/Command.h"
#include "ViewModels/Kp/HoraryQuestionViewModel.h"

#include <QSignalSpy>

#include <cmath>

using namespace nv;
using nv::ui::HoraryQuestionViewModel;

namespace {

// Both are fixed and lie far apart, so their formatted texts differ. The parts form valid dates,
// which the dereference needs because fromParts() returns an optional.
const DateTime asked = *DateTime::fromParts(2024, 7, 1, 9, 15, 0);
const DateTime clockMoment = *DateTime::fromParts(2026, 1, 31, 10, 0, 0);

// Holds more than the coordinates: country, place name and sunrise definition must come through
// toLocation() unchanged.
LocationTimeSettings kandy() {
    LocationTimeSettings place;
    place.countryCode = QStringLiteral("LK");
    place.placeName = QStringLiteral("Kandy");
    place.tathKalaLatitudeDegrees = 7;
    place.tathKalaLatitudeMinutes = 17;
    place.tathKalaLatitudeSeconds = 30;
    place.tathKalaLongitudeDegrees = 80;
    place.tathKalaLongitudeMinutes = 38;
    place.sunriseDefinitionIndex = 2;
    return place;
}

} // namespace

// The horary question's number, moment and place as the dialog edits them.
class HoraryQuestionViewModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { LocalizationService::apply(QStringLiteral("en")); }

    // An empty typed text means that only the opening value is tested, and the word "empty" stands
    // for a cleared box. Halves go to the even neighbour, so 12.5 gives 12 but 13.5 gives 14;
    // values outside the range go to its nearer end.
    void readsTheNumberAsAWholeNumberWithinRange_data() {
        QTest::addColumn<int>("opened");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 opens as 1") << 0 << QString() << 1;
        QTest::newRow("300 opens as 249") << 300 << QString() << 249;
        QTest::newRow("7 stays 7") << 7 << QString() << 7;
        QTest::newRow("12.5 halves to even, 12") << 7 << "12.5" << 12;
        QTest::newRow("13.5 halves to even, 14") << 7 << "13.5" << 14;
        QTest::newRow("an empty box is 1") << 7 << "empty" << 1;
        QTest::newRow("typed 1000 is 249") << 7 << "1000" << 249;
        QTest::newRow("typed -4 is 1") << 7 << "-4" << 1;
    }
    void readsTheNumberAsAWholeNumberWithinRange() {
        QFETCH(int, opened);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        HoraryQuestionViewModel vm(opened, asked, kandy());
        if (typed == QLatin1String("empty"))
            vm.setNumber(std::nullopt);
        else if (!typed.isEmpty())
            vm.setNumber(Decimal::parse(typed, QLocale::c()));
        else
            QCOMPARE(vm.number(), std::optional<Decimal>(Decimal(static_cast<long long>(expected))));
        QCOMPARE(vm.horaryNumber(), expected);
    }

    void nowMovesTheMomentAndItsTextTogether() {
        // The last argument replaces the system clock, so the moment set by the command can be
        // compared exactly.
        HoraryQuestionViewModel vm(7, asked, kandy(), [] { return clockMoment; });
        QSignalSpy changed(&vm, &ui::ViewModelBase::propertyChanged);
        const QString before = vm.questionTimeText();
        vm.nowCommand()->execute();
        QCOMPARE(vm.questionTime(), clockMoment);
        QCOMPARE(vm.questionTimeText(), LocalizedDateFormatter::formatDateTime(clockMoment));
        QVERIFY(vm.questionTimeText() != before);
        // One new moment announces two properties, since the text is derived from it; a view bound
        // only to the text would otherwise stay stale.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("QuestionTime"));
        QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("QuestionTimeText"));
        // The same moment again announces nothing.
        vm.now();
        QCOMPARE(changed.size(), 2);
    }

    // The second identical edit stays silent, hence one signal for two calls. In the result only
    // the latitude minutes differ from the opening place.
    void toLocationReplacesOnlyTheEnteredFields() {
        const LocationTimeSettings base = kandy();
        HoraryQuestionViewModel vm(7, asked, base);
        QSignalSpy changed(&vm, &ui::ViewModelBase::propertyChanged);
        vm.setLatitudeMinutes(20);
        vm.setLatitudeMinutes(20);
        QCOMPARE(changed.size(), 1);

        LocationTimeSettings expected = base;
        expected.tathKalaLatitudeMinutes = 20;
        QCOMPARE(vm.toLocation(), expected);
        QCOMPARE(vm.toLocation().placeName, std::optional<QString>(QStringLiteral("Kandy")));
        QCOMPARE(vm.toLocation().sunriseDefinitionIndex, 2);
        QCOMPARE(base, kandy());
    }

    // NaN is unequal even to itself, so a plain inequality test in the setter would see a change
    // on each call. Setting NaN over NaN must count as no change.
    void aNotANumberPartIsNoChange() {
        LocationTimeSettings base = kandy();
        base.tathKalaLatitudeSeconds = std::nan("");
        HoraryQuestionViewModel vm(7, asked, base);
        QSignalSpy changed(&vm, &ui::ViewModelBase::propertyChanged);
        vm.setLatitudeSeconds(std::nan(""));
        QCOMPARE(changed.size(), 0);
    }
};

NV_TEST_CLASS(HoraryQuestionViewModelTest)
#include "HoraryQuestionViewModelTest.moc"
