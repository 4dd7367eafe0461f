/*
 * Checks how a date-time travels through the wire codec as JSON text, how two values compare, and
 * how they convert to and from QDateTime. The data tables feed their rows to write and read, which
 * compare the text, the wall clock, the kind and a fraction counted in ten-millionths of a second.
 * Local values depend on the time zone of the process, so the class pins it to Colombo before the
 * first test, and the test that moves it puts it back at its end.
 */
#include "NvTest.h"

#include "TestRecords.h"

#include <QTimeZone>

#include <ctime>

using nv::CalcWire;
using nv::DateTime;

namespace {

// Changes the zone for the whole process. tzset() makes the C library take up the new TZ variable;
// without it a zone cached earlier could still decide the offsets.
void pinZone(const char* zone) {
    qputenv("TZ", zone);
    tzset();
}

// The result of fromParts is dereferenced without a check, so the parts must make up a real date
// and time.
DateTime at(int y, int mo, int d, int h, int mi, int s, std::int64_t fraction, DateTime::Kind kind) {
    return *DateTime::fromParts(y, mo, d, h, mi, s, fraction, kind);
}

} // namespace

// QTest::addColumn and QFETCH need the type known to Qt's meta-type system. The macro has to stand
// at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(DateTime::Kind)

class DateTimeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { pinZone("Asia/Colombo"); }
    // Leaves UTC behind, not the zone that was set before the class ran.
    void cleanupTestCase() { pinZone("UTC"); }

    void write_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("month");
        // Counted in units of 100 ns, so 10'000'000 make a second. Qt Test checks a cell against
        // the type of its column, hence the LL even on plain zeros.
        QTest::addColumn<qint64>("fraction");
        QTest::addColumn<DateTime::Kind>("kind");
        QTest::addColumn<QString>("expected");
        const auto U = DateTime::Kind::Unspecified;
        QTest::newRow("unspecified") << "Asia/Colombo" << 3 << 0LL << U << "2024-03-05T06:30:00";
        // Trailing zeros are dropped: 2'500'000 is .2500000 in full and comes out as .25. A zero
        // fraction loses its point as well, as in the row above.
        QTest::newRow("quarter second")
            << "Asia/Colombo" << 3 << 2'500'000LL << U << "2024-03-05T06:30:00.25";
        QTest::newRow("one tick") << "Asia/Colombo" << 3 << 1LL << U << "2024-03-05T06:30:00.0000001";
        QTest::newRow("utc") << "Asia/Colombo" << 3 << 0LL << DateTime::Kind::Utc << "2024-03-05T06:30:00Z";
        QTest::newRow("local at +05:30")
            << "Asia/Colombo" << 3 << 0LL << DateTime::Kind::Local << "2024-03-05T06:30:00+05:30";
        // London keeps UTC in winter, yet a local value is written with +00:00; Z marks the Utc
        // kind.
        QTest::newRow("local in winter London")
            << "Europe/London" << 3 << 0LL << DateTime::Kind::Local << "2024-03-05T06:30:00+00:00";
        // The offset is the one in force on the value's own date: on 5 July London is an hour
        // ahead of UTC.
        QTest::newRow("local in summer London")
            << "Europe/London" << 7 << 0LL << DateTime::Kind::Local << "2024-07-05T06:30:00+01:00";
        QTest::newRow("local west of UTC")
            << "America/New_York" << 3 << 0LL << DateTime::Kind::Local << "2024-03-05T06:30:00-05:00";
    }
    void write() {
        QFETCH(QString, zone);
        QFETCH(int, month);
        QFETCH(qint64, fraction);
        QFETCH(DateTime::Kind, kind);
        QFETCH(QString, expected);
        pinZone(zone.toLatin1().constData());
        const DateTime value = at(2024, month, 5, 6, 30, 0, fraction, kind);
        QCOMPARE(nvtest::wire(value), QLatin1Char('"') + expected + QLatin1Char('"'));
        // The read and QDateTime tests expect +05:30, so the zone of a row must not outlast it.
        pinZone("Asia/Colombo");
    }

    void read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("wall"); // the value's own wall clock, yyyy-MM-ddTHH:mm:ss.zzz
        QTest::addColumn<qint64>("fraction");
        QTest::addColumn<DateTime::Kind>("kind");
        const auto U = DateTime::Kind::Unspecified;
        const auto L = DateTime::Kind::Local;
        QTest::newRow("date alone is midnight") << "2024-03-05" << true << "2024-03-05T00:00:00" << 0LL << U;
        QTest::newRow("hours and minutes") << "2024-03-05T06:30" << true << "2024-03-05T06:30:00" << 0LL << U;
        QTest::newRow("seconds") << "2024-03-05T06:30:00" << true << "2024-03-05T06:30:00" << 0LL << U;
        QTest::newRow("quarter second")
            << "2024-03-05T06:30:00.25" << true << "2024-03-05T06:30:00" << 2'500'000LL << U;
        // Digits past the seventh are cut, not rounded: the eighth is 8, and rounding would give
        // 1'234'568.
        QTest::newRow("16 fraction digits, 7 kept")
            << "2024-03-05T06:30:00.1234567891234567" << true << "2024-03-05T06:30:00" << 1'234'567LL << U;
        QTest::newRow("Z is UTC") << "2024-03-05T06:30:00Z" << true << "2024-03-05T06:30:00" << 0LL
                                  << DateTime::Kind::Utc;
        // 01:00 UTC plus 05:30 is 06:30 in Colombo. A numeric offset gives the Local kind, even
        // when it is +00:00, whereas Z gives Utc.
        QTest::newRow("offset converted to local")
            << "2024-03-05T01:00:00.5+00:00" << true << "2024-03-05T06:30:00" << 5'000'000LL << L;
        QTest::newRow("same offset as here")
            << "2024-03-05T06:30:00+05:30" << true << "2024-03-05T06:30:00" << 0LL << L;
        // 20:00 at -05:00 is 01:00 UTC on the next day, hence 06:30 on 5 March here. Seconds may
        // be missing before an offset.
        QTest::newRow("negative offset")
            << "2024-03-04T20:00-05:00" << true << "2024-03-05T06:30:00" << 0LL << L;
        QTest::newRow("leap day") << "2024-02-29T23:59:59.9999999" << true << "2024-02-29T23:59:59"
                                  << 9'999'999LL << U;
        QTest::newRow("earliest") << "0001-01-01T00:00:00" << true << "0001-01-01T00:00:00" << 0LL << U;
        // Sixteen fraction digits are the limit; one more fails the read instead of being cut.
        // Failing rows fill the last three columns with values that read() does not fetch.
        QTest::newRow("17 fraction digits")
            << "2024-03-05T06:30:00.12345678912345678" << false << "" << 0LL << U;
        QTest::newRow("empty fraction") << "2024-03-05T06:30:00." << false << "" << 0LL << U;
        QTest::newRow("short month") << "2024-3-05" << false << "" << 0LL << U;
        QTest::newRow("hour 25") << "2024-03-05T25:00" << false << "" << 0LL << U;
        QTest::newRow("30 February") << "2024-02-30" << false << "" << 0LL << U;
        QTest::newRow("blank for T") << "2024-03-05 06:30" << false << "" << 0LL << U;
        QTest::newRow("zone after a date alone") << "2024-03-05Z" << false << "" << 0LL << U;
        QTest::newRow("lower-case z") << "2024-03-05T06:30:00z" << false << "" << 0LL << U;
        QTest::newRow("empty") << "" << false << "" << 0LL << U;
    }
    void read() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        // The text goes between the quotes as it is, so a row must not hold a quote or a
        // backslash.
        const QByteArray json = "\"" + text.toUtf8() + "\"";
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(nv::JsonError, CalcWire::decode<DateTime>(json));
            return;
        }
        QFETCH(QString, wall);
        QFETCH(qint64, fraction);
        QFETCH(DateTime::Kind, kind);
        const DateTime value = CalcWire::decode<DateTime>(json);
        QCOMPARE(value.kind(), kind);
        QCOMPARE(QDateTime(value.date(), value.time()).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), wall);
        QCOMPARE(value.fractionTicks(), fraction);
    }

    void equalityComparesTicksOnly() {
        const DateTime utc = at(2024, 3, 5, 6, 30, 0, 0, DateTime::Kind::Utc);
        // The two kinds name different instants in Colombo and still compare equal. Code that
        // cares about the kind has to compare kind() as well, as read() does.
        QCOMPARE(utc, at(2024, 3, 5, 6, 30, 0, 0, DateTime::Kind::Local));
        QVERIFY(utc != at(2024, 3, 5, 6, 30, 0, 1, DateTime::Kind::Utc));
        // A default value stands at midnight on 1 January of year 1, the earliest date in the read
        // table.
        QCOMPARE(DateTime(), at(1, 1, 1, 0, 0, 0, 0, DateTime::Kind::Unspecified));
    }

    void qDateTimeEdges() {
        const DateTime typed = at(2024, 3, 5, 6, 30, 15, 0, DateTime::Kind::Unspecified);
        QCOMPARE(typed.toQDateTime().time(), QTime(6, 30, 15));
        const QDateTime utc(QDate(2024, 3, 5), QTime(1, 0), QTimeZone::utc());
        const DateTime fromUtc = DateTime::fromQDateTime(utc);
        QCOMPARE(fromUtc.kind(), DateTime::Kind::Utc);
        QCOMPARE(fromUtc.toIsoString(), QStringLiteral("2024-03-05T01:00:00Z"));
        // The same instant by the Colombo clock: 01:00 UTC becomes 06:30+05:30, and toUTC() below
        // leads back to the start.
        const DateTime local = DateTime::fromQDateTime(utc.toLocalTime());
        QCOMPARE(local.toIsoString(), QStringLiteral("2024-03-05T06:30:00+05:30"));
        QCOMPARE(local.toQDateTime().toUTC(), utc);
        QCOMPARE(DateTime::now().kind(), DateTime::Kind::Local);
    }
};

// The Q_OBJECT class sits in a .cpp file, so the moc output is included here, after the class it
// describes.
NV_TEST_CLASS(DateTimeTest)
#include "DateTimeTest.moc"
