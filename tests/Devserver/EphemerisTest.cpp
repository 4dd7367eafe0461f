/*
 * Checks chart calculation against known sky positions and against relations that must hold
 * between two charts, such as sidereal against tropical or mean node against true node. Most cases
 * start from one fixed clock, change a single option, zone or place, and compare the results
 * through arc(), so a wrap at 360° does not count as a difference. The last cases leave the sky
 * and cover the clock type: Julian day and ISO text conversion, and the removal of zones from JSON
 * text. Qt Test runs the private slots one by one, and they share nothing but the constant clock.
 */
#include "NvTest.h"

#include "Ephemeris.h"
#include "WallClock.h"

#include <cmath>
#include <stdexcept>

using namespace nv::devserver;

namespace {
// The clock carries no zone. With offset 0 it is JD 2451545.0; the cases that pass 5.5 read the
// same clock as 06:30 UT.
const WallClock j2000Clock{2000, 1, 1, 12, 0, 0};

// Method 6 leaves the zodiac unshifted: the first case expects its ayanamsa to be exactly 0. The
// other options keep their defaults.
CalcOptions tropical() {
    CalcOptions o;
    o.ayanamsaMethod = 6;
    return o;
}

// Shortest distance between two angles, from 0 to 180. For 359.9 and 0.1 the remainder of 359.8 is
// -0.2, so the result is 0.2 and not 359.8.
double arc(double a, double b) {
    return std::abs(std::remainder(a - b, 360.0));
}
} // namespace

class EphemerisTest : public QObject {
    Q_OBJECT
private slots:
    void apparentTropicalPositionsAtJ2000() {
        const auto c = Ephemeris::chart(j2000Clock, 0, 0, 0, tropical());
        // QCOMPARE on doubles allows a relative error of about 1e-12, which at this size is some
        // 0.2 seconds of time.
        QCOMPARE(c.jdUt, 2451545.0);
        // Against zero that relative tolerance vanishes, so the value must be exactly 0.
        QCOMPARE(c.ayanamsa, 0.0);
        QVERIFY2(arc(c.body("Su").longitude, 280.37) <= 0.01,
                 qPrintable(QString::number(c.body("Su").longitude, 'f', 5)));
        QVERIFY2(arc(c.body("Mo").longitude, 223.32) <= 0.01,
                 qPrintable(QString::number(c.body("Mo").longitude, 'f', 5)));
    }

    void lahiriAyanamsaAtJ2000() {
        // Default options mean Lahiri here, and the sidereal cases below rely on that default.
        const double lahiri = Ephemeris::ayanamsa(2451545.0, CalcOptions{});
        QVERIFY2(std::abs(lahiri - 23.857) <= 0.002, qPrintable(QString::number(lahiri, 'f', 5)));
    }

    void siderealIsTropicalLessTheAyanamsa() {
        const auto c = Ephemeris::chart(j2000Clock, 0, 6.93, 79.85, CalcOptions{});
        for (const auto& b : c.bodies) {
            // The sidereal zodiac subtracts the true ayanamsa: the mean one plus nutation, under 0.01°.
            QVERIFY2(arc(b.tropicalLongitude - c.ayanamsa, b.longitude) < 0.01, b.code.c_str());
        }
    }

    void customAyanamsaMovesEveryLongitudeByItsOffset() {
        CalcOptions custom;
        custom.ayanamsaMethod = 7;
        custom.ayanamsaOffsetDegrees = 1.5;
        // Sign 1 takes the offset off the ayanamsa. As longitudes are tropical less ayanamsa, a
        // value 1.5° smaller moves every longitude 1.5° forward.
        custom.ayanamsaOffsetSign = 1; // less than Lahiri
        const auto lahiri = Ephemeris::chart(j2000Clock, 5.5, 6.93, 79.85, CalcOptions{});
        const auto moved = Ephemeris::chart(j2000Clock, 5.5, 6.93, 79.85, custom);
        QVERIFY(std::abs(moved.ayanamsa - (lahiri.ayanamsa - 1.5)) < 1e-9);
        QVERIFY(arc(moved.body("Su").longitude, lahiri.body("Su").longitude + 1.5) < 1e-9);
        // Adding 1.5 can pass 360; arc() folds that back, so the check holds wherever the
        // ascendant falls.
        QVERIFY(arc(moved.ascendant, lahiri.ascendant + 1.5) < 1e-9);
    }

    void wallClockAndZoneGiveUniversalTime() {
        // 17:30 in Colombo (+5:30) is noon UT.
        const auto c = Ephemeris::chart({2000, 1, 1, 17, 30, 0}, 5.5, 6.93, 79.85, tropical());
        QCOMPARE(c.jdUt, 2451545.0);
    }

    void sameInputGivesIdenticalOutput() {
        const auto a = Ephemeris::chart({1987, 6, 14, 4, 41, 12}, 5.5, 7.29, 80.63, CalcOptions{});
        const auto b = Ephemeris::chart({1987, 6, 14, 4, 41, 12}, 5.5, 7.29, 80.63, CalcOptions{});
        // Compares the whole results with their own == operator, without the tolerance QCOMPARE
        // gives to bare doubles.
        QVERIFY(a == b);
        QCOMPARE(a.bodies.size(), std::size_t(12));
        QCOMPARE(a.houses.size(), std::size_t(12));
    }

    void retrogradeMotionAndNodes() {
        // Mercury stood retrograde between 21 February and 14 March 2000.
        const auto c = Ephemeris::chart({2000, 3, 1, 0, 0, 0}, 0, 0, 0, CalcOptions{});
        QVERIFY(c.body("Me").retrograde);
        // The flag and the sign of the speed are checked separately, so they cannot drift apart.
        QVERIFY(c.body("Me").speed < 0);
        QVERIFY(!c.body("Su").retrograde);
        QVERIFY(c.body("Ra").retrograde); // the mean node always moves backwards
        // Ke must lie exactly opposite Ra. The sum may exceed 360, which arc() allows for.
        QVERIFY(arc(c.body("Ke").longitude, c.body("Ra").longitude + 180) < 1e-9);
    }

    void trueNodeDiffersFromMeanNode() {
        CalcOptions trueNodes;
        trueNodes.trueNodes = true;
        const auto mean = Ephemeris::chart(j2000Clock, 0, 0, 0, CalcOptions{});
        const auto real = Ephemeris::chart(j2000Clock, 0, 0, 0, trueNodes);
        const double gap = arc(mean.body("Ra").longitude, real.body("Ra").longitude);
        // The lower bound proves that the option has an effect; the upper one that both values
        // still describe the same node.
        QVERIFY(gap > 1e-4 && gap < 2.0);
    }

    void housesFromMidpointCentreOnTheCusp() {
        CalcOptions o;
        o.bhavaSystemId = 5; // equal houses: the first cusp is the ascendant, each house 30°
        const auto mid = Ephemeris::chart(j2000Clock, 5.5, 6.93, 79.85, o);
        // This first chart relies on the default of startHousesFromMidpoint: the ascendant is the
        // middle of house one, which therefore begins 15° earlier.
        QVERIFY(arc(mid.houses[0].mid, mid.ascendant) < 1e-9);
        QVERIFY(arc(mid.houses[0].start, mid.ascendant - 15) < 1e-9);
        // Only this flag changes, so the ascendant moves from the middle of the first house to its
        // start.
        o.startHousesFromMidpoint = false;
        const auto start = Ephemeris::chart(j2000Clock, 5.5, 6.93, 79.85, o);
        QVERIFY(arc(start.houses[0].start, start.ascendant) < 1e-9);
        QVERIFY(arc(start.houses[0].end, start.houses[1].start) < 1e-9);
        // The twelfth house must close the circle, leaving no gap or overlap before the first.
        QVERIFY(arc(start.houses[11].end, start.houses[0].start) < 1e-9);
    }

    void unknownHouseSystemFallsBackToPorphyry() {
        QCOMPARE(Ephemeris::houseSystemFor(2), 'O');
        QCOMPARE(Ephemeris::houseSystemFor(11), 'O'); // Gauquelin sectors are not twelve bhavas
        QCOMPARE(Ephemeris::houseSystemFor(99), 'O');
        // A known id keeps its own letter, so a mapping that answered 'O' to everything would fail
        // here.
        QCOMPARE(Ephemeris::houseSystemFor(0), 'P');
    }

    void placeOutOfRangeIsRefused() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)Ephemeris::chart(j2000Clock, 0, 91, 0, CalcOptions{}));
        // Comparisons with NaN are false, so a range check written as "too small or too large"
        // would let it through. It has to be refused like latitude 91.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 (void)Ephemeris::chart(j2000Clock, 0, 0, NAN, CalcOptions{}));
    }

    void solarReturnComesBackToTheBirthLongitude() {
        const auto birth = Ephemeris::chart({1990, 4, 10, 8, 0, 0}, 5.5, 6.93, 79.85, CalcOptions{});
        const double sun = birth.body("Su").longitude;
        // The search begins about ten days before the thirtieth return. Had it begun after the
        // return, the next crossing would be a year late and miss the two-day margin below.
        const double back = Ephemeris::sunCrossing(sun, birth.jdUt + 30 * 365.25 - 10, CalcOptions{});
        // The longitudes are sidereal, and thirty sidereal years are about 0.4 day longer than the
        // tropical ones used here, well within the margin.
        QVERIFY(std::abs(back - (birth.jdUt + 30 * 365.2422)) < 2.0);
        // The Sun moves about 1° a day, so 1e-4° fixes the moment to roughly nine seconds.
        QVERIFY(arc(Ephemeris::longitudes(back, {"Su"}, CalcOptions{})[0], sun) < 1e-4);
    }

    void wallClockRoundTripsThroughJulianDays() {
        // Thirty seconds before a new year: a slip in the conversion could carry into the minute,
        // day, month and year. A double holds a Julian day of this size only to about 40
        // microseconds, so the way back must absorb that.
        const WallClock c{1999, 12, 31, 23, 59, 30};
        QCOMPARE(WallClock::fromJulianDay(c.toJulianDay()), c);
        QCOMPARE(c.toIsoText(), std::string("1999-12-31T23:59:30"));
        // The offset is dropped, not applied: midnight stays midnight instead of becoming 18:30 of
        // the day before. The parentheses keep the macro from splitting the braces at their
        // commas.
        QCOMPARE(WallClock::fromIsoText("2024-03-05T00:00:00+05:30"), (WallClock{2024, 3, 5, 0, 0, 0}));
        QCOMPARE(WallClock::fromIsoText("2024-03-05T10:20:30.5Z").second, 30.5);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)WallClock::fromIsoText("5 March 2024"));
    }

    void zonesComeOffDateTimeStrings_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("offset") << "{\"a\":\"2024-03-05T00:00:00+05:30\"}"
                                << "{\"a\":\"2024-03-05T00:00:00\"}";
        QTest::newRow("negative offset, no seconds") << "[\"2024-03-05T00:00-03:00\"]"
                                                     << "[\"2024-03-05T00:00\"]";
        QTest::newRow("utc with fraction") << "[\"2024-03-05T10:20:30.5Z\", 1]"
                                           << "[\"2024-03-05T10:20:30.5\", 1]";
        QTest::newRow("no zone") << "[\"2024-03-05T00:00:00\"]"
                                 << "[\"2024-03-05T00:00:00\"]";
        // A zone-like ending alone is not enough; the string must be a date and time before
        // anything is cut.
        QTest::newRow("other strings keep their ends") << "{\"name\":\"Zed +05:30\",\"n\":\"XYZ\"}"
                                                       << "{\"name\":\"Zed +05:30\",\"n\":\"XYZ\"}";
        // The escaped quote does not end the first string, so that one is no bare date-time and
        // keeps its Z, while the second loses its own.
        QTest::newRow("escaped quote inside a string")
            << "[\"a\\\"2024-03-05T00:00Z\", \"2024-03-05T00:00Z\"]"
            << "[\"a\\\"2024-03-05T00:00Z\", \"2024-03-05T00:00\"]";
    }

    void zonesComeOffDateTimeStrings() {
        QFETCH(QString, json);
        QFETCH(QString, expected);
        // The whole text is compared, so spacing, numbers and keys around the dates must come
        // through unchanged.
        QCOMPARE(QString::fromStdString(WallClock::withoutZones(json.toStdString())), expected);
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class.
NV_TEST_CLASS(EphemerisTest)
#include "EphemerisTest.moc"
