/*
 * Checks that the database delivered with the program holds the places, countries and zone periods
 * expected of it. The file is read through the places service at a path built from NV_SOURCE_DIR,
 * so the results depend on its real content. Its checksum is taken first and compared again at the
 * end, which shows that the queries left it alone.
 */
#include "NvTest.h"

#include "GeoTestSupport.h"
#include "Services/Geo/GeoNamesService.h"

#include <QTimeZone>

using namespace nv;

// The database the program ships: enough Sri Lankan places and the zone history the dialogs rely on.
class ShippedPlacesDatabaseTest : public QObject {
    Q_OBJECT

    QByteArray m_sum;

private slots:
    // fileSha256 gives an empty array for a file it cannot read, so a wrong source folder fails
    // here, before the tests run.
    void initTestCase() {
        m_sum = test::fileSha256(test::shippedDatabasePath());
        QVERIFY(!m_sum.isEmpty());
    }

    void cleanupTestCase() { QCOMPARE(test::fileSha256(test::shippedDatabasePath()), m_sum); }

    void theBuildTreeCopyIsTheShippedFile() {
        QCOMPARE(test::fileSha256(test::buildTreeDatabasePath()), m_sum);
    }

    void sriLankaHasItsTowns() {
        GeoNamesService service(test::shippedDatabasePath());
        const auto places = service.getPlacesForCountry("LK", 1000);
        QVERIFY2(places.size() >= 80, qPrintable(QString::number(places.size())));
        QStringList names;
        for (const auto& p : places) {
            names << p.name;
            QCOMPARE(p.timeZone, "Asia/Colombo");
        }
        for (const char* town : {"Colombo", "Kandy", "Galle", "Jaffna", "Matara", "Anuradhapura"})
            QVERIFY2(names.contains(QLatin1String(town)), town);
        const auto colombo = service.findPlace(" colombo ", QStringLiteral("LK"));
        QVERIFY(colombo);
        // 0.05 degrees of latitude is about 5.5 km: loose enough for a slightly different centre
        // point, while swapped coordinates would fail.
        QVERIFY(qAbs(colombo->latitude - 6.93) < 0.05 && qAbs(colombo->longitude - 79.85) < 0.05);
    }

    void countriesStartWithTheSix() {
        GeoNamesService service(test::shippedDatabasePath());
        const auto countries = service.getCountries();
        // This also guards the loop below, which reads the first six entries by index.
        QVERIFY(countries.size() > 200);
        QStringList first;
        for (int i = 0; i < 6; ++i)
            first << countries.at(i).iso;
        QCOMPARE(first, QStringList({"LK", "IN", "GB", "US", "AU", "CA"}));
        QCOMPARE(countries.first().name, "Sri Lanka");
    }

    // A moment is a plain clock reading that the service takes as UTC, so the machine's own zone
    // does not matter.
    void zoneHistory_data() {
        QTest::addColumn<QString>("zoneName");
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<double>("standard");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("hasDst");
        QTest::newRow("Colombo wartime 1944")
            << "Asia/Colombo" << QDateTime(QDate(1944, 6, 1), QTime(12, 0)) << 5.5 << 6.5 << true;
        QTest::newRow("Colombo today")
            << "Asia/Colombo" << QDateTime(QDate(2024, 6, 1), QTime(12, 0)) << 5.5 << 5.5 << false;
        QTest::newRow("London summer")
            << "Europe/London" << QDateTime(QDate(2024, 7, 1), QTime(12, 0)) << 0.0 << 1.0 << true;
        QTest::newRow("New York winter")
            << "America/New_York" << QDateTime(QDate(2024, 1, 15), QTime(12, 0)) << -5.0 << -5.0 << false;
        QTest::newRow("Sydney summer")
            << "Australia/Sydney" << QDateTime(QDate(2024, 1, 15), QTime(12, 0)) << 10.0 << 11.0 << true;
        // The tz database can describe Irish winter as negative daylight saving on a standard of
        // one hour. Here winter has to count as standard, with offset 0 and no flag.
        QTest::newRow("Dublin winter is standard time")
            << "Europe/Dublin" << QDateTime(QDate(2024, 1, 15), QTime(12, 0)) << 0.0 << 0.0 << false;
        QTest::newRow("Dublin summer")
            << "Europe/Dublin" << QDateTime(QDate(2024, 7, 1), QTime(12, 0)) << 0.0 << 1.0 << true;
        // The latest period before the moment decides, so the stored periods must run on to 2090
        // for this to come out as summer time.
        QTest::newRow("London summer 2090")
            << "Europe/London" << QDateTime(QDate(2090, 7, 1), QTime(12, 0)) << 0.0 << 1.0 << true;
    }
    void zoneHistory() {
        QFETCH(QString, zoneName);
        QFETCH(QDateTime, moment);
        QFETCH(double, standard);
        QFETCH(double, total);
        QFETCH(bool, hasDst);
        GeoNamesService service(test::shippedDatabasePath());
        const auto r = service.getTimeZoneOffset(zoneName, moment);
        QVERIFY(r);
        QCOMPARE(r->standardOffsetHours, standard);
        QCOMPARE(r->totalOffsetHours, total);
        QCOMPARE(r->hasDst, hasDst);
        // For Colombo in 1944 this is 6.5 - 5.5 = 1.0. QCOMPARE on doubles is relative, so an
        // expected 0 needs an exact 0.
        QCOMPARE(r->daylightSavingHours, total - standard);
    }

    // With a working database an unknown zone gives no result, so a value proves that the zone is
    // in the table. At most 1000 places per country are looked at, and the check for an empty list
    // keeps the inner loop from passing without testing anything.
    void everyPlaceZoneIsKnown() {
        GeoNamesService service(test::shippedDatabasePath());
        for (const char* code : {"IN", "US", "AU", "BR", "RU"}) {
            const auto places = service.getPlacesForCountry(QLatin1String(code), 1000);
            QVERIFY2(!places.isEmpty(), code);
            for (const auto& p : places)
                QVERIFY2(service.getTimeZoneOffset(p.timeZone, QDateTime(QDate(2000, 1, 1), QTime(0, 0))),
                         qPrintable(p.name + " " + p.timeZone));
        }
    }
};

NV_TEST_CLASS(ShippedPlacesDatabaseTest)
#include "ShippedPlacesDatabaseTest.moc"
