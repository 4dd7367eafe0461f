/*
 * Checks the conversion between calendar dates and Julian day numbers in both directions. Known
 * dates fix the results in the Gregorian and Julian calendars, and a walk over the years 1 to 9999
 * compares each day with QDate. Julian days begin at noon, so midnight falls on a value ending in
 * .5. Years are counted with a year zero, so they can be negative.
 */
#include "NvTest.h"

#include "Core/Calendar/Calendar.h"
#include "Core/Time/DateTime.h"

#include <QDate>

using nv::Calendar;
using nv::DateTime;

// Lets a Date be a column of the test data and be read with QFETCH.
Q_DECLARE_METATYPE(nv::Calendar::Date)

class CalendarTest : public QObject {
    Q_OBJECT
private slots:
    void j2000FromEveryEntryPoint() {
        QCOMPARE(Calendar::julianDate(2000, 1, 1, 12.0), 2451545.0);
        QCOMPARE(Calendar::julDay(2000, 1, 1, 12.0), 2451545.0);
        // The clock fields are used as they stand: a local noon gives the same number as the plain
        // parts, whatever the time zone of the machine.
        const auto local = DateTime::fromParts(2000, 1, 1, 12, 0, 0, 0, DateTime::Kind::Local);
        QCOMPARE(Calendar::julianDate(*local), 2451545.0);
        QCOMPARE(Calendar::revJul(2451545.0), (Calendar::Date{2000, 1, 1, 12.0}));
    }

    void momentDropsFractionsOfASecond() {
        const auto moment = DateTime::fromParts(1996, 10, 26, 23, 59, 59, 9'999'999);
        // QCOMPARE on doubles allows a relative error of about 1e-12, which is some 0.2 seconds at
        // this size. A fraction of nearly a whole second would still be noticed.
        QCOMPARE(Calendar::julianDate(*moment),
                 Calendar::julianDate(1996, 10, 26, 23 + 59 / 60.0 + 59 / 3600.0));
    }

    void fixedPoints_data() {
        QTest::addColumn<Calendar::Date>("date");
        QTest::addColumn<bool>("gregorian");
        QTest::addColumn<double>("jd");
        QTest::newRow("first gregorian day") << Calendar::Date{1582, 10, 15, 0} << true << 2299160.5;
        // This day and the first Gregorian one are neighbours, 2299159.5 and 2299160.5, though
        // their dates are eleven apart.
        QTest::newRow("last julian day") << Calendar::Date{1582, 10, 4, 0} << false << 2299159.5;
        QTest::newRow("julian day zero") << Calendar::Date{-4712, 1, 1, 12} << false << 0.0;
        // The same instant as the row above, 38 days earlier by date. An expected 0.0 leaves no
        // room for a relative error, so the result must be exactly zero.
        QTest::newRow("julian day zero, proleptic gregorian")
            << Calendar::Date{-4713, 11, 24, 12} << true << 0.0;
        // The century is -1, and a quarter of it has to be rounded down to -1. C++ integer
        // division would give 0 and move the day by one.
        QTest::newRow("century of a negative year") << Calendar::Date{-100, 3, 1, 0} << true << 1684594.5;
        QTest::newRow("midnight") << Calendar::Date{2000, 1, 1, 0} << true << 2451544.5;
        QTest::newRow("quarter hours") << Calendar::Date{1942, 1, 5, 6.25} << true << 2430364.5 + 6.25 / 24;
    }
    void fixedPoints() {
        QFETCH(Calendar::Date, date);
        QFETCH(bool, gregorian);
        QFETCH(double, jd);
        QCOMPARE(Calendar::julDay(date.year, date.month, date.day, date.hour, gregorian), jd);
        const Calendar::Date back = Calendar::revJul(jd, gregorian);
        QCOMPARE(back.year, date.year);
        QCOMPARE(back.month, date.month);
        QCOMPARE(back.day, date.day);
        // A double near 2.4 million resolves about 1e-8 hours, so the hour cannot come back
        // exactly. The limit of 1e-6 hours is 3.6 milliseconds.
        QVERIFY(qAbs(back.hour - date.hour) < 1e-6);
    }

    // QDate counts the proleptic Gregorian calendar on its own, so it is an independent check of every
    // day a DateTime can hold: both Julian-day functions agree with it and julDay reads back the date.
    void everyGregorianDayRoundTrips() {
        for (QDate d(1, 1, 1); d <= QDate(9999, 12, 31); d = d.addDays(1)) {
            // toJulianDay gives the whole number reached at noon, and midnight is half a day
            // earlier: 2000-01-01 has 2451545 and begins at 2451544.5. Halves are exact in a
            // double, so the plain != below is enough.
            const double expected = static_cast<double>(d.toJulianDay()) - 0.5;
            const double jd = Calendar::julDay(d.year(), d.month(), d.day(), 0);
            if (jd != expected || Calendar::julianDate(d.year(), d.month(), d.day(), 0) != expected)
                QFAIL(qPrintable(d.toString(Qt::ISODate) + QStringLiteral(" gives ") +
                                 QString::number(jd, 'f', 1)));
            // Three quarters of a day after midnight is 18:00, past the noon where the whole
            // Julian day number changes; the date must stay the same.
            const Calendar::Date back = Calendar::revJul(jd + 0.75);
            if (back.year != d.year() || back.month != d.month() || back.day != d.day() ||
                qAbs(back.hour - 18.0) > 1e-6)
                QFAIL(qPrintable(d.toString(Qt::ISODate) + QStringLiteral(" reads back wrongly")));
        }
    }

    void leapDays() {
        // 1900 has no 29 February in the Gregorian calendar but has one in the Julian calendar,
        // and 2000 has one in the Gregorian because it is divisible by 400.
        QCOMPARE(Calendar::julDay(1900, 3, 1, 0) - Calendar::julDay(1900, 2, 28, 0), 1.0);
        QCOMPARE(Calendar::julDay(2000, 3, 1, 0) - Calendar::julDay(2000, 2, 28, 0), 2.0);
        QCOMPARE(Calendar::julDay(1900, 3, 1, 0, false) - Calendar::julDay(1900, 2, 28, 0, false), 2.0);
    }
};

NV_TEST_CLASS(CalendarTest)
#include "CalendarTest.moc"
