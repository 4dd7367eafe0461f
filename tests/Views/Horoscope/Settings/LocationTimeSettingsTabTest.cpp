/*
 * Drives the location, time zone and sunrise controls of a real settings window and follows their
 * values in both directions. Stored or default settings must appear in the controls, and picks or
 * typed numbers must land in the view model's settings. From there HoroscopeSettingsRuntime turns
 * degrees, minutes, seconds and direction picks into the signed decimals and flags of a
 * calculation request. The tests share one settings folder, which is renewed before each run, so
 * anything to be preloaded has to be stored after that and before the window opens.
 */
#include "SettingsWindowFixture.h"

#include "Services/Settings/HoroscopeSettingsRuntime.h"
#include "Views/Controls/NumericStepper.h"

#include <QLineEdit>

using namespace nv;
using namespace nv::test;

namespace {

// An empty stepper reads as -1. The values compared here are zero or more, so a blank box fails
// the test instead of passing as 0.
Decimal shown(const QWidget& window, const char* stepper) {
    return child<ui::NumericStepper>(window, stepper)->value().value_or(Decimal(-1));
}

} // namespace

class LocationTimeSettingsTabTest : public QObject {
    Q_OBJECT
    SettingsFolder m_folder;

private slots:
    // Runs once before the first test. The expectations below are English texts, so the language
    // has to be set before a window is opened.
    void initTestCase() { startInEnglishAtNight(); }
    // Qt Test calls this before each test and again before each data row, so no row sees settings
    // left by another.
    void init() { m_folder.renew(); }

    void freshSettingsShowColomboAndTheFirstSunrise() {
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "LatitudeDirectionComboBox")->currentText(), QStringLiteral("N"));
        QCOMPARE(shown(*window, "LatitudeDegreesStepper"), Decimal(6));
        QCOMPARE(shown(*window, "LatitudeMinutesStepper"), Decimal(54));
        QCOMPARE(shown(*window, "LatitudeSecondsStepper"), Decimal(0));
        QCOMPARE(comboBox(*window, "LongitudeDirectionComboBox")->currentText(), QStringLiteral("E"));
        QCOMPARE(shown(*window, "LongitudeDegreesStepper"), Decimal(79));
        QCOMPARE(shown(*window, "LongitudeMinutesStepper"), Decimal(52));
        QCOMPARE(shown(*window, "LongitudeSecondsStepper"), Decimal(0));
        QCOMPARE(comboBox(*window, "TimeZoneSignComboBox")->currentText(), QStringLiteral("+"));
        QCOMPARE(shown(*window, "TimeZoneHoursStepper"), Decimal(5));
        QCOMPARE(shown(*window, "TimeZoneMinutesStepper"), Decimal(30));
        QCOMPARE(comboBox(*window, "SunriseDefinitionComboBox")->currentIndex(), 0);
        QCOMPARE(comboBox(*window, "SunriseDefinitionComboBox")->currentText(),
                 QStringLiteral("Sun's upper limb appears on the eastern horizon"));
        const auto request = HoroscopeSettingsRuntime::createDefaultRequest(window->viewModel()->settings());
        // The parts are joined into decimals: 6 degrees 54 minutes is 6 + 54/60 = 6.9, and 5 hours
        // 30 minutes is 5 + 30/60 = 5.5.
        QCOMPARE(double(request.temporaryLatitude), 6.9);
        QCOMPARE(double(request.timeZoneDifference), 5.5);
        QCOMPARE(request.sunriseFlags, 0);
    }

    void pickedDirectionsAndSignsTurnTheRequestAround() {
        auto window = openSettingsWindow();
        // Row 1 is the negative choice in these three lists: south, west and minus. The magnitudes
        // stay at their defaults, so only the signs of the request may change.
        comboBox(*window, "LatitudeDirectionComboBox")->setCurrentIndex(1);
        comboBox(*window, "LongitudeDirectionComboBox")->setCurrentIndex(1);
        comboBox(*window, "TimeZoneSignComboBox")->setCurrentIndex(1);
        const HoroscopeSettings& s = window->viewModel()->settings();
        const auto request = HoroscopeSettingsRuntime::createDefaultRequest(s);
        QCOMPARE(double(request.temporaryLatitude), -6.9);
        // Only the sign is checked, since 79 degrees 52 minutes is 79.8666... and has no short
        // exact decimal.
        QVERIFY(request.temporaryLongitude < 0);
        QCOMPARE(double(request.timeZoneDifference), -5.5);
        QCOMPARE(HoroscopeSettingsRuntime::getTimeZoneDifference(s.locationTime), -5.5);
    }

    void theFourthSunriseRowSendsBothFlags() {
        auto window = openSettingsWindow();
        QComboBox* sunrise = comboBox(*window, "SunriseDefinitionComboBox");
        // The row is found by its text, so the index check below also proves that this wording
        // sits fourth, at index 3.
        sunrise->setCurrentIndex(
            sunrise->findText(QStringLiteral("Sun's center truly rises on the eastern horizon")));
        const HoroscopeSettings& s = window->viewModel()->settings();
        QCOMPARE(s.locationTime.sunriseDefinitionIndex, 3);
        // 768 is 256 + 512, so two bits are set, against 0 for the first row.
        QCOMPARE(HoroscopeSettingsRuntime::createDefaultRequest(s).sunriseFlags, 768);
        // Starts from a default-constructed request to show that the override path takes the flags
        // from the settings, just as the default request does.
        QCOMPARE(HoroscopeSettingsRuntime::applyGlobalOverrides(TathKalaCalculationRequest{}, s).sunriseFlags,
                 768);
    }

    // Each row names a stepper, the text typed into it and the number that must end up in the
    // settings. Too large a number is cut to the upper bound.
    void typedValuesStayWithinTheirBounds_data() {
        QTest::addColumn<QString>("stepper");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::newRow("zone hours") << "TimeZoneHoursStepper"
                                    << "15" << 14.0;
        QTest::newRow("latitude degrees") << "LatitudeDegreesStepper"
                                          << "91" << 90.0;
        QTest::newRow("longitude degrees") << "LongitudeDegreesStepper"
                                           << "200" << 180.0;
        // 75 minutes becomes 59; the excess is dropped and not carried into the hours.
        QTest::newRow("zone minutes") << "TimeZoneMinutesStepper"
                                      << "75" << 59.0;
        // A fraction inside the range is kept as typed, without rounding to a whole second.
        QTest::newRow("latitude seconds") << "LatitudeSecondsStepper"
                                          << "12.5" << 12.5;
    }
    void typedValuesStayWithinTheirBounds() {
        QFETCH(QString, stepper);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        auto window = openSettingsWindow();
        typeIntoStepper(*window, qPrintable(stepper), typed);
        const LocationTimeSettings& l = window->viewModel()->settings().locationTime;
        // The hash copies the numbers, so it must be built after the typing. An unlisted stepper
        // would read as 0.0, which matches no expected value, so a new data row also needs an
        // entry here.
        const QHash<QString, double> members = {
            {"TimeZoneHoursStepper", l.tathKalaTimeZoneHours},
            {"LatitudeDegreesStepper", l.tathKalaLatitudeDegrees},
            {"LongitudeDegreesStepper", l.tathKalaLongitudeDegrees},
            {"TimeZoneMinutesStepper", l.tathKalaTimeZoneMinutes},
            {"LatitudeSecondsStepper", l.tathKalaLatitudeSeconds},
        };
        QCOMPARE(members.value(stepper), stored);
    }

    void aReplacedWorkingCopyIsShownAtOnce() {
        // The three stored values differ from the defaults, so the checks after the reset can tell
        // a refreshed control from a stale one.
        HoroscopeSettings stored;
        stored.locationTime.tathKalaLatitudeDirection = 1;
        stored.locationTime.tathKalaTimeZoneHours = 9;
        stored.locationTime.sunriseDefinitionIndex = 2;
        SettingsFolder::store(stored);
        auto window = openSettingsWindow();
        QCOMPARE(comboBox(*window, "LatitudeDirectionComboBox")->currentText(), QStringLiteral("S"));
        QCOMPARE(shown(*window, "TimeZoneHoursStepper"), Decimal(9));
        // The window stays open across the reset, so the controls themselves must follow the
        // replaced settings: S returns to N and 9 hours to 5.
        click(*window, "ResetAllButton");
        QCOMPARE(comboBox(*window, "LatitudeDirectionComboBox")->currentText(), QStringLiteral("N"));
        QCOMPARE(shown(*window, "TimeZoneHoursStepper"), Decimal(5));
        QCOMPARE(comboBox(*window, "SunriseDefinitionComboBox")->currentIndex(), 0);
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, as on the next line.
NV_TEST_CLASS(LocationTimeSettingsTabTest)
#include "LocationTimeSettingsTabTest.moc"
