/*
 * Runs GeoLocationUiBinder over real combo boxes, line edits and steppers, and checks what it
 * writes into them and what it reads back. Choosing a country loads its place names into the
 * completer, a recognised place fills in the coordinates, and the getters rebuild decimal degrees
 * and hours from the boxes. PlaceBlock holds the controls, the binder and the moment for which
 * offsets are looked up. Many tests use a path without a database, where the service answers from
 * a short list of its own; the others open the shipped file, whose checksum must be the same at
 * the end.
 */
#include "NvTest.h"

#include "../../Services/Geo/GeoTestSupport.h"
#include "Views/Geo/GeoLocationUiBinder.h"
#include "Services/Geo/GeoNamesService.h"
#include "Views/Controls/NumericStepper.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

#include <memory>

using namespace nv;
using nv::ui::NumericStepper;

namespace {

// The order matters: index 0 is the positive side and 1 the negative, and the expected lists below
// compare that index.
QComboBox* signBox(QWidget* parent, const char* plus, const char* minus) {
    auto* box = new QComboBox(parent);
    box->addItems({QLatin1String(plus), QLatin1String(minus)});
    return box;
}

// Cuts off any fraction, so a stepper holding 12.7 would read as 12. An empty stepper stays empty
// and does not become 0.
std::optional<int> valueOf(const NumericStepper* stepper) {
    const auto v = stepper->value();
    return v ? std::optional<int>(static_cast<int>(v->toDouble())) : std::nullopt;
}

// Noon on the given day. The date must exist, because the result is dereferenced unchecked.
DateTime at(int year, int month, int day) {
    return *DateTime::fromParts(year, month, day, 12, 0);
}

/// The sixteen controls of a place block, as a dialog lays them out, and the binder over them.
struct PlaceBlock {
    // Declared first because the controls below take it as their parent while the members are
    // initialised in order. On destruction the binder goes first and the window last, so the
    // binder never outlives the controls it points to.
    QWidget window;
    QComboBox* country = new QComboBox(&window);
    QLineEdit* place = new QLineEdit(&window);
    QComboBox* latDir = signBox(&window, "N", "S");
    NumericStepper* latDeg = new NumericStepper(&window);
    NumericStepper* latMin = new NumericStepper(&window);
    NumericStepper* latSec = new NumericStepper(&window);
    QComboBox* lonDir = signBox(&window, "E", "W");
    NumericStepper* lonDeg = new NumericStepper(&window);
    NumericStepper* lonMin = new NumericStepper(&window);
    NumericStepper* lonSec = new NumericStepper(&window);
    QComboBox* tzSign = signBox(&window, "+", "-");
    NumericStepper* tzHour = new NumericStepper(&window);
    NumericStepper* tzMin = new NumericStepper(&window);
    QComboBox* dsSign = signBox(&window, "+", "-");
    NumericStepper* dsHour = new NumericStepper(&window);
    NumericStepper* dsMin = new NumericStepper(&window);
    // The binder fetches this through a callback, so a test may change it after construction. The
    // boxes keep their old zone until something makes the binder write them again, such as
    // refreshTimeZone.
    DateTime moment = at(2024, 6, 1);
    std::unique_ptr<GeoLocationUiBinder> binder;

    // Without daylight saving just the sign box is passed as null; the hour and minute steppers
    // are still handed over. The callback captures this block, which must therefore stay at its
    // address while the binder lives.
    PlaceBlock(const IGeoNamesService& service, bool correction, bool withDaylightSaving = true) {
        binder = std::make_unique<GeoLocationUiBinder>(
            country, place, latDir, latDeg, latMin, latSec, lonDir, lonDeg, lonMin, lonSec, tzSign, tzHour,
            tzMin, withDaylightSaving ? dsSign : nullptr, dsHour, dsMin, [this] { return moment; },
            correction, &service);
    }

    // Gives the sign index, degrees, minutes and seconds. Each stepper must hold a value, so tests
    // that leave some empty read the binder or the stepper directly; the three lists below follow
    // the same rule.
    QList<int> latitude() const {
        return {latDir->currentIndex(), *valueOf(latDeg), *valueOf(latMin), *valueOf(latSec)};
    }
    QList<int> longitude() const {
        return {lonDir->currentIndex(), *valueOf(lonDeg), *valueOf(lonMin), *valueOf(lonSec)};
    }
    QList<int> zone() const { return {tzSign->currentIndex(), *valueOf(tzHour), *valueOf(tzMin)}; }
    QList<int> daylightSaving() const { return {dsSign->currentIndex(), *valueOf(dsHour), *valueOf(dsMin)}; }
    // Reads the names now offered, which change with the country and also while a name is typed.
    // The completer must be working on a QStringListModel.
    QStringList completions() const {
        return qobject_cast<QStringListModel*>(place->completer()->model())->stringList();
    }
};

const QString noDatabase = QStringLiteral("/nonexistent/geonames.db");

} // namespace

// The place block of the dialogs: lists from the places service, places written as degrees, minutes
// and seconds, zones as hours and minutes, and the Sri Lanka historical time.
class GeoLocationUiBinderTest : public QObject {
    Q_OBJECT

    QByteArray m_sum;

private slots:
    // Taken before any test opens the file, so that cleanupTestCase can show that its bytes did
    // not change during the run.
    void initTestCase() {
        m_sum = test::fileSha256(test::shippedDatabasePath());
        QVERIFY(!m_sum.isEmpty());
    }

    void cleanupTestCase() { QCOMPARE(test::fileSha256(test::shippedDatabasePath()), m_sum); }

    void freshBlockWithoutDatabaseShowsColombo_data() {
        QTest::addColumn<bool>("correction");
        QTest::newRow("correction off") << false;
        QTest::newRow("correction on, present day") << true;
    }
    void freshBlockWithoutDatabaseShowsColombo() {
        QFETCH(bool, correction);
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, correction);
        QCOMPARE(block.country->count(), 5);
        QCOMPARE(block.country->currentText(), "Sri Lanka");
        QCOMPARE(block.binder->getSelectedCountryIso(), "LK");
        QCOMPARE(block.place->text(), "Colombo");
        QCOMPARE(block.completions().size(), 7);
        QCOMPARE(block.completions().first(), "Colombo");
        QCOMPARE(block.latitude(), QList<int>({0, 6, 55, 55}));
        QCOMPARE(block.longitude(), QList<int>({0, 79, 50, 52}));
        QCOMPARE(block.zone(), QList<int>({0, 5, 30}));
        QCOMPARE(block.daylightSaving(), QList<int>({0, 0, 0}));
        // 5 + 30 / 60 from the zone boxes plus 0 from daylight saving. With the correction on, the
        // historical offset for June 2024 is the same 5.5.
        QCOMPARE(block.binder->getTotalTimeZoneOffset(), 5.5);
    }

    void freshBlockOverShippedDatabaseShowsFirstSriLankanPlace() {
        GeoNamesService service(test::shippedDatabasePath());
        const auto places = service.getPlacesForCountry("LK", 1000);
        QVERIFY(!places.isEmpty());
        // Confirms that the first place is the lowest in case-insensitive order, so the test does
        // not depend on a particular name in the database.
        for (const auto& p : places)
            QVERIFY2(places.first().name.compare(p.name, Qt::CaseInsensitive) <= 0, qPrintable(p.name));
        PlaceBlock block(service, false);
        QCOMPARE(block.country->currentText(), "Sri Lanka");
        QCOMPARE(block.place->text(), places.first().name);
        QCOMPARE(block.completions().size(), places.size());
        // The expected numbers come from the binder's own splitting function, so this checks which
        // place was chosen and not the arithmetic. Sign index 0 fits, as Sri Lanka lies north of
        // the equator.
        const auto lat = GeoLocationUiBinder::decomposeCoordinate(places.first().latitude);
        QCOMPARE(block.latitude(), QList<int>({0, lat.degrees, lat.minutes, lat.seconds}));
        QCOMPARE(block.zone(), QList<int>({0, 5, 30}));
    }

    // Seconds are rounded and carried upward. 0.99999 degrees is 59.9994 minutes, and 0.9994
    // minutes is 59.964 seconds; that rounds to 60, which makes the minutes 60 and the degrees 8.
    // For 0.1278 the minutes are 7.668 and the seconds 40.08, hence 0, 7, 40.
    void coordinatesAreWrittenAsDegreesMinutesSeconds_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QList<int>>("written");
        QTest::addColumn<double>("readBack");
        QTest::newRow("7.99999 carries seconds and minutes") << 7.99999 << QList<int>{0, 8, 0, 0} << 8.0;
        QTest::newRow("-0.1278 is south 0 7 40")
            << -0.1278 << QList<int>{1, 0, 7, 40} << -(7 / 60.0 + 40 / 3600.0);
        QTest::newRow("Colombo 6.93194")
            << 6.93194 << QList<int>{0, 6, 55, 55} << 6 + 55 / 60.0 + 55 / 3600.0;
        QTest::newRow("zero") << 0.0 << QList<int>{0, 0, 0, 0} << 0.0;
    }
    void coordinatesAreWrittenAsDegreesMinutesSeconds() {
        QFETCH(double, value);
        QFETCH(QList<int>, written);
        QFETCH(double, readBack);
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        // The longitude gets the negated value, so one row covers both signs on both axes.
        block.binder->setCoordinates(value, -value);
        QCOMPARE(block.latitude(), written);
        QList<int> mirrored = written;
        // A positive value gives a western longitude, index 1. For zero the negated value is minus
        // zero, which must still count as east.
        mirrored[0] = value > 0 ? 1 : 0;
        QCOMPARE(block.longitude(), mirrored);
        // Compared with the rounded seconds, not with the input: 7.99999 reads back as 8, a
        // difference far larger than the tolerance.
        QVERIFY(qAbs(block.binder->getLatitude() - readBack) < 1e-9);
        QVERIFY(qAbs(block.binder->getLongitude() + readBack) < 1e-9);
        QCOMPARE(block.zone(), QList<int>({0, 5, 30})); // the zone is not touched
    }

    // An empty minute or second stepper adds nothing, so south 10 with both empty is exactly -10.
    void emptySteppersReadAsZero() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.latDeg->setValue(Decimal(10));
        block.latMin->setValue(std::nullopt);
        block.latSec->setValue(std::nullopt);
        block.latDir->setCurrentIndex(1);
        QCOMPARE(block.binder->getLatitude(), -10.0);
    }

    // Minutes are rounded but, unlike in coordinates, not carried into the hour: 0.9999 hours is
    // 59.994 minutes, written as 60 beside the 5. For -3.5 the sign goes to its own box and the
    // steppers hold 3 and 30.
    void zonesAreWrittenAsHoursAndMinutes_data() {
        QTest::addColumn<double>("zone");
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("-5") << -5.0 << QList<int>{1, 5, 0};
        QTest::newRow("5.75") << 5.75 << QList<int>{0, 5, 45};
        QTest::newRow("5.9999 keeps 60 minutes") << 5.9999 << QList<int>{0, 5, 60};
        QTest::newRow("-3.5") << -3.5 << QList<int>{1, 3, 30};
    }
    void zonesAreWrittenAsHoursAndMinutes() {
        QFETCH(double, zone);
        QFETCH(QList<int>, written);
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.binder->setTimeZone(zone, 0.0);
        QCOMPARE(block.zone(), written);
        QCOMPARE(block.daylightSaving(), QList<int>({0, 0, 0}));
    }

    void daylightSavingIsShownApartAndAddedBack() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, true);
        // The correction is on, and for Sri Lanka it would replace the offset written below, so
        // another country is selected first.
        block.binder->selectCountryAndPlace("GB", "London");
        // The first argument is the full offset and the second the part of it that is daylight
        // saving: 6.5 - 1 = 5.5 goes to the zone boxes as 5:30, and the getter adds the hour back.
        block.binder->setTimeZone(6.5, 1.0);
        QCOMPARE(block.zone(), QList<int>({0, 5, 30}));
        QCOMPARE(block.daylightSaving(), QList<int>({0, 1, 0}));
        QCOMPARE(block.binder->getTotalTimeZoneOffset(), 6.5);
    }

    // The stepper is given a 2 beforehand, so both a write to it and a read from it would show.
    // The zone is still written without the daylight saving hour, 6.5 - 1 = 5.5, and the total
    // leaves the 2 out.
    void blockWithoutDaylightSavingNeverTouchesIt() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false, false);
        block.dsHour->setValue(Decimal(2));
        block.binder->setTimeZone(6.5, 1.0);
        QCOMPARE(block.zone(), QList<int>({0, 5, 30}));
        QCOMPARE(*valueOf(block.dsHour), 2);
        QCOMPARE(block.binder->getTotalTimeZoneOffset(), 5.5);
    }

    // The boxes are set to 4.25, which differs from each corrected total, so the result tells
    // whether it came from the boxes or from the historical offset for that day.
    void sriLankaCorrectionReplacesTheZone_data() {
        QTest::addColumn<bool>("correction");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("total");
        QTest::newRow("1944 with correction") << true << QDate(1944, 6, 1) << 6.5;
        QTest::newRow("1942 spring with correction") << true << QDate(1942, 3, 1) << 6.0;
        QTest::newRow("2000 with correction") << true << QDate(2000, 1, 1) << 6.0;
        QTest::newRow("1944 without correction keeps the boxes") << false << QDate(1944, 6, 1) << 4.25;
    }
    void sriLankaCorrectionReplacesTheZone() {
        QFETCH(bool, correction);
        QFETCH(QDate, day);
        QFETCH(double, total);
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, correction);
        block.moment = at(day.year(), day.month(), day.day());
        block.binder->setTimeZone(4.25, 0.0);
        QCOMPARE(block.binder->getTotalTimeZoneOffset(), total);
    }

    // The corrected zone holds the whole historical offset, 6:30, so the daylight saving boxes
    // must be cleared. If the 1 set here stayed, the hour would be counted twice.
    void sriLankanPlaceTakesTheHistoricalZoneWhenCorrected() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, true);
        block.moment = at(1944, 6, 1);
        block.dsHour->setValue(Decimal(1));
        block.binder->refreshTimeZone();
        QCOMPARE(block.zone(), QList<int>({0, 6, 30}));
        QCOMPARE(block.daylightSaving(), QList<int>({0, 0, 0}));
    }

    void shippedDatabaseGivesColomboItsWartimeOffsetUncorrected() {
        GeoNamesService service(test::shippedDatabasePath());
        PlaceBlock block(service, false);
        // Set before the place is selected, since the selection looks up the offset for this
        // moment. The total is the same 6.5 as with the correction, but here it is split into 5:30
        // and one hour of daylight saving.
        block.moment = at(1944, 6, 1);
        block.binder->selectCountryAndPlace("LK", "Colombo");
        QCOMPARE(block.zone(), QList<int>({0, 5, 30}));
        QCOMPARE(block.daylightSaving(), QList<int>({0, 1, 0}));
        QCOMPARE(block.binder->getTotalTimeZoneOffset(), 6.5);
    }

    // Changing the country replaces the suggestions and the zone, but not the place text or its
    // coordinates, as Colombo is not among the new names. The zone is that of the first name in
    // the new list, London.
    void countryChangeKeepsAnUnknownPlaceAndTakesTheFirstPlacesZone() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.country->setCurrentIndex(block.country->findText("United Kingdom"));
        QCOMPARE(block.binder->getSelectedCountryIso(), "GB");
        QCOMPARE(block.place->text(), "Colombo");
        QCOMPARE(block.completions(), QStringList({"London", "New York"}));
        QCOMPARE(block.latitude(), QList<int>({0, 6, 55, 55}));
        QCOMPARE(block.zone(), QList<int>({0, 0, 0}));
        QVERIFY(!block.binder->isSriLankaSelected());
    }

    void selectCountryAndPlace_data() {
        QTest::addColumn<QString>("country");
        QTest::newRow("code in lower case") << "in";
        QTest::newRow("name in lower case") << "india";
    }
    void selectCountryAndPlace() {
        QFETCH(QString, country);
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.binder->selectCountryAndPlace(country, "Mumbai");
        QCOMPARE(block.binder->getSelectedCountryName(), "India");
        QCOMPARE(block.binder->getSelectedPlaceName(), "Mumbai");
        QCOMPARE(block.latitude(), QList<int>({0, 19, 4, 34}));
        QCOMPARE(block.longitude(), QList<int>({0, 72, 52, 40}));
    }

    // With no place given, text already in the box is kept together with its coordinates, even
    // under another country. Once the box is empty, the country's first place is entered and its
    // coordinates are written.
    void selectCountryWithoutPlaceEntersFirstPlaceOnlyIntoAnEmptyBox() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.binder->selectCountryAndPlace("IN", QString());
        QCOMPARE(block.place->text(), "Colombo");
        QCOMPARE(block.latitude(), QList<int>({0, 6, 55, 55}));

        block.place->clear();
        block.binder->selectCountryAndPlace("IN", QString());
        QCOMPARE(block.place->text(), "New Delhi");
        QCOMPARE(block.latitude(), QList<int>({0, 28, 36, 50}));
    }

    // A country that matches neither a code nor a name changes nothing, so Sri Lanka stays
    // selected.
    void unknownCountryLeavesTheSelection() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.binder->selectCountryAndPlace("Atlantis", QString());
        QCOMPARE(block.binder->getSelectedCountryIso(), "LK");
    }

    // A name is recognised as soon as the text changes, ignoring case and the blanks around it.
    // Text that matches no place leaves the last coordinates standing.
    void typingAKnownNameAppliesIt() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.place->setText(" jaffna ");
        QCOMPARE(block.latitude(), QList<int>({0, 9, 40, 6}));
        block.place->setText("Nowhere");
        QCOMPARE(block.latitude(), QList<int>({0, 9, 40, 6}));
    }

    void pickingASuggestionAppliesIt() {
        GeoNamesService service(noDatabase);
        PlaceBlock block(service, false);
        block.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&block.window));
        block.place->setFocus();
        block.place->clear();
        // Typed key by key, because a line edit opens its completer for user input and not for
        // setText. The window has to be on screen for the popup to show.
        QTest::keyClicks(block.place, "Gal");
        QAbstractItemView* popup = block.place->completer()->popup();
        QTRY_VERIFY(popup->isVisible());
        // Down moves to the first suggestion and Return accepts it, which puts the full name in
        // the box and applies its coordinates.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(block.place->text(), "Galle");
        QCOMPARE(block.latitude(), QList<int>({0, 6, 2, 12}));
    }

    void typingReachesEveryPlaceOfTheCountry_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QList<int>>("latitude");
        // Each lies past the first thousand names of its country, which the box loads.
        QTest::newRow("London") << "GB"
                                << "London"
                                << "London" << QList<int>{0, 51, 30, 31};
        QTest::newRow("Paris") << "FR"
                               << "Paris"
                               << "Paris" << QList<int>{0, 48, 51, 12};
        QTest::newRow("Chennai") << "IN"
                                 << "Chennai"
                                 << "Chennai" << QList<int>{0, 13, 5, 16};
        QTest::newRow("Delhi") << "IN"
                               << "delhi"
                               << "Delhi" << QList<int>{0, 28, 39, 7};
        QTest::newRow("New York offers New York City") << "US"
                                                       << "New York"
                                                       << "New York City" << QList<int>{0, 40, 42, 51};
    }
    void typingReachesEveryPlaceOfTheCountry() {
        QFETCH(QString, country);
        QFETCH(QString, typed);
        QFETCH(QString, place);
        QFETCH(QList<int>, latitude);
        GeoNamesService service(test::shippedDatabasePath());
        PlaceBlock block(service, false);
        block.binder->selectCountryAndPlace(country, QString());
        QCOMPARE(block.completions().size(), 1000);
        // The list stops at 1000 names and does not yet hold this place, so finding it after
        // typing shows that the typed letters led to a new lookup.
        QVERIFY(!block.completions().contains(place));
        block.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&block.window));
        block.place->setFocus();
        block.place->clear();
        QTest::keyClicks(block.place, typed);
        QVERIFY2(block.completions().contains(place), qPrintable(block.completions().mid(0, 5).join(u',')));
        QVERIFY(block.completions().size() <= 1000);
        // A full name, in whatever case, has been applied while it was typed. In the last row "New
        // York" is just the beginning of the expected name, so the suggestion has to be picked.
        if (place.compare(typed, Qt::CaseInsensitive) != 0) {
            QAbstractItemView* popup = block.place->completer()->popup();
            QTRY_VERIFY(popup->isVisible());
            QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            QCOMPARE(block.place->text(), place);
        }
        QCOMPARE(block.latitude(), latitude);
        // The country's list of a thousand, and its cache, are as they were.
        QCOMPARE(service.getPlacesForCountry(country, 1000).size(), 1000);
        // A single letter again brings a full list of 1000, so the narrow search before it did not
        // shorten what is offered next.
        block.place->clear();
        QTest::keyClicks(block.place, QStringLiteral("A"));
        QCOMPARE(block.completions().size(), 1000);
    }

    void noCountriesLeaveTheBlockEmpty() {
        // Answers each lookup with an empty list or no result, so the binder has no country to
        // select and no offset to write.
        struct EmptyService : IGeoNamesService {
            QList<CountryItem> getCountries() const override { return {}; }
            QList<PlaceItem> getPlacesForCountry(const QString&, int) const override { return {}; }
            std::optional<PlaceItem> findPlace(const QString&, const std::optional<QString>&) const override {
                return std::nullopt;
            }
            QList<PlaceItem> findPlacesStartingWith(const QString&, const std::optional<QString>&,
                                                    int) const override {
                return {};
            }
            std::optional<TimeZoneLookupResult> getTimeZoneOffset(const QString&,
                                                                  const QDateTime&) const override {
                return std::nullopt;
            }
        } service;
        PlaceBlock block(service, true);
        QCOMPARE(block.country->count(), 0);
        QCOMPARE(block.binder->getSelectedCountryIso(), QString());
        QCOMPARE(block.place->text(), QString());
        // Empty and not zero: without a place nothing is written to the steppers. They are read
        // directly because latitude() and zone() need values.
        QVERIFY(!block.latDeg->value());
        // Must cope with having no country selected, also with the correction on, and leave the
        // zone boxes empty.
        block.binder->refreshTimeZone();
        QVERIFY(!block.tzHour->value());
    }
};

NV_TEST_CLASS(GeoLocationUiBinderTest)
#include "GeoLocationUiBinderTest.moc"
