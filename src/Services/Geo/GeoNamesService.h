#pragma once

#include "Services/Geo/IGeoNamesService.h"

#include <QHash>
#include <QMutex>

namespace nv {

/// Reads the places database "geonames.db" read-only, opening a connection per call, and keeps the
/// country list and each country's place list once loaded. Without the file, or when a query fails,
/// it answers from a small built-in set so the dialogs always have a place to offer.
class GeoNamesService final : public IGeoNamesService {
public:
    /// An empty path means ResolveDatabasePath(). Whether the file exists is decided here, once.
    explicit GeoNamesService(const QString& databasePath = {});

    /// The process-wide instance over the resolved path, created on first use.
    static GeoNamesService& instance();

    /// The first existing candidate beside the program or below the working folder; the first
    /// candidate when none exists.
    static QString resolveDatabasePath();
    /// The candidates in the order they are tried.
    static QStringList databasePathCandidates();

    QList<CountryItem> getCountries() const override;
    QList<PlaceItem> getPlacesForCountry(const QString& countryCode, int limit) const override;
    std::optional<PlaceItem> findPlace(const QString& name,
                                       const std::optional<QString>& countryCode) const override;
    QList<PlaceItem> findPlacesStartingWith(const QString& prefix, const std::optional<QString>& countryCode,
                                            int limit) const override;
    std::optional<TimeZoneLookupResult> getTimeZoneOffset(const QString& zoneName,
                                                          const QDateTime& moment) const override;

    QString databasePath() const { return m_databasePath; }
    bool databaseExists() const { return m_dbExists; }

    static QList<CountryItem> fallbackCountries();
    static QList<PlaceItem> fallbackPlaces(const QString& countryCode);
    static TimeZoneLookupResult fallbackTimeZone(const QString& zoneName);

private:
    QString m_databasePath;
    bool m_dbExists = false;

    mutable QMutex m_cacheLock;
    mutable std::optional<QList<CountryItem>> m_countries;
    // Keys are upper-cased codes: lookups ignore case.
    mutable QHash<QString, QList<PlaceItem>> m_places;
};

} // namespace nv
