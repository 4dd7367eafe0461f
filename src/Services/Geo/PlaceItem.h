#pragma once

#include <QString>

namespace nv {

/// One place of the places database: coordinates in decimal degrees (north and east positive) and
/// its zone name, empty when the database has none.
struct PlaceItem {
    qint64 featureId = 0;
    QString name;
    double latitude = 0.0;
    double longitude = 0.0;
    QString countryCode;
    QString timeZone;

    bool operator==(const PlaceItem&) const = default;
    QString toString() const { return name; }
};

} // namespace nv
