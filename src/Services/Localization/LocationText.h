#pragma once

#include <QString>

namespace nv {

/// Coordinates as the status bar and the KP dashboards show them: 6°55′ N, 79°51′ E.
class LocationText {
public:
    /// How the minutes of a coordinate are taken to a whole number.
    enum class MinuteRounding {
        /// The whole count of minutes of the value to the nearest, halves away from zero (status bar).
        TotalMinutesAwayFromZero,
        /// The minutes beyond the whole degrees to the nearest, halves to even (KP dashboards).
        MinutesHalfToEven,
    };

    /// Whole degrees, "°", minutes to the nearest in two digits (60 carries into the degrees), "′ ",
    /// the localized hemisphere letter; latitude and longitude joined by ", ".
    [[nodiscard]] static QString
    formatLocation(double latitude, double longitude,
                   MinuteRounding rounding = MinuteRounding::TotalMinutesAwayFromZero);
    /// One coordinate in that form with the hemisphere key chosen by its sign; −0 takes the positive key.
    [[nodiscard]] static QString
    formatCoordinate(double degrees, const QString& positiveKey, const QString& negativeKey,
                     MinuteRounding rounding = MinuteRounding::TotalMinutesAwayFromZero);
};

} // namespace nv
