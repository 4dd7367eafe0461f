#pragma once

#include <QString>

namespace nv {

/// Coordinates as the status bar and the KP dashboards show them: 6°55′ N, 79°51′ E.
class LocationText {
public:
    /// Whole degrees, "°", minutes to the nearest in two digits (60 carries into the degrees), "′ ",
    /// the localized hemisphere letter; latitude and longitude joined by ", ".
    [[nodiscard]] static QString formatLocation(double latitude, double longitude);
    /// One coordinate in that form with the hemisphere key chosen by its sign.
    [[nodiscard]] static QString formatCoordinate(double degrees, const QString& positiveKey,
                                                  const QString& negativeKey);
};

} // namespace nv
