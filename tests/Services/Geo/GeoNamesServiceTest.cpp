/*
 * Checks how a places service answers from a small SQLite file, and from its built-in lists when
 * that file is missing, broken or no database. initTestCase builds the fixture once, and the tests
 * then query it through services of their own, because a service caches loaded lists and a shared
 * one would carry answers from test to test. Table-driven tests pair a _data slot, which fills the
 * rows, with a slot that fetches one row and compares. cleanupTestCase compares the fixture's
 * checksum with the one taken at the start, so querying must leave the file unchanged.
 */
#include "NvTest.h"

#include "GeoTestSupport.h"
#include "Services/Geo/GeoNamesService.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

using namespace nv;

// addColumn and QFETCH pass values through Qt's meta-type system, so the optional column types are
// declared here, at global scope and before the tables that use them.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<nv::TimeZoneLookupResult>)

namespace {

// A small database in the shape the service reads: countries out of order, places with a NULL
// country and a NULL zone, and zones whose periods test each rule of the offset query.
const QStringList fixtureSql = {
    QStringLiteral("CREATE TABLE countries (iso TEXT, name TEXT)"),
    QStringLiteral(
        "INSERT INTO countries VALUES ('ZZ','zeta'),('CA','Canada'),('AA','alpha'),('AU','Australia'),"
        "('US','United States'),('BB','Beta'),('GB','United Kingdom'),('IN','India'),('LK','Sri Lanka')"),
    QStringLiteral("CREATE TABLE geonames (featureid INTEGER, name TEXT, latitude REAL, longitude REAL, "
                   "country_code TEXT, timezone TEXT)"),
    QStringLiteral(
        "INSERT INTO geonames VALUES (10,'Kandy',7.29,80.63,'LK','Asia/Colombo'),"
        "(11,'colombo',6.93,79.85,'LK',NULL),(12,'Galle',6.04,80.22,'LK','Asia/Colombo'),"
        "(13,'Matara',5.95,80.54,'LK','Asia/Colombo'),(20,'Nowhere',0.5,-0.5,NULL,NULL),"
        "(30,'London',51.51,-0.13,'GB','Europe/London'),(31,'bath',51.38,-2.36,'GB','Europe/London')"),
    QStringLiteral("CREATE TABLE zone (zone_id INTEGER, zone_name TEXT, offset REAL)"),
    QStringLiteral(
        "INSERT INTO zone VALUES (1,'Zone/Test',1.0),(2,'Zone/FlagOnly',2.0),(3,'Zone/NullOffset',NULL),"
        "(4,'Zone/NoPeriods',3.0)"),
    QStringLiteral(
        "CREATE TABLE timezone (zone_id INTEGER, time_start INTEGER, gmt_offset INTEGER, dst INTEGER)"),
    QStringLiteral("INSERT INTO timezone VALUES (1,1000,3600,0),(1,2000,7200,1),(1,3000,3600,0),"
                   "(2,1000,7200,1),(3,1000,1800,NULL)"),
};

QStringList names(const QList<PlaceItem>& places) {
    QStringList out;
    for (const auto& p : places)
        out << p.name;
    return out;
}

QDateTime utc(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

// Arguments follow the struct's field order: standard, daylight saving and total hours, then the
// id and the flag. zone(1, 1, 2, t, true) is one standard hour plus one of daylight saving.
TimeZoneLookupResult zone(double standard, double dst, double total, const QString& id, bool hasDst) {
    return TimeZoneLookupResult{standard, dst, total, id, hasDst};
}

} // namespace

class GeoNamesServiceTest : public QObject {
    Q_OBJECT

    QString m_fixture;
    QByteArray m_fixtureSum;
    QString m_missing;

private slots:
    // If a check in this slot fails, Qt Test runs none of the tests, so none works on a half-built
    // fixture. The checksum is taken after runSql has closed its connection.
    void initTestCase() {
        m_fixture = QDir(test::scratchFolder()).filePath(QStringLiteral("fixture.db"));
        QVERIFY(test::runSql(m_fixture, fixtureSql));
        m_fixtureSum = test::fileSha256(m_fixture);
        m_missing = QDir(test::scratchFolder()).filePath(QStringLiteral("absent/geonames.db"));
    }

    void cleanupTestCase() { QCOMPARE(test::fileSha256(m_fixture), m_fixtureSum); }

    // The fixture stores the rows out of order, so the sequence has to come from the service.
    // After the six pinned codes the rest go by name: alpha, Beta, zeta. A byte-wise sort would
    // put Beta before alpha.
    void countriesPutSixFirstThenByNameIgnoringCase() {
        GeoNamesService service(m_fixture);
        QStringList isos;
        for (const auto& c : service.getCountries())
            isos << c.iso;
        QCOMPARE(isos, QStringList({"LK", "IN", "GB", "US", "AU", "CA", "AA", "BB", "ZZ"}));
        QCOMPARE(service.getCountries().first(), (CountryItem{"LK", "Sri Lanka"}));
    }

    void placesForCountry_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        // colombo is stored in lower case: a byte-wise sort would put it after Matara, while
        // ignoring case puts it first.
        const QStringList lk{"colombo", "Galle", "Kandy", "Matara"};
        QTest::newRow("LK sorted ignoring case") << "LK" << 1000 << lk;
        QTest::newRow("empty code means LK") << "" << 1000 << lk;
        QTest::newRow("blank code means LK") << "  " << 1000 << lk;
        // The cut follows the sort: the two kept are the first by name, not the first stored,
        // which would be Kandy and colombo.
        QTest::newRow("limit cuts the list") << "LK" << 2 << QStringList{"colombo", "Galle"};
        QTest::newRow("lower-case code finds upper-case rows")
            << "gb" << 1000 << QStringList{"bath", "London"};
        QTest::newRow("any, lower case, limited") << "any" << 3 << QStringList{"bath", "colombo", "Galle"};
        // ANY applies no country filter, so Nowhere, whose country is NULL, is listed too; a
        // comparison with a code would miss it.
        QTest::newRow("ANY takes every country")
            << "ANY" << 100
            << QStringList{"bath", "colombo", "Galle", "Kandy", "London", "Matara", "Nowhere"};
        QTest::newRow("unknown code gives nothing") << "FR" << 1000 << QStringList{};
    }
    void placesForCountry() {
        QFETCH(QString, code);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        GeoNamesService service(m_fixture);
        QCOMPARE(names(service.getPlacesForCountry(code, limit)), expected);
    }

    // A NULL zone comes back as an empty string, and a NULL country as the code that was asked
    // for. colombo shows the first and Nowhere shows both.
    void placeRowsFillNullColumns() {
        GeoNamesService service(m_fixture);
        const auto lk = service.getPlacesForCountry("LK", 1000);
        QCOMPARE(lk.first(), (PlaceItem{11, "colombo", 6.93, 79.85, "LK", ""}));
        const auto any = service.getPlacesForCountry("ANY", 1000);
        QCOMPARE(any.last(), (PlaceItem{20, "Nowhere", 0.5, -0.5, "ANY", ""}));
    }

    // The cache goes by the code with its case ignored and leaves the limit out, so the call that
    // loads a country first fixes its list for that service. Loading LK with 1000 keeps four
    // places, and a later call for lk with limit 1 still returns four.
    void placesCacheIgnoresLimitAndCase() {
        GeoNamesService service(m_fixture);
        QCOMPARE(service.getPlacesForCountry("LK", 1000).size(), 4);
        QCOMPARE(service.getPlacesForCountry("lk", 1).size(), 4);
        // The first load decides: a small first limit stays small.
        GeoNamesService other(m_fixture);
        QCOMPARE(other.getPlacesForCountry("GB", 1).size(), 1);
        QCOMPARE(other.getPlacesForCountry("GB", 1000).size(), 1);
    }

    void findPlace_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<qint64>("expectedId"); // 0: none
        QTest::addColumn<QString>("expectedCountry");
        using Code = std::optional<QString>;
        QTest::newRow("padded lower case") << "  COLOMBO " << Code("LK") << qint64(11) << "LK";
        QTest::newRow("empty name") << "" << Code("LK") << qint64(0) << "";
        QTest::newRow("blank name") << "   " << Code("LK") << qint64(0) << "";
        QTest::newRow("other country's place") << "London" << Code("LK") << qint64(0) << "";
        QTest::newRow("lower-case code") << "london" << Code("gb") << qint64(30) << "GB";
        QTest::newRow("no code searches all") << "London" << Code() << qint64(30) << "GB";
        QTest::newRow("empty code searches all") << "kandy" << Code("") << qint64(10) << "LK";
        QTest::newRow("no code, NULL country stays empty") << "nowhere" << Code() << qint64(20) << "";
        // With ANY, a NULL country takes the code exactly as typed, here in lower case. Without a
        // code there is nothing to fill in and it stays empty, as in the row before.
        QTest::newRow("ANY, NULL country becomes ANY") << "Nowhere" << Code("any") << qint64(20) << "any";
    }
    void findPlace() {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, code);
        QFETCH(qint64, expectedId);
        QFETCH(QString, expectedCountry);
        GeoNamesService service(m_fixture);
        const auto place = service.findPlace(name, code);
        // An expected id of 0 stands for no match, which works because no fixture place has that
        // id. Once this passes, the condition below skips just the rows that expect nothing.
        QCOMPARE(place.has_value(), expectedId != 0);
        if (place) {
            QCOMPARE(place->featureId, expectedId);
            QCOMPARE(place->countryCode, expectedCountry);
        }
    }

    // The cached LK list holds only colombo, because the first load had a limit of 1. A miss there
    // must not count as no such place: the lookup goes on to the table and finds Matara.
    void findPlaceFallsThroughCacheToDatabase() {
        GeoNamesService service(m_fixture);
        QCOMPARE(names(service.getPlacesForCountry("LK", 1)), QStringList{"colombo"});
        const auto matara = service.findPlace("Matara", QStringLiteral("LK"));
        QVERIFY(matara);
        QCOMPARE(matara->featureId, 13);
    }

    // The period used is the latest one that starts strictly before the stamp. Total hours are its
    // gmt_offset divided by 3600, the standard part is the zone's own offset, and daylight saving
    // is the difference: at 2001 that is 7200 / 3600 = 2, then 1, and 2 - 1 = 1. hasDst is set by
    // the period's flag or by a difference other than zero. With no earlier period the zone's own
    // offset is the total.
    void timeZoneOffset_data() {
        QTest::addColumn<QString>("zoneName");
        QTest::addColumn<qint64>("stamp");
        QTest::addColumn<std::optional<TimeZoneLookupResult>>("expected");
        using R = std::optional<TimeZoneLookupResult>;
        const QString t = "Zone/Test";
        QTest::newRow("before the first period: standard") << t << qint64(500) << R(zone(1, 0, 1, t, false));
        QTest::newRow("first period") << t << qint64(1500) << R(zone(1, 0, 1, t, false));
        QTest::newRow("equal to a start belongs to the previous period")
            << t << qint64(2000) << R(zone(1, 0, 1, t, false));
        QTest::newRow("daylight saving") << t << qint64(2001) << R(zone(1, 1, 2, t, true));
        QTest::newRow("back to standard") << t << qint64(5000) << R(zone(1, 0, 1, t, false));
        QTest::newRow("flag with the standard offset")
            << "Zone/FlagOnly" << qint64(1500) << R(zone(2, 0, 2, "Zone/FlagOnly", true));
        // Standard becomes 0 and 1800 seconds give 0.5 hours, so the difference of 0.5 counts as
        // daylight saving and sets the flag, though dst itself reads as 0.
        QTest::newRow("NULL offset and dst count as 0")
            << "Zone/NullOffset" << qint64(1500) << R(zone(0, 0.5, 0.5, "Zone/NullOffset", true));
        QTest::newRow("zone without periods")
            << "Zone/NoPeriods" << qint64(1500) << R(zone(3, 0, 3, "Zone/NoPeriods", false));
        QTest::newRow("padded name is trimmed, id kept")
            << " Zone/Test " << qint64(2500) << R(zone(1, 1, 2, " Zone/Test ", true));
        QTest::newRow("unknown zone") << "Asia/Colombo" << qint64(1500) << R();
        QTest::newRow("blank zone") << "  " << qint64(1500) << R();
    }
    void timeZoneOffset() {
        QFETCH(QString, zoneName);
        QFETCH(qint64, stamp);
        QFETCH(std::optional<TimeZoneLookupResult>, expected);
        GeoNamesService service(m_fixture);
        QCOMPARE(service.getTimeZoneOffset(zoneName, utc(stamp)), expected);
    }

    // Tokyo is nine hours ahead of UTC, so this clock reading is really the instant 2001 - 32400 =
    // -30399, before the first period, which would give 1.0. The answer of 2.0 shows that the
    // service takes the date and time as read and ignores the attached zone.
    void timeZoneOffsetReadsTheClockAsUtc() {
        GeoNamesService service(m_fixture);
        // 2001 s after the epoch read on a Tokyo clock is still stamp 2001.
        const QDateTime tokyo(utc(2001).date(), utc(2001).time(), QTimeZone("Asia/Tokyo"));
        QCOMPARE(service.getTimeZoneOffset("Zone/Test", tokyo)->totalOffsetHours, 2.0);
    }

    // The built-in lists match the country code with its case: LK gives the seven Sri Lankan
    // places, but lk gives the list for other codes, London and New York. An empty code still
    // means LK when listing places.
    void withoutDatabaseAnswersBuiltIn() {
        GeoNamesService service(m_missing);
        QVERIFY(!service.databaseExists());
        QCOMPARE(service.getCountries(), GeoNamesService::fallbackCountries());
        QCOMPARE(service.getCountries().size(), 5);

        const auto lk = service.getPlacesForCountry("LK", 2);
        QCOMPARE(lk.size(), 7); // neither cut to the limit
        QCOMPARE(lk.first(), (PlaceItem{1, "Colombo", 6.93194, 79.84778, "LK", "Asia/Colombo"}));
        QCOMPARE(names(service.getPlacesForCountry("", 1000)).first(), "Colombo");
        QCOMPARE(names(service.getPlacesForCountry("IN", 1000)),
                 QStringList({"New Delhi", "Chennai", "Mumbai", "Bengaluru"}));
        QCOMPARE(names(service.getPlacesForCountry("GB", 1000)), QStringList({"London", "New York"}));
        QCOMPARE(names(service.getPlacesForCountry("lk", 1000)), QStringList({"London", "New York"}));

        // Here no code and an empty code differ: nullopt finds kandy, while an empty string finds
        // London but not Colombo. The fixture database treats the two alike.
        QCOMPARE(service.findPlace(" kandy ", std::nullopt)->featureId, 2);
        QCOMPARE(service.findPlace("London", QString())->featureId, 201);
        QVERIFY(!service.findPlace("Colombo", QString()));
        QVERIFY(!service.findPlace("Mumbai", QStringLiteral("LK")));
    }

    void builtInZones_data() {
        QTest::addColumn<QString>("zoneName");
        QTest::addColumn<double>("hours");
        QTest::newRow("Colombo") << "Asia/Colombo" << 5.5;
        QTest::newRow("Kolkata") << "Asia/Kolkata" << 5.5;
        QTest::newRow("London") << "Europe/London" << 0.0;
        QTest::newRow("New York") << "America/New_York" << -5.0;
        QTest::newRow("case matters") << "europe/london" << 5.5;
        QTest::newRow("unknown zone") << "Mars/Olympus" << 5.5;
    }
    // The moment is in June 1944, when Colombo kept wartime daylight saving, yet the built-in
    // answer ignores the date: daylight saving is 0 and the flag is false.
    void builtInZones() {
        QFETCH(QString, zoneName);
        QFETCH(double, hours);
        GeoNamesService service(m_missing);
        const auto r = service.getTimeZoneOffset(zoneName, QDateTime(QDate(1944, 6, 1), QTime(12, 0)));
        QCOMPARE(r, std::optional(zone(hours, 0, hours, zoneName, false)));
    }

    // One file fails in three ways: it has no countries table, a featureid that is not a number,
    // and a zone table without its offset column. The file exists, so databaseExists is true and
    // each query has to fall back for itself.
    void failingQueriesAnswerBuiltInUntilTheyWork() {
        const QString path = QDir(test::scratchFolder()).filePath(QStringLiteral("broken.db"));
        QVERIFY(
            test::runSql(path, {QStringLiteral("CREATE TABLE geonames (featureid TEXT, name TEXT, latitude "
                                               "REAL, longitude REAL, country_code TEXT, timezone TEXT)"),
                                QStringLiteral("INSERT INTO geonames VALUES ('x','Colombo',1,2,'LK',NULL)"),
                                QStringLiteral("CREATE TABLE zone (zone_id INTEGER, zone_name TEXT)")}));
        // The same service is used before and after the repair; a new one would start with empty
        // caches and show nothing about what a failure leaves behind.
        GeoNamesService service(path);
        QVERIFY(service.databaseExists());
        QCOMPARE(service.getCountries(), GeoNamesService::fallbackCountries());
        QCOMPARE(service.getPlacesForCountry("LK", 10), GeoNamesService::fallbackPlaces("LK"));
        // The row for Colombo matches by name, but its id cannot be used. findPlace then gives
        // nothing, unlike the list call above, which answers with built-in places.
        QVERIFY(!service.findPlace("Colombo", QStringLiteral("LK")));
        QCOMPARE(service.getTimeZoneOffset("Europe/London", utc(0)),
                 std::optional(zone(0, 0, 0, "Europe/London", false)));

        // Nothing was cached from the failures: once the tables are right the database answers.
        QVERIFY(test::runSql(path, {QStringLiteral("CREATE TABLE countries (iso TEXT, name TEXT)"),
                                    QStringLiteral("INSERT INTO countries VALUES ('LK','Lanka')"),
                                    QStringLiteral("UPDATE geonames SET featureid = 5")}));
        QCOMPARE(service.getCountries(), QList<CountryItem>({{"LK", "Lanka"}}));
        QCOMPARE(names(service.getPlacesForCountry("LK", 10)), QStringList{"Colombo"});
    }

    void notADatabaseFile() {
        const QString path = QDir(test::scratchFolder()).filePath(QStringLiteral("garbage.db"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        GeoNamesService service(path);
        QCOMPARE(service.getCountries(), GeoNamesService::fallbackCountries());
        QCOMPARE(service.getTimeZoneOffset("Asia/Colombo", utc(0))->totalOffsetHours, 5.5);
        // Opening a file that is no database must not initialise or rewrite it, so its hash still
        // has to be that of the bytes written above.
        QCOMPARE(test::fileSha256(path),
                 QCryptographicHash::hash(QByteArray(4096, 'x'), QCryptographicHash::Sha256).toHex());
    }

    void pathCandidatesInOrder() {
        const QString base = QCoreApplication::applicationDirPath();
        const QString work = QDir(test::scratchFolder()).filePath(QStringLiteral("cwd"));
        QVERIFY(QDir().mkpath(work + "/Assets/Data"));
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work));
        const QStringList candidates = GeoNamesService::databasePathCandidates();
        const QString resolvedWithout = GeoNamesService::resolveDatabasePath();
        QVERIFY(QFile::copy(m_fixture, work + "/Assets/Data/geonames.db"));
        const QString resolvedWith = GeoNamesService::resolveDatabasePath();
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave later tests in the scratch folder.
        QDir::setCurrent(old);

        QCOMPARE(candidates, QStringList({base + "/Assets/Data/geonames.db", base + "/geonames.db",
                                          work + "/Assets/Data/geonames.db",
                                          work + "/desktop/Nerivale/Assets/Data/geonames.db",
                                          work + "/../Nerivale/Assets/Data/geonames.db"}));
        // With no candidate present the first path is returned anyway, so a resolved path does not
        // prove that the file exists. With the copy in place the third wins, as the two beside the
        // program are absent.
        QCOMPARE(resolvedWithout, candidates.first());
        QCOMPARE(resolvedWith, candidates.at(2));
    }
};

NV_TEST_CLASS(GeoNamesServiceTest)
#include "GeoNamesServiceTest.moc"
