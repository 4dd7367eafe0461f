/*
 * Answers country, place and time zone lookups from a read-only SQLite file, or from small
 * built-in tables. The constructor settles which file is used and whether it exists; without one,
 * lookups go to the built-in data. Otherwise runQuery opens a connection for the one statement and
 * a row callback fills the result. Failures travel as exceptions to the public method, which
 * answers with built-in data or an empty result. Country and place lists read successfully are
 * kept in caches guarded by m_cacheLock.
 */
#include "Services/Geo/GeoNamesService.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

#include <atomic>
#include <cmath>
#include <stdexcept>

namespace nv {

namespace {

// readPlace reads these columns by position, so the order here and there must change together. The
// closing space lets a WHERE or ORDER BY clause be appended directly.
const QString placeColumns =
    QStringLiteral("SELECT featureid, name, latitude, longitude, country_code, timezone "
                   "FROM geonames ");

// Any failure inside a database call; the public operations catch it and answer from built-in data.
struct QueryFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One read-only connection for the length of one call. QSqlDatabase connections belong to the thread
// that made them, so each call takes a fresh name and removes it again.
class Connection {
public:
    // The atomic counter gives each connection its own name even when several threads open one at
    // the same moment.
    explicit Connection(const QString& path)
        : m_name(QStringLiteral("nv-geonames-%1").arg(s_counter.fetch_add(1))) {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_ENABLE_SHARED_CACHE"));
        if (!db.open())
            throw QueryFailed("cannot open the places database");
    }
    ~Connection() {
        {
            // The inner scope destroys this handle before removeDatabase runs; Qt warns that a
            // connection is still in use while a QSqlDatabase copy of it is alive.
            auto db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The false argument keeps the lookup from opening the connection by itself; the constructor
    // has already done that.
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    static inline std::atomic<quint64> s_counter{0};
    QString m_name;
};

// Runs one statement with named parameters and hands each row to `onRow`; the query is gone before
// the connection closes.
template <class OnRow>
void runQuery(const QString& path, const QString& sql, const QList<std::pair<QString, QVariant>>& params,
              OnRow&& onRow) {
    Connection connection(path);
    QSqlQuery query(connection.database());
    // Rows are visited once and in order, so the query need not keep earlier ones for going back.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw QueryFailed("cannot prepare a places query");
    for (const auto& [name, value] : params)
        query.bindValue(name, value);
    if (!query.exec())
        throw QueryFailed("a places query failed");
    while (query.next())
        onRow(query);
    // next() returns false both at the end of the rows and on an error. Only lastError tells them
    // apart, and without this check a half-read list could be cached as the whole one.
    if (query.lastError().isValid())
        throw QueryFailed("reading a places query failed");
}

// A null or non-numeric value throws instead of passing as 0, so one bad row abandons the whole
// query and the public method's catch decides the answer.
qint64 readInt64(const QSqlQuery& q, int column) {
    bool ok = false;
    const QVariant v = q.value(column);
    const qint64 n = v.toLongLong(&ok);
    if (v.isNull() || !ok)
        throw QueryFailed("not an integer");
    return n;
}

// Same rule as readInt64: a null latitude must not turn into 0, which would be a valid place on
// the equator.
double readDouble(const QSqlQuery& q, int column) {
    bool ok = false;
    const QVariant v = q.value(column);
    const double d = v.toDouble(&ok);
    if (v.isNull() || !ok)
        throw QueryFailed("not a number");
    return d;
}

// Only a database null is replaced; an empty string stored in the column comes back empty.
QString readText(const QSqlQuery& q, int column, const QString& ifNull) {
    const QVariant v = q.value(column);
    return v.isNull() ? ifNull : v.toString();
}

// The id and both coordinates are required and throw when null, while the texts have a substitute.
// The country falls back to the code the caller asked for.
PlaceItem readPlace(const QSqlQuery& q, const QString& countryIfNull) {
    return PlaceItem{readInt64(q, 0),  readText(q, 1, QString()),     readDouble(q, 2),
                     readDouble(q, 3), readText(q, 4, countryIfNull), readText(q, 5, QString())};
}

bool isBlank(const QString& s) {
    return s.trimmed().isEmpty();
}

// Compares whole names without regard to case. Of several places with the same name, the first in
// list order wins.
std::optional<PlaceItem> firstNamed(const QList<PlaceItem>& places, const QString& name) {
    for (const auto& p : places)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return std::nullopt;
}

// Lookups and insertions in m_places must both go through this key, so that "lk" and "LK" share
// one entry.
QString cacheKey(const QString& code) {
    return code.toUpper();
}

} // namespace

// Members are initialised in the order the class declares them, so m_databasePath has to be
// declared before m_dbExists, which is computed from it. The file's existence is checked here
// once; the lookups rely on that answer and do not look again.
GeoNamesService::GeoNamesService(const QString& databasePath)
    : m_databasePath(databasePath.isEmpty() ? resolveDatabasePath() : databasePath)
    , m_dbExists(QFileInfo(m_databasePath).isFile()) {}

// The shared service is built on the first call, and the language makes that initialisation
// thread-safe. The database path is therefore resolved at that moment, from the application and
// current folders as they are then.
GeoNamesService& GeoNamesService::instance() {
    static GeoNamesService service;
    return service;
}

QStringList GeoNamesService::databasePathCandidates() {
    // applicationDirPath needs an application object; without one, the current folder serves as
    // the base.
    const QString base =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QDir cwd = QDir::current();
    // Order is priority: resolveDatabasePath takes the first that exists, so a database beside the
    // program wins over one found from the current folder.
    return {
        QDir(base).filePath(QStringLiteral("Assets/Data/geonames.db")),
        QDir(base).filePath(QStringLiteral("geonames.db")),
        cwd.filePath(QStringLiteral("Assets/Data/geonames.db")),
        cwd.filePath(QStringLiteral("desktop/Nerivale/Assets/Data/geonames.db")),
        cwd.filePath(QStringLiteral("../Nerivale/Assets/Data/geonames.db")),
    };
}

QString GeoNamesService::resolveDatabasePath() {
    const QStringList candidates = databasePathCandidates();
    for (const auto& c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    // With no file found, the first candidate is still returned, so the path is not empty and the
    // constructor's isFile check turns the database off.
    return candidates.first();
}

QList<CountryItem> GeoNamesService::getCountries() const {
    {
        // The lock covers only the cache lookup and is released before the query, so a slow read
        // does not hold up other callers. Two threads may then both run the query; each stores its
        // own result, and the later one stays.
        QMutexLocker lock(&m_cacheLock);
        if (m_countries)
            return *m_countries;
    }
    if (!m_dbExists)
        return fallbackCountries();
    try {
        QList<CountryItem> countries;
        // The CASE puts six countries ahead of the rest, which share rank 6 and are sorted by name
        // without regard to case.
        runQuery(
            m_databasePath,
            QStringLiteral("SELECT iso, name FROM countries ORDER BY CASE WHEN iso = 'LK' THEN 0 "
                           "WHEN iso = 'IN' THEN 1 WHEN iso = 'GB' THEN 2 WHEN iso = 'US' THEN 3 "
                           "WHEN iso = 'AU' THEN 4 WHEN iso = 'CA' THEN 5 ELSE 6 END, name COLLATE NOCASE"),
            {}, [&](const QSqlQuery& q) {
                countries.append(CountryItem{readText(q, 0, QString()), readText(q, 1, QString())});
            });
        QMutexLocker lock(&m_cacheLock);
        m_countries = countries;
        return countries;
    } catch (const std::exception&) {
        // The built-in list is not stored in m_countries, so a later call tries the database
        // again.
        return fallbackCountries();
    }
}

QList<PlaceItem> GeoNamesService::getPlacesForCountry(const QString& countryCode, int limit) const {
    // A blank code means Sri Lanka. The code settled here serves the cache key, the query and the
    // fallback alike.
    const QString code = isBlank(countryCode) ? QStringLiteral("LK") : countryCode;
    {
        QMutexLocker lock(&m_cacheLock);
        const auto it = m_places.constFind(cacheKey(code));
        // The copy is returned while the lock is still held, since another thread's insert could
        // invalidate the iterator.
        if (it != m_places.constEnd())
            return *it;
    }
    if (!m_dbExists)
        return fallbackPlaces(code);
    try {
        QList<PlaceItem> places;
        // Each place with a null country column receives the requested code.
        const auto onRow = [&](const QSqlQuery& q) { places.append(readPlace(q, code)); };
        // Codes are stored upper-case. The cache ignores case, so the query must too, or a first "lk"
        // would cache an empty list that every later "LK" receives.
        if (code.compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0)
            runQuery(m_databasePath,
                     placeColumns + QStringLiteral("ORDER BY name COLLATE NOCASE LIMIT :limit"),
                     {{QStringLiteral(":limit"), limit}}, onRow);
        else
            runQuery(m_databasePath,
                     placeColumns +
                         QStringLiteral(
                             "WHERE country_code = :countryCode ORDER BY name COLLATE NOCASE LIMIT :limit"),
                     {{QStringLiteral(":countryCode"), code.toUpper()}, {QStringLiteral(":limit"), limit}}, onRow);
        // Reached only when every row was read, so a failed query leaves no entry and the next
        // call for that country asks the database again.
        QMutexLocker lock(&m_cacheLock);
        m_places.insert(cacheKey(code), places);
        return places;
    } catch (const std::exception&) {
        return fallbackPlaces(code);
    }
}

std::optional<PlaceItem> GeoNamesService::findPlace(const QString& name,
                                                    const std::optional<QString>& countryCode) const {
    // Trimmed once here, so the cached, built-in and database comparisons all see the same name.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const bool countryFree = !countryCode || countryCode->isEmpty() ||
                             countryCode->compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0;
    // The cached list is only a shortcut: it was cut to a limit, so a name missing from it may
    // still be in the database and a miss falls through to the query. A search without a country
    // skips it.
    if (!countryFree) {
        QMutexLocker lock(&m_cacheLock);
        const auto it = m_places.constFind(cacheKey(*countryCode));
        if (it != m_places.constEnd())
            if (auto hit = firstNamed(*it, trimmed))
                return hit;
    }
    if (!m_dbExists)
        return firstNamed(fallbackPlaces(countryCode.value_or(QStringLiteral("LK"))), trimmed);
    try {
        std::optional<PlaceItem> found;
        const QString countryIfNull = countryCode.value_or(QString());
        // LIMIT 1 means this runs at most once, and found stays empty when no row matches.
        const auto onRow = [&](const QSqlQuery& q) { found = readPlace(q, countryIfNull); };
        if (countryFree)
            runQuery(m_databasePath,
                     placeColumns + QStringLiteral("WHERE name = :name COLLATE NOCASE LIMIT 1"),
                     {{QStringLiteral(":name"), trimmed}}, onRow);
        else
            runQuery(m_databasePath,
                     placeColumns +
                         QStringLiteral(
                             "WHERE country_code = :countryCode AND name = :name COLLATE NOCASE LIMIT 1"),
                     {{QStringLiteral(":countryCode"), countryCode->toUpper()}, {QStringLiteral(":name"), trimmed}},
                     onRow);
        return found;
    } catch (const std::exception&) {
        // A failed query gives none here, not a built-in place; those are searched only when there
        // is no database file.
        return std::nullopt;
    }
}

QList<PlaceItem> GeoNamesService::findPlacesStartingWith(const QString& prefix,
                                                         const std::optional<QString>& countryCode,
                                                         int limit) const {
    const QString trimmed = prefix.trimmed();
    // The limit must be checked before the query, because SQLite reads a negative LIMIT as no
    // limit at all.
    if (trimmed.isEmpty() || limit <= 0)
        return {};
    const bool countryFree = !countryCode || countryCode->isEmpty() ||
                             countryCode->compare(QLatin1String("ANY"), Qt::CaseInsensitive) == 0;
    const auto startsWith = [&](const PlaceItem& p) {
        return p.name.startsWith(trimmed, Qt::CaseInsensitive);
    };
    if (!m_dbExists) {
        QList<PlaceItem> places = fallbackPlaces(countryCode.value_or(QStringLiteral("LK")));
        // Filtering comes before the cut to limit; the other way round, matches beyond the first
        // places would be lost.
        places.removeIf([&](const PlaceItem& p) { return !startsWith(p); });
        return places.mid(0, limit);
    }
    try {
        QList<PlaceItem> places;
        const auto onRow = [&](const QSqlQuery& q) {
            places.append(readPlace(q, countryCode.value_or(QString())));
        };
        // A range on the name rather than LIKE, so that the (country, name) index is used: every name that
        // begins with the prefix sorts between it and the prefix followed by the last code point.
        const QString range = QStringLiteral("name >= :from COLLATE NOCASE AND name < :to COLLATE NOCASE "
                                             "ORDER BY name COLLATE NOCASE LIMIT :limit");
        constexpr char32_t lastCodePoint = 0x10FFFF;
        // For "Kan" the bounds are "Kan" and "Kan" followed by U+10FFFF: "Kandy" lies between them
        // and "Kurunegala" after them. The values are bound, so quotes or wildcards in the typed
        // text have no special meaning.
        QList<std::pair<QString, QVariant>> params{
            {QStringLiteral(":from"), trimmed},
            {QStringLiteral(":to"), trimmed + QString::fromUcs4(&lastCodePoint, 1)},
            {QStringLiteral(":limit"), limit}};
        if (countryFree) {
            runQuery(m_databasePath, placeColumns + QStringLiteral("WHERE ") + range, params, onRow);
        } else {
            // Added only in this branch, so that the bound names match the placeholders of the
            // statement that is run.
            params.append({QStringLiteral(":countryCode"), countryCode->toUpper()});
            runQuery(m_databasePath,
                     placeColumns + QStringLiteral("WHERE country_code = :countryCode AND ") + range, params,
                     onRow);
        }
        return places;
    } catch (const std::exception&) {
        // An empty list stands for failure as well as for no match. Results of this search are not
        // cached.
        return {};
    }
}

std::optional<TimeZoneLookupResult> GeoNamesService::getTimeZoneOffset(const QString& zoneName,
                                                                       const QDateTime& moment) const {
    if (isBlank(zoneName) || !moment.isValid())
        return std::nullopt;
    if (!m_dbExists)
        return fallbackTimeZone(zoneName);
    // The clock reading counts as UTC whatever the moment's kind; periods start in UTC seconds.
    const qint64 stamp = QDateTime(moment.date(), moment.time(), QTimeZone::utc()).toSecsSinceEpoch();
    try {
        std::optional<TimeZoneLookupResult> result;
        // Of the periods that began before the stamp, the descending order with LIMIT 1 picks the
        // latest. The LEFT JOIN keeps a zone with no such period, whose period columns are then
        // null. The comparison is strict, so a moment exactly at a period's start still takes the
        // one before.
        runQuery(
            m_databasePath,
            QStringLiteral("SELECT z.offset, tz.gmt_offset, tz.dst, z.zone_name FROM zone z "
                           "LEFT JOIN timezone tz ON tz.zone_id = z.zone_id AND tz.time_start < :timestamp "
                           "WHERE z.zone_name = :zoneName ORDER BY tz.time_start DESC LIMIT 1"),
            {{QStringLiteral(":timestamp"), stamp}, {QStringLiteral(":zoneName"), zoneName.trimmed()}},
            [&](const QSqlQuery& q) {
                const double standard = q.value(0).isNull() ? 0.0 : readDouble(q, 0);
                // No period applies, so the zone's own offset is both the standard and the total,
                // with no daylight saving.
                if (q.value(1).isNull()) {
                    result = TimeZoneLookupResult{standard, 0.0, standard, zoneName, false};
                    return;
                }
                // Periods hold seconds while zone.offset is used as hours: 19800 becomes 5.5.
                const double total = static_cast<double>(readInt64(q, 1)) / 3600.0;
                const bool dstFlag = !q.value(2).isNull() && readInt64(q, 2) != 0;
                // A total that differs from the standard offset counts as daylight saving even
                // without the flag. The margin of 0.001 hours, 3.6 seconds, absorbs rounding in
                // the division. With a standard of 0 and a period of 3600 seconds, the total is 1
                // and the daylight part 1.
                const bool hasDst = dstFlag || std::abs(total - standard) > 0.001;
                result =
                    TimeZoneLookupResult{standard, hasDst ? total - standard : 0.0, total, zoneName, hasDst};
            });
        // Still empty when the database does not know the zone; the built-in offsets answer only
        // for a missing or failing database.
        return result;
    } catch (const std::exception&) {
        return fallbackTimeZone(zoneName);
    }
}

// Listed in the same order as the query's ranking, so the first entry is Sri Lanka with or without
// the database.
QList<CountryItem> GeoNamesService::fallbackCountries() {
    return {
        {QStringLiteral("LK"), QStringLiteral("Sri Lanka")},
        {QStringLiteral("IN"), QStringLiteral("India")},
        {QStringLiteral("GB"), QStringLiteral("United Kingdom")},
        {QStringLiteral("US"), QStringLiteral("United States")},
        {QStringLiteral("AU"), QStringLiteral("Australia")},
    };
}

// Codes other than these two share the London and New York list. A place added here needs a zone
// that fallbackTimeZone answers correctly, since both are used together when there is no database.
QList<PlaceItem> GeoNamesService::fallbackPlaces(const QString& countryCode) {
    const QString lk = QStringLiteral("LK"), colombo = QStringLiteral("Asia/Colombo");
    const QString in = QStringLiteral("IN"), kolkata = QStringLiteral("Asia/Kolkata");
    if (countryCode == lk)
        return {
            {1, QStringLiteral("Colombo"), 6.93194, 79.84778, lk, colombo},
            {2, QStringLiteral("Kandy"), 7.29056, 80.63372, lk, colombo},
            {3, QStringLiteral("Galle"), 6.03667, 80.21722, lk, colombo},
            {4, QStringLiteral("Jaffna"), 9.66845, 80.00742, lk, colombo},
            {5, QStringLiteral("Kurunegala"), 7.4863, 80.3623, lk, colombo},
            {6, QStringLiteral("Matara"), 5.9485, 80.5353, lk, colombo},
            {7, QStringLiteral("Anuradhapura"), 8.3565, 80.4173, lk, colombo},
        };
    if (countryCode == in)
        return {
            {101, QStringLiteral("New Delhi"), 28.6139, 77.209, in, kolkata},
            {102, QStringLiteral("Chennai"), 13.0827, 80.2707, in, kolkata},
            {103, QStringLiteral("Mumbai"), 19.076, 72.8777, in, kolkata},
            {104, QStringLiteral("Bengaluru"), 12.9716, 77.5946, in, kolkata},
        };
    return {
        {201, QStringLiteral("London"), 51.5074, -0.1278, QStringLiteral("GB"),
         QStringLiteral("Europe/London")},
        {202, QStringLiteral("New York"), 40.7128, -74.006, QStringLiteral("US"),
         QStringLiteral("America/New_York")},
    };
}

TimeZoneLookupResult GeoNamesService::fallbackTimeZone(const QString& zoneName) {
    // The default of 5.5 hours suits Asia/Colombo and Asia/Kolkata, and any zone not named below
    // receives it too. The moment plays no part, so the daylight part is 0 and the total equals
    // the standard offset.
    double hours = 5.5;
    if (zoneName == QLatin1String("Europe/London"))
        hours = 0.0;
    else if (zoneName == QLatin1String("America/New_York"))
        hours = -5.0;
    return TimeZoneLookupResult{hours, 0.0, hours, zoneName, false};
}

} // namespace nv
