/*
 * Tests the birth data dialog by filling its controls by object name, pressing its buttons and
 * reading the calculation message it sends. A small places database is built once for the class.
 * The current chart and the time zone correction setting are shared by the whole process: a test
 * sets them before it opens its Form, and cleanup() puts them back. The Form collects the
 * messages, so a test can check the request that went out as well as the absence of one.
 */
#include "NvTest.h"

#include "../../../Services/Geo/GeoTestSupport.h"
#include "Models/Messages/CalculateHoroscopeMessage.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Geo/GeoNamesService.h"
#include "Services/Localization/LocalizationService.h"
#include "Services/Messaging/Messenger.h"
#include "Services/Settings/HoroscopeSettingsStore.h"
#include "Services/Ui/UiThemeManager.h"
#include "Views/Controls/NumericStepper.h"
#include "Views/Horoscope/Dialogs/BirthDataWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionComboBox>

using nv::CalculateHoroscopeMessage;
using nv::CalculationBoundary;
using nv::DateTime;
using nv::Decimal;
using nv::ui::BirthDataWindow;
using nv::ui::NumericStepper;

namespace {

// Sri Lanka with a place that sorts before Colombo, and one other country whose zone is behind UTC.
// The periods start long before 1900, so every birth moment finds one.
const QStringList placesSql = {
    QStringLiteral("CREATE TABLE countries (iso TEXT, name TEXT)"),
    QStringLiteral("INSERT INTO countries VALUES ('LK','Sri Lanka'),('BR','Brazil')"),
    QStringLiteral("CREATE TABLE geonames (featureid INTEGER, name TEXT, latitude REAL, longitude REAL, "
                   "country_code TEXT, timezone TEXT)"),
    QStringLiteral("INSERT INTO geonames VALUES (1,'Ampara',7.3,81.67,'LK','Asia/Colombo'),"
                   "(2,'Colombo',6.93194,79.84778,'LK','Asia/Colombo'),"
                   "(3,'Recife',-8.05,-34.9,'BR','America/Recife')"),
    QStringLiteral("CREATE TABLE zone (zone_id INTEGER, zone_name TEXT, offset REAL)"),
    QStringLiteral("INSERT INTO zone VALUES (1,'Asia/Colombo',5.5),(2,'America/Recife',-3.0)"),
    QStringLiteral(
        "CREATE TABLE timezone (zone_id INTEGER, time_start INTEGER, gmt_offset INTEGER, dst INTEGER)"),
    QStringLiteral("INSERT INTO timezone VALUES (1,-99999999999,19800,0),(2,-99999999999,-10800,0)"),
};

using Parts = QList<int>;

// An empty stepper gives no value. The conversion cuts off any fraction, so 12.7 would read as 12;
// the tests use it on fields that hold whole numbers.
std::optional<int> whole(const NumericStepper* field) {
    const auto value = field->value();
    return value ? std::optional<int>(static_cast<int>(value->toDouble())) : std::nullopt;
}

/// One open dialog over the fixture and the messages it sends.
struct Form {
    // The place service is borrowed by address, so a local one has to be declared before its Form.
    // The handler captures this object, which therefore has to stay where it was built.
    explicit Form(const nv::IGeoNamesService& places)
        : dialog(nullptr, &places) {
        nv::Messenger::instance().subscribe<CalculateHoroscopeMessage>(
            &sink, [this](const CalculateHoroscopeMessage& m) { sent << m; });
    }

    // Finds a control by type and object name. A missing one ends the whole run instead of
    // returning null, because the callers use the pointer straight away.
    template <class T> T* get(const char* name) const {
        auto* child = dialog.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }
    NumericStepper* field(const char* name) const { return get<NumericStepper>(name); }
    QComboBox* box(const char* name) const { return get<QComboBox>(name); }
    // Gives direction index, degrees, minutes and seconds. Index 0 is north or east and 1 is south
    // or west, so a latitude of -12.5 reads as 1, 12, 30, 0.
    Parts dms(const char* direction, const char* degrees, const char* minutes, const char* seconds) const {
        return {box(direction)->currentIndex(), *whole(field(degrees)), *whole(field(minutes)),
                *whole(field(seconds))};
    }
    // Gives sign index, hours and minutes, with sign 1 for zones behind UTC: -3.75 reads as 1, 3,
    // 45.
    Parts zone() const {
        return {box("CmbTzSign")->currentIndex(), *whole(field("NumTzHour")), *whole(field("NumTzMin"))};
    }
    Parts daylightSaving() const {
        return {box("CmbDsSign")->currentIndex(), *whole(field("NumDsHour")), *whole(field("NumDsMin"))};
    }
    // Takes text so that values such as -5 or 12.7 reach the field exactly as decimals. The text
    // must be a valid number, since the parse result is dereferenced.
    void set(const char* name, const QString& value) const { field(name)->setValue(*Decimal::parse(value)); }
    // Changing the date can overwrite the zone fields, as aChangedDayReplacesATypedZone shows, so
    // call this before setZone().
    void setDate(int year, int month, int day) const {
        set("NumYear", QString::number(year));
        set("NumMonth", QString::number(month));
        set("NumDay", QString::number(day));
    }
    // Both lists hold sign index, hours and minutes, the same layout that zone() and
    // daylightSaving() return, so expected values can be written alike for setting and reading.
    void setZone(Parts zone, Parts daylightSaving) const {
        box("CmbTzSign")->setCurrentIndex(zone[0]);
        set("NumTzHour", QString::number(zone[1]));
        set("NumTzMin", QString::number(zone[2]));
        box("CmbDsSign")->setCurrentIndex(daylightSaving[0]);
        set("NumDsHour", QString::number(daylightSaving[1]));
        set("NumDsMin", QString::number(daylightSaving[2]));
    }
    // Items are found by the ISO code stored as their data, not by the displayed name. A code that
    // is not in the list gives index -1, which leaves no country selected.
    void selectCountry(const QString& iso) const {
        QComboBox* country = box("CmbCountry");
        country->setCurrentIndex(country->findData(iso));
    }
    void ok() const { get<QPushButton>("OkButton")->click(); }

    // The receiver and the list are declared before the dialog and so outlive it, which means a
    // message sent while the dialog is being destroyed still has somewhere to go.
    QObject sink;
    QList<CalculateHoroscopeMessage> sent;
    BirthDataWindow dialog;
};

// Makes a chart current, and the next dialog takes its starting values from it. Request and
// metadata are copied, so the caller's objects may go away. The result stays default-built because
// what the tests read back comes from the other two.
void holdChart(const nv::TathKalaCalculationRequest& request,
               const std::optional<nv::HoroscopeFileMetadata>& metadata) {
    CalculationBoundary::setCurrentChart(
        std::make_shared<const nv::TathKalaCalculationRequest>(request),
        metadata ? std::make_shared<const nv::HoroscopeFileMetadata>(*metadata) : nullptr,
        std::make_shared<const nv::TathKalaCalculationResult>());
}

// The fixed moment differs from the 1 January 1900, 12:00 of a form without a chart, so a test can
// tell where the shown moment came from.
nv::TathKalaCalculationRequest requestAt(double latitude, double longitude, double zone) {
    nv::TathKalaCalculationRequest request;
    request.targetDateTime = *DateTime::fromParts(1990, 1, 1, 8, 30, 15);
    request.temporaryLatitude = latitude;
    request.temporaryLongitude = longitude;
    request.timeZoneDifference = zone;
    request.isNatal = true;
    return request;
}

// Stores default settings with only this switch changed. save() gives a value that tests as false
// on success, hence the negation.
void useCorrection(bool on) {
    nv::HoroscopeSettings settings;
    settings.calculation.timeZoneCorrection = on;
    QVERIFY(!nv::HoroscopeSettingsStore().save(settings));
}

} // namespace

// The birth data form: what it starts with, which moments it refuses, the zone it sends, and what it
// shows again for a chart.
class BirthDataWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<nv::GeoNamesService> m_places;

private slots:
    // One database serves the whole class because no test changes it.
    void initTestCase() {
        const QString path = QDir(nv::test::scratchFolder()).filePath(QStringLiteral("places.db"));
        QVERIFY(nv::test::runSql(path, placesSql));
        m_places = std::make_unique<nv::GeoNamesService>(path);
        nv::LocalizationService::apply(QStringLiteral("en"));
    }
    // Runs after a failed test as well, so a held chart or a switched-off correction cannot leak
    // into the next one.
    void cleanup() {
        CalculationBoundary::reset();
        useCorrection(true);
    }

    void withoutAChartTheFormShowsTheStoredPlace() {
        Form form(*m_places);
        QCOMPARE(form.get<QLineEdit>("TxtName")->text(), QStringLiteral("Sample native"));
        QVERIFY(form.get<QRadioButton>("OptMale")->isChecked());
        const Parts moment{*whole(form.field("NumYear")),   *whole(form.field("NumMonth")),
                           *whole(form.field("NumDay")),    *whole(form.field("NumHour")),
                           *whole(form.field("NumMinute")), *whole(form.field("NumSecond"))};
        QCOMPARE(moment, (Parts{1900, 1, 1, 12, 0, 0}));
        QCOMPARE(form.box("CmbCountry")->currentData().toString(), QStringLiteral("LK"));
        QCOMPARE(form.get<QLineEdit>("TxtPlace")->text(), QStringLiteral("Colombo"));
        // Suggestions are the places that contain the typed text, in any case.
        QCompleter* suggestions = form.get<QLineEdit>("TxtPlace")->completer();
        suggestions->setCompletionPrefix(QStringLiteral("OMB"));
        QCOMPARE(suggestions->completionCount(), 1);
        QCOMPARE(suggestions->currentCompletion(), QStringLiteral("Colombo"));
        // These are the stored place's own coordinates: 6 degrees 54 minutes is 6 + 54/60 = 6.9.
        // The database row for Colombo has 6.93194, which would read as 6 degrees 55 minutes 55
        // seconds.
        QCOMPARE(form.dms("CmbLatDir", "NumLatDeg", "NumLatMin", "NumLatSec"), (Parts{0, 6, 54, 0}));
        QCOMPARE(form.dms("CmbLonDir", "NumLonDeg", "NumLonMin", "NumLonSec"), (Parts{0, 79, 52, 0}));
        QCOMPARE(form.zone(), (Parts{0, 5, 30}));
        QCOMPARE(form.daylightSaving(), (Parts{0, 0, 0}));

        form.ok();
        // The outcome has three states: true after OK, false after Cancel, and no value while the
        // form is undecided or when it was closed by its frame.
        QCOMPARE(form.dialog.outcome(), std::optional<bool>(true));
        QCOMPARE(form.sent.size(), 1);
        const auto& request = *form.sent.first().request;
        QCOMPARE(request.targetDateTime, *DateTime::fromParts(1900, 1, 1, 12, 0, 0));
        // The moment carries no zone of its own; the zone travels separately as
        // timeZoneDifference.
        QCOMPARE(request.targetDateTime.kind(), DateTime::Kind::Unspecified);
        QCOMPARE(double(request.temporaryLatitude), 6.9);
        QCOMPARE(double(request.temporaryLongitude), 79 + 52 / 60.0);
        QCOMPARE(double(request.timeZoneDifference), 5.5);
        QCOMPARE(request.sunriseFlags, 0);
        QVERIFY(!request.isNatal);
        QVERIFY(!request.natalChart);
        nv::HoroscopeFileMetadata expected;
        expected.userName = QStringLiteral("Sample native");
        expected.isMale = true;
        expected.country = QStringLiteral("Sri Lanka");
        expected.prov = QString();
        expected.placeE = QStringLiteral("Colombo");
        expected.placeS = QString();
        // An optional that holds an empty string is present and so differs from one left unset.
        // The form must send the field empty, not leave it out.
        expected.info = QString();
        QCOMPARE(*form.sent.first().metadata, expected);
    }

    // Repeats the default case with the full database to show that the result does not hang on the
    // three rows of the fixture. The latitude sent is again the stored 6.9.
    void overTheShippedPlacesTheDefaultIsColomboToo() {
        nv::GeoNamesService shipped(nv::test::shippedDatabasePath());
        QVERIFY(shipped.databaseExists());
        Form form(shipped);
        QCOMPARE(form.get<QLineEdit>("TxtPlace")->text(), QStringLiteral("Colombo"));
        form.ok();
        QCOMPARE(form.sent.size(), 1);
        QCOMPARE(form.sent.first().metadata->placeE, std::optional<QString>("Colombo"));
        QCOMPARE(double(form.sent.first().request->temporaryLatitude), 6.9);
    }

    void aChartNamingNoPlaceShowsTheStoredPlaceWithItsOwnCoordinates() {
        // The start-up chart: the stored place's coordinates under the default "New User" metadata.
        holdChart(requestAt(6.9, 79 + 52 / 60.0, 5.5), CalculationBoundary::defaultMetadata());
        Form form(*m_places);
        QCOMPARE(form.box("CmbCountry")->currentData().toString(), QStringLiteral("LK"));
        // Ampara sorts first among the country's places, so a form that simply took the first
        // entry would fail here.
        QCOMPARE(form.get<QLineEdit>("TxtPlace")->text(), QStringLiteral("Colombo"));
        QCOMPARE(form.dms("CmbLatDir", "NumLatDeg", "NumLatMin", "NumLatSec"), (Parts{0, 6, 54, 0}));
        QCOMPARE(form.get<QLineEdit>("TxtName")->text(), QStringLiteral("New User"));
        form.ok();
        QCOMPARE(form.sent.size(), 1);
        QCOMPARE(form.sent.first().metadata->placeE, std::optional<QString>("Colombo"));
        QCOMPARE(double(form.sent.first().request->temporaryLatitude), 6.9);
        // Only the place is filled in from the stored one. Name and moment still come from the
        // chart, down to the 15 seconds.
        QCOMPARE(form.sent.first().request->targetDateTime, *DateTime::fromParts(1990, 1, 1, 8, 30, 15));
    }

    void onlyRealMomentsAreSent_data() {
        QTest::addColumn<QStringList>("moment"); // year, month, day, hour
        QTest::addColumn<QString>("sent");       // the moment sent, or "" for none
        // Builds the expected text with the class the dialog itself uses, so the rows need not
        // spell out the format. It works for real moments only, since the result is dereferenced;
        // refused rows use an empty text instead.
        const auto at = [](int y, int mo, int d, int h) {
            return DateTime::fromParts(y, mo, d, h)->toIsoString();
        };
        // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
        QTest::newRow("29 February 1900 is refused") << QStringList{"1900", "2", "29", "12"} << QString();
        QTest::newRow("31 April is refused") << QStringList{"2023", "4", "31", "12"} << QString();
        QTest::newRow("29 February 2000 is accepted")
            << QStringList{"2000", "2", "29", "12"} << at(2000, 2, 29, 12);
        QTest::newRow("year 0 is refused") << QStringList{"0", "1", "1", "12"} << QString();
        QTest::newRow("year -5 is refused") << QStringList{"-5", "1", "1", "12"} << QString();
        QTest::newRow("year 3000 is accepted") << QStringList{"3000", "1", "1", "12"} << at(3000, 1, 1, 12);
        // The hour field shows 12.7 rounded to 13. The request has to match what the user sees,
        // not the 12 that cutting off the fraction would give.
        QTest::newRow("hour 12.7 is sent as the 13 it shows")
            << QStringList{"1990", "1", "1", "12.7"} << at(1990, 1, 1, 13);
    }
    void onlyRealMomentsAreSent() {
        QFETCH(QStringList, moment);
        QFETCH(QString, sent);
        Form form(*m_places);
        // The test relies on each field taking its number without regard to the others, so that 31
        // stays in place next to April and the combination is judged when OK is pressed.
        form.set("NumYear", moment[0]);
        form.set("NumMonth", moment[1]);
        form.set("NumDay", moment[2]);
        form.set("NumHour", moment[3]);
        form.ok();
        // A refused moment must leave the dialog undecided as well as send nothing: no outcome,
        // and a result code still at 0.
        if (sent.isEmpty()) {
            QCOMPARE(form.sent.size(), 0);
            QCOMPARE(form.dialog.outcome(), std::nullopt);
            QCOMPARE(form.dialog.result(), 0);
            return;
        }
        QCOMPARE(form.sent.size(), 1);
        QCOMPARE(form.sent.first().request->targetDateTime.toIsoString(), sent);
    }

    void theZoneSent_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("correction");
        QTest::addColumn<Parts>("date");
        QTest::addColumn<Parts>("zone");
        QTest::addColumn<Parts>("daylightSaving");
        QTest::addColumn<double>("sent");
        // Outside Sri Lanka the two typed values are added with their signs: -3.5 + 1 = -2.5 here,
        // and 5.5 - 0.5 = 5 in the next row.
        QTest::newRow("outside LK -3:30 with +1:00")
            << "BR" << true << Parts{2000, 1, 1} << Parts{1, 3, 30} << Parts{0, 1, 0} << -2.5;
        QTest::newRow("outside LK +5:30 with -0:30")
            << "BR" << true << Parts{2000, 1, 1} << Parts{0, 5, 30} << Parts{1, 0, 30} << 5.0;
        // With the correction on, the date alone decides the zone for Sri Lanka and the typed
        // fields are ignored. The same typed 1:00 gives 6.0 in 2000 and 6.5 in 1943, and a typed
        // 7:00 with 1:00 of daylight saving gives 5.5 in 1990.
        QTest::newRow("LK corrected, 2000-01-01")
            << "LK" << true << Parts{2000, 1, 1} << Parts{0, 1, 0} << Parts{0, 0, 0} << 6.0;
        QTest::newRow("LK corrected, 1943-06-01")
            << "LK" << true << Parts{1943, 6, 1} << Parts{0, 1, 0} << Parts{0, 0, 0} << 6.5;
        QTest::newRow("LK corrected, 1990-01-01")
            << "LK" << true << Parts{1990, 1, 1} << Parts{0, 7, 0} << Parts{0, 1, 0} << 5.5;
        // With the correction off, Sri Lanka is treated like other countries: 5.5 + 1 = 6.5,
        // although the same date gives 6.0 above.
        QTest::newRow("LK uncorrected sends the fields' sum")
            << "LK" << false << Parts{2000, 1, 1} << Parts{0, 5, 30} << Parts{0, 1, 0} << 6.5;
    }
    void theZoneSent() {
        QFETCH(QString, country);
        QFETCH(bool, correction);
        QFETCH(Parts, date);
        QFETCH(Parts, zone);
        QFETCH(Parts, daylightSaving);
        QFETCH(double, sent);
        // The setting is stored before the form is built, so the form finds it whether it reads it
        // on opening or on sending.
        useCorrection(correction);
        Form form(*m_places);
        form.selectCountry(country);
        form.setDate(date[0], date[1], date[2]);
        form.setZone(zone, daylightSaving);
        form.ok();
        QCOMPARE(form.sent.size(), 1);
        QCOMPARE(double(form.sent.first().request->timeZoneDifference), sent);
    }

    void reopeningAChartOfAnUnknownPlace_data() {
        QTest::addColumn<double>("stored");
        QTest::addColumn<Parts>("shown");
        // The fraction of an hour becomes minutes, 0.5 x 60 = 30. In the next row the sign moves
        // to its own list, and 0.75 x 60 gives 45.
        QTest::newRow("6.5") << 6.5 << Parts{0, 6, 30};
        QTest::newRow("-3.75") << -3.75 << Parts{1, 3, 45};
    }
    void reopeningAChartOfAnUnknownPlace() {
        QFETCH(double, stored);
        QFETCH(Parts, shown);
        nv::HoroscopeFileMetadata metadata;
        metadata.userName = QStringLiteral("Nila");
        metadata.isMale = false;
        metadata.country = QStringLiteral("Sri Lanka");
        // No such place is in the database, so the form has to keep the name and use the chart's
        // coordinates instead of looking them up.
        metadata.placeE = QStringLiteral("Atlantis");
        metadata.info = QStringLiteral("notes of the earlier chart");
        holdChart(requestAt(-12.5, -45.25, stored), metadata);
        // With the correction on, the date would decide the zone for Sri Lanka and the stored
        // value could not come back unchanged.
        useCorrection(false);
        Form form(*m_places);
        QCOMPARE(form.zone(), shown);
        // A chart stores one zone number, which does not tell how much of it was daylight saving.
        // All of it goes into the zone fields and these stay at zero.
        QCOMPARE(form.daylightSaving(), (Parts{0, 0, 0}));
        QCOMPARE(form.dms("CmbLatDir", "NumLatDeg", "NumLatMin", "NumLatSec"), (Parts{1, 12, 30, 0}));
        QCOMPARE(form.dms("CmbLonDir", "NumLonDeg", "NumLonMin", "NumLonSec"), (Parts{1, 45, 15, 0}));
        QCOMPARE(form.get<QLineEdit>("TxtName")->text(), QStringLiteral("Nila"));
        QVERIFY(form.get<QRadioButton>("OptFemale")->isChecked());
        QCOMPARE(form.get<QLineEdit>("TxtPlace")->text(), QStringLiteral("Atlantis"));
        form.ok();
        QCOMPARE(form.sent.size(), 1);
        const auto& sent = form.sent.first();
        QCOMPARE(double(sent.request->timeZoneDifference), stored);
        QCOMPARE(sent.metadata->isMale, false);
        // The notes belong to the earlier chart and must not travel into the new one, unlike the
        // name of the place.
        QCOMPARE(sent.metadata->info, std::optional<QString>(""));
        QCOMPARE(sent.metadata->placeE, std::optional<QString>("Atlantis"));
    }

    void reopeningAChartOfAKnownPlaceShowsThatPlace() {
        nv::HoroscopeFileMetadata metadata = CalculationBoundary::defaultMetadata();
        metadata.country = QStringLiteral("Sri Lanka");
        metadata.placeE = QStringLiteral("Ampara");
        // The coordinates deliberately differ from Ampara's. As the place is known, the database
        // wins: 7.3 shows as 7 degrees 18 minutes, not as the 6 degrees 54 minutes of the chart.
        holdChart(requestAt(6.9, 79.9, 5.5), metadata);
        Form form(*m_places);
        QCOMPARE(form.get<QLineEdit>("TxtPlace")->text(), QStringLiteral("Ampara"));
        QCOMPARE(form.dms("CmbLatDir", "NumLatDeg", "NumLatMin", "NumLatSec"), (Parts{0, 7, 18, 0}));
    }

    void aChangedDayReplacesATypedZone() {
        useCorrection(false);
        Form form(*m_places);
        form.selectCountry(QStringLiteral("BR"));
        QCOMPARE(form.zone(), (Parts{1, 3, 0}));
        // A typed zone of +1:00 that the place does not have, so its replacement by Recife's -3:00
        // is visible once the day goes from 1 to 2.
        form.setZone({0, 1, 0}, {0, 0, 0});
        form.set("NumDay", QStringLiteral("2"));
        QCOMPARE(form.zone(), (Parts{1, 3, 0}));
        // Typed after the last change of the moment, it is sent as typed.
        form.setZone({0, 1, 0}, {0, 0, 15});
        form.ok();
        // One hour plus 15 minutes of daylight saving is 1.25.
        QCOMPARE(double(form.sent.first().request->timeZoneDifference), 1.25);
    }

    void currentDateTakesTheClockAndThePlacesZone() {
        useCorrection(false);
        Form form(*m_places);
        // Wrong values in both groups, so the checks below can tell that the button really resets
        // them.
        form.setZone({1, 9, 0}, {0, 1, 0});
        // The clock is read before and after the click because midnight may pass in between;
        // either date is then accepted.
        const QDate before = QDate::currentDate();
        form.get<QPushButton>("CurrentDateButton")->click();
        const QDate after = QDate::currentDate();
        const QDate shown(*whole(form.field("NumYear")), *whole(form.field("NumMonth")),
                          *whole(form.field("NumDay")));
        QVERIFY2(shown == before || shown == after, qPrintable(shown.toString(Qt::ISODate)));
        QCOMPARE(form.zone(), (Parts{0, 5, 30}));
        QCOMPARE(form.daylightSaving(), (Parts{0, 0, 0}));
    }

    void theDirectionListsReadWhole_data() {
        QTest::addColumn<double>("textSize");
        QTest::addColumn<bool>("switched");
        QTest::newRow("100 %, after a switch") << 1.0 << true;
        QTest::newRow("130 %, after a switch") << 1.3 << true;
        QTest::newRow("130 %, opened in Sinhala") << 1.3 << false;
    }
    void theDirectionListsReadWhole() {
        QFETCH(double, textSize);
        QFETCH(bool, switched);
        nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), textSize);
        // Theme, text size and language are shared by the whole process. The guard restores them
        // even when a failed check leaves the function early.
        const auto usual = qScopeGuard([] {
            nv::ui::UiThemeManager::apply(qApp, QStringLiteral("nv-dark"), 1.0);
            nv::LocalizationService::apply(QStringLiteral("en"));
        });
        // Without a switch the form is built in Sinhala from the start. Otherwise it is built in
        // English, and its lists have to make room when the language changes below.
        if (!switched)
            nv::LocalizationService::apply(QStringLiteral("si-LK"));
        Form form(*m_places);
        form.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        nv::LocalizationService::apply(QStringLiteral("si-LK"));
        // The new texts change the size hints, so the layout has to run before the widths are
        // measured.
        QApplication::processEvents();
        for (const char* name : {"CmbLatDir", "CmbLonDir"}) {
            QComboBox* box = form.box(name);
            for (int row = 0; row < box->count(); ++row) {
                box->setCurrentIndex(row);
                QStyleOptionComboBox option;
                option.initFrom(box);
                // Asks the style for the part of the box that is left for text beside the arrow
                // and the frame. The box's full width would let cut-off text pass.
                const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                 QStyle::SC_ComboBoxEditField, box);
                QVERIFY2(box->fontMetrics().horizontalAdvance(box->currentText()) <= field.width(),
                         qPrintable(QStringLiteral("%1 \"%2\" in %3 px")
                                        .arg(QLatin1String(name), box->currentText())
                                        .arg(field.width())));
            }
        }
    }

    void cancelFrameEnterAndEscapeSendNothing() {
        Form form(*m_places);
        form.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        // Return in a text field must not act as OK, nor Escape as Cancel, so a stray key neither
        // sends a half-filled form nor throws the input away.
        QTest::keyClick(form.get<QLineEdit>("TxtName"), Qt::Key_Return);
        QTest::keyClick(form.get<QLineEdit>("TxtName"), Qt::Key_Escape);
        QVERIFY(form.dialog.isVisible());
        // Closing by the frame leaves the outcome without a value, which a caller can tell apart
        // from the false that Cancel gives.
        form.dialog.close();
        QVERIFY(!form.dialog.isVisible());
        QCOMPARE(form.dialog.outcome(), std::nullopt);
        Form cancelled(*m_places);
        cancelled.get<QPushButton>("CancelButton")->click();
        QCOMPARE(cancelled.dialog.outcome(), std::optional<bool>(false));
        QCOMPARE(form.sent.size() + cancelled.sent.size(), 0);
    }
};

NV_TEST_CLASS(BirthDataWindowTest)
#include "BirthDataWindowTest.moc"
