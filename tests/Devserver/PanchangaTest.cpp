/*
 * Checks the calendar limbs that follow from the Sun and Moon, the sunrise-bound day around a
 * moment, and the repeatable number source. The limb cases feed bare longitudes to the calculator
 * and read the result through the language layer, so number and name are tested together. The day
 * cases first build a chart and then pass it on with the same place and zone, since the calculator
 * takes these separately. The last case needs no chart.
 */
#include "NvTest.h"

#include "PanchangaCalculator.h"
#include "SeededFill.h"
#include "ServerLanguage.h"
#include "Zodiac.h"

#include <cmath>

using namespace nv::devserver;

class PanchangaTest : public QObject {
    Q_OBJECT
private slots:
    void limbsFromSunAndMoon_data() {
        QTest::addColumn<double>("sun");
        QTest::addColumn<double>("moon");
        QTest::addColumn<QString>("tithi");
        QTest::addColumn<QString>("karana");
        QTest::addColumn<QString>("yoga");
        // Elongation is Moon less Sun, wrapped to 0-360: a tithi takes 12° of it and a karana 6°.
        // A yoga takes 13°20' of the sum of both longitudes, so 10 + 10 = 20 falls in the second,
        // Preeti.
        QTest::newRow("new moon") << 10.0 << 10.0 << "Shukla Prathama"
                                  << "Kintughna"
                                  << "Preeti";
        QTest::newRow("first movable karana") << 0.0 << 6.5 << "Shukla Prathama"
                                              << "Bava"
                                              << "Vishkumbha";
        // 170 / 12 gives the fifteenth tithi. 170 / 6 gives karana 28 counted from 0, and as the
        // seven movable ones repeat from number 1, that is the seventh, Vishti.
        QTest::newRow("full moon day") << 0.0 << 170.0 << "Purnima"
                                       << "Vishti"
                                       << "Vyaghata";
        QTest::newRow("just past full moon") << 0.0 << 180.5 << "Krishna Prathama"
                                             << "Balava"
                                             << "Harshana";
        // 282 - 300 wraps to 342, and 342 / 6 = 57 is where the movable karanas stop and the fixed
        // ones begin.
        QTest::newRow("first fixed karana") << 300.0 << 282.0 << "Krishna Chaturdashi"
                                            << "Shakuni"
                                            << "Vyatipata";
        QTest::newRow("new moon day") << 300.0 << 292.0 << "Amavasya"
                                      << "Chatushpada"
                                      << "Variyan";
        // 5 - 350 wraps to 15, the second tithi; without the wrap the elongation would be
        // negative.
        QTest::newRow("elongation wraps past 360") << 350.0 << 5.0 << "Shukla Dwitiya"
                                                   << "Balava"
                                                   << "Vaidhriti";
    }

    void limbsFromSunAndMoon() {
        QFETCH(double, sun);
        QFETCH(double, moon);
        // Outside a request the names are English.
        QTEST(ServerLanguage::tithi(PanchangaCalculator::tithi(sun, moon)), "tithi");
        const int karana = PanchangaCalculator::karana(sun, moon);
        QTEST(ServerLanguage::karana(karana), "karana");
        // Runs for each row, so the flag is tested both ways: true for the full moon day and false
        // for the others.
        QCOMPARE(PanchangaCalculator::isVishti(karana), ServerLanguage::karana(karana) == QLatin1String("Vishti"));
        QTEST(ServerLanguage::yoga(PanchangaCalculator::yoga(sun, moon)), "yoga");
    }

    void dayOfAMomentInColombo() {
        // Noon in Colombo on Saturday 1 January 2000: the Sun rose a little after six.
        const auto chart = Ephemeris::chart({2000, 1, 1, 12, 0, 0}, 5.5, 6.93, 79.85, CalcOptions{});
        const auto f = PanchangaCalculator::at(chart, 6.93, 79.85, 5.5, 0);
        // These are optional values, so they are checked before the lines below read them; a
        // failed QVERIFY leaves the function.
        QVERIFY(f.sunriseJdUt && f.sunsetJdUt && f.nextSunriseJdUt);
        // Julian days begin at noon. Adding the zone and half a day makes the fraction count from
        // local midnight: a rise at 00:50 UT gives 0.2639, times 24 is 6.33, or 06:20.
        const double riseHour = std::fmod(*f.sunriseJdUt + 5.5 / 24 + 0.5, 1.0) * 24;
        QVERIFY2(riseHour > 6.1 && riseHour < 6.6, qPrintable(QString::number(riseHour)));
        QVERIFY(*f.sunriseJdUt < chart.jdUt && chart.jdUt < *f.sunsetJdUt &&
                *f.sunsetJdUt < *f.nextSunriseJdUt);
        QCOMPARE(f.weekday, 6);
        // Lords are given as two-letter codes.
        QCOMPARE(f.horaLord.size(), std::size_t(2));
        QCOMPARE(f.nakshatra, Zodiac::nakshatra(chart.body("Mo").longitude));
    }

    void beforeSunriseBelongsToTheDayBefore() {
        const auto chart = Ephemeris::chart({2000, 1, 2, 3, 0, 0}, 5.5, 6.93, 79.85, CalcOptions{});
        const auto f = PanchangaCalculator::at(chart, 6.93, 79.85, 5.5, 0);
        QCOMPARE(f.weekday, 6); // still Saturday's day until Sunday's sunrise
        // The sunset belongs to that same Saturday, so at three in the morning it already lies in
        // the past.
        QVERIFY(*f.sunsetJdUt < chart.jdUt);
    }

    void noSunriseInThePolarNight() {
        const auto chart = Ephemeris::chart({2000, 12, 21, 12, 0, 0}, 1, 78.2, 15.6, CalcOptions{});
        const auto f = PanchangaCalculator::at(chart, 78.2, 15.6, 1, 0);
        QVERIFY(!f.sunriseJdUt);
        // With no sunrise to start the day, the weekday is that of the calendar date, and the hora
        // lord below must still be filled in.
        QCOMPARE(f.weekday, 4); // Thursday
        QVERIFY(!f.horaLord.empty());
    }

    void seededFillRepeatsForTheSameInput() {
        SeededFill a("chart|2000-01-01T12:00:00|6.93|79.85"), b("chart|2000-01-01T12:00:00|6.93|79.85");
        // One second apart from the other seed, to show that a small change of input gives another
        // sequence.
        SeededFill other("chart|2000-01-01T12:00:01|6.93|79.85");
        bool differs = false;
        for (int i = 0; i < 50; ++i) {
            const int x = a.integer(0, 56);
            QCOMPARE(x, b.integer(0, 56));
            QVERIFY(x >= 0 && x <= 56);
            // Single draws may agree by chance among 57 values, so one difference in fifty rounds
            // is enough. This generator also draws a real number in each round to stay in step
            // with the other two.
            differs |= x != other.integer(0, 56);
            const double r = a.real(-1, 1);
            QCOMPARE(r, b.real(-1, 1));
            // The real range leaves out its upper end, while the integer range above includes it.
            QVERIFY(r >= -1 && r < 1);
            (void)other.real(-1, 1);
        }
        QVERIFY(differs);
        // Fixed by definition, so answers agree between builds and machines.
        QCOMPARE(SeededFill::hash(""), 14695981039346656037ULL);
        QCOMPARE(SeededFill::hash("a"), 0xaf63dc4c8601ec8cULL);
    }
};

NV_TEST_CLASS(PanchangaTest)
#include "PanchangaTest.moc"
