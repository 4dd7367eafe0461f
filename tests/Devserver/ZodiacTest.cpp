/*
 * Checks how a longitude is split into sign, star, pada and sub lords, and how it maps into the
 * divisional charts. The tables favour values at or just beside a boundary, where a rounding slip
 * would pick the wrong neighbour. Divisions offers both a sign and a stretched longitude for the
 * same part, and the table case holds the two against each other through Zodiac.
 */
#include "NvTest.h"

#include "Divisions.h"
#include "Zodiac.h"

#include <stdexcept>

using namespace nv::devserver;

class ZodiacTest : public QObject {
    Q_OBJECT
private slots:
    void placeOfALongitude_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("sign");
        QTest::addColumn<int>("nakshatra");
        QTest::addColumn<int>("pada");
        QTest::addColumn<QString>("star");
        QTest::addColumn<QString>("sub");
        QTest::newRow("0° begins Ashwini, Ketu's own sub") << 0.0 << 1 << 1 << 1 << "Ke"
                                                           << "Ke";
        // A star spans 13°20', so 7/120 of it is 0.7778°; 0.78 is just past that and falls to the
        // next lord, Venus.
        QTest::newRow("Ketu's sub ends after 7/120 of the star") << 0.78 << 1 << 1 << 1 << "Ke"
                                                                 << "Ve";
        QTest::newRow("last pada of Ashwini") << 13.3 << 1 << 1 << 4 << "Ke"
                                              << "Me";
        QTest::newRow("Bharani is Venus's") << 13.34 << 1 << 2 << 1 << "Ve"
                                            << "Ve";
        // Krittika begins at 26.6667, so this is 3.333332° into it, a hair short of the second
        // pada. Rounding up would change both sign and pada.
        QTest::newRow("29.999999 stays in its sign") << 29.999999 << 1 << 3 << 1 << "Su"
                                                     << "Ra";
        // Rohini begins at 40. Five degrees in, the subs of Moon, Mars and Rahu have ended at 3.89
        // and Jupiter's lasts to 5.67.
        QTest::newRow("Rohini, Moon's star") << 45.0 << 2 << 4 << 2 << "Mo"
                                             << "Ju";
        QTest::newRow("end of the zodiac is Revati's last sub") << 359.9999 << 12 << 27 << 4 << "Me"
                                                                << "Sa";
        // Wraps to 359.9999, so the expected values equal those of the row above.
        QTest::newRow("negative longitudes wrap") << -0.0001 << 12 << 27 << 4 << "Me"
                                                  << "Sa";
        QTest::newRow("360 is 0") << 360.0 << 1 << 1 << 1 << "Ke"
                                  << "Ke";
    }

    void placeOfALongitude() {
        QFETCH(double, longitude);
        const auto p = Zodiac::place(longitude);
        QTEST(p.sign, "sign");
        QTEST(p.nakshatra, "nakshatra");
        QTEST(p.pada, "pada");
        QTEST(QString::fromStdString(p.starLord), "star");
        QTEST(QString::fromStdString(p.subLord), "sub");
        // The upper end is excluded: at 360 and just below 0 the degree must still belong to the
        // sign reported.
        QVERIFY(p.degreeInSign >= 0 && p.degreeInSign < 30);
    }

    void subSubLordStartsWithTheSub() {
        // The sub of Venus runs from 0.7778 to 3.0, and its first 20/120, up to about 1.148, is
        // again her own.
        const auto p = Zodiac::place(0.78 + 1e-9);
        QCOMPARE(p.subLord, std::string("Ve"));
        QCOMPARE(p.subSubLord, std::string("Ve"));
    }

    void divisionalSigns_data() {
        QTest::addColumn<double>("longitude");
        QTest::addColumn<int>("division");
        QTest::addColumn<int>("sign");
        QTest::newRow("D1") << 95.0 << 1 << 4;
        QTest::newRow("D2 odd sign, first half is the Sun's Leo") << 10.0 << 2 << 5;
        QTest::newRow("D2 odd sign, second half is the Moon's Cancer") << 20.0 << 2 << 4;
        QTest::newRow("D2 even sign, first half is Cancer") << 40.0 << 2 << 4;
        // Each part is 10° wide, so 15° is the second, and that one takes the fifth sign counted
        // from Aries.
        QTest::newRow("D3 second drekkana is the fifth sign") << 15.0 << 3 << 5;
        // 52 is 22° into Taurus, in the third part of 7.5°. Parts step by three signs: 2 + 2 × 3 =
        // 8.
        QTest::newRow("D4 third part of Taurus") << 52.0 << 4 << 8;
        QTest::newRow("D7 even sign starts from the seventh") << 30.0 << 7 << 8;
        QTest::newRow("D9 Aries starts in Aries") << 0.0 << 9 << 1;
        QTest::newRow("D9 Taurus starts in Capricorn") << 30.0 << 9 << 10;
        // The last of 108 navamsas: index 107 leaves 11 when divided by 12, which is the twelfth
        // sign.
        QTest::newRow("D9 last navamsa of Pisces") << 359.9 << 9 << 12;
        QTest::newRow("D10 even sign starts from the ninth") << 30.0 << 10 << 10;
        // 29.9° into Leo is the twelfth part, and 5 + 11 = 16 wraps round to 4.
        QTest::newRow("D12 last part of Leo") << 149.9 << 12 << 4;
        QTest::newRow("D16 fixed sign starts in Leo") << 30.0 << 16 << 5;
        QTest::newRow("D20 dual sign starts in Leo") << 60.0 << 20 << 5;
        QTest::newRow("D24 even sign starts in Cancer") << 30.0 << 24 << 4;
        QTest::newRow("D27 water sign starts in Capricorn") << 90.0 << 27 << 10;
        // Here the parts are unequal, and even signs run through the lords in reverse order, so
        // both ends are tested for the even sign.
        QTest::newRow("D30 odd sign 0-5 is Mars's Aries") << 3.0 << 30 << 1;
        QTest::newRow("D30 odd sign 5-10 is Saturn's Aquarius") << 7.0 << 30 << 11;
        QTest::newRow("D30 even sign 0-5 is Venus's Taurus") << 33.0 << 30 << 2;
        QTest::newRow("D30 even sign 25-30 is Mars's Scorpio") << 59.0 << 30 << 8;
        QTest::newRow("D40 even sign starts in Libra") << 30.0 << 40 << 7;
        QTest::newRow("D45 dual sign starts in Sagittarius") << 60.0 << 45 << 9;
        // Parts are half a degree, so 0.6° into Taurus is the second part: 2 + 1 = 3.
        QTest::newRow("D60 counts on from the sign") << 30.6 << 60 << 3;
    }

    void divisionalSigns() {
        QFETCH(double, longitude);
        QFETCH(int, division);
        QTEST(Divisions::sign(longitude, division), "sign");
        const double lon = Divisions::longitude(longitude, division);
        QVERIFY(lon >= 0 && lon < 360);
        // Sign and longitude come from separate calls; this keeps them in agreement for every row
        // of the table.
        QCOMPARE(Zodiac::sign(lon), Divisions::sign(longitude, division));
    }

    void parivrittiCountsOnRoundTheZodiac() {
        // The second third of Taurus is the fifth part counted from Aries (Leo); its drekkana is Virgo.
        QCOMPARE(Divisions::sign(45.0, 3, true), 5);
        // Without the flag the count starts from the sign itself: the second part of Taurus is the
        // fifth sign from it, 2 + 4 = 6.
        QCOMPARE(Divisions::sign(45.0, 3, false), 6);
        // With 108 parts each is 0.2778° wide, so 1° lies in the fourth, Cancer.
        QCOMPARE(Divisions::sign(1.0, 108, true), 4);
    }

    void divisionalLongitudeStretchesThePart() {
        // 1°40' into Aries is the middle of its first navamsa: 15° of Aries.
        QVERIFY(std::abs(Divisions::longitude(10.0 / 6.0, 9) - 15.0) < 1e-9);
    }

    void divisionOutOfRangeIsRefused() {
        // Zero parts would leave no width to divide by, so it must be refused before any
        // arithmetic. The two calls each test one end of the range, and between them both
        // functions.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)Divisions::longitude(10, 0));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)Divisions::sign(10, 301));
    }
};

NV_TEST_CLASS(ZodiacTest)
#include "ZodiacTest.moc"
