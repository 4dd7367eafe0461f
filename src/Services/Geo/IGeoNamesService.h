#pragma once

#include "Services/Geo/CountryItem.h"
#include "Services/Geo/PlaceItem.h"
#include "Services/Geo/TimeZoneLookupResult.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nv {

/// Countries, places and zone offsets for the place block of the dialogs. Implementations never
/// throw: they answer from built-in data when their store fails.
class IGeoNamesService {
public:
    virtual ~IGeoNamesService() = default;

    virtual QList<CountryItem> getCountries() const = 0;
    /// Up to `limit` places of a country sorted by name; an empty or blank code means "LK", "ANY" all
    /// countries.
    virtual QList<PlaceItem> getPlacesForCountry(const QString& countryCode, int limit) const = 0;
    /// The first place named `name` (trimmed, case ignored); no code or "ANY" searches every country.
    virtual std::optional<PlaceItem> findPlace(const QString& name,
                                               const std::optional<QString>& countryCode) const = 0;
    /// Up to `limit` places whose names begin with `prefix` (trimmed, case ignored), sorted by name; no code
    /// or "ANY" searches every country. For typing a name the loaded list lacks.
    virtual QList<PlaceItem> findPlacesStartingWith(const QString& prefix,
                                                    const std::optional<QString>& countryCode,
                                                    int limit) const = 0;
    /// The zone's offset in force just before the moment's clock reading taken as UTC.
    virtual std::optional<TimeZoneLookupResult> getTimeZoneOffset(const QString& zoneName,
                                                                  const QDateTime& moment) const = 0;
};

} // namespace nv
