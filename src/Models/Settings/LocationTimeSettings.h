#pragma once

#include "Models/Settings/SettingsJsonCodec.h"

#include <QString>

#include <optional>

namespace nv {

/// The home place (the Tath Kala place): country and name, coordinates as sexagesimal parts with a
/// direction, the zone and the sunrise definition. The decimal coordinates are computed from the parts.
struct LocationTimeSettings {
    struct CoordinateParts {
        int direction = 0;
        double degrees = 0;
        double minutes = 0;
        double seconds = 0;
    };

    std::optional<QString> countryCode = QStringLiteral("LK");
    std::optional<QString> placeName = QStringLiteral("Colombo");
    int tathKalaLatitudeDirection = 0;
    double tathKalaLatitudeDegrees = 6;
    double tathKalaLatitudeMinutes = 54;
    double tathKalaLatitudeSeconds = 0;
    int tathKalaLongitudeDirection = 0;
    double tathKalaLongitudeDegrees = 79;
    double tathKalaLongitudeMinutes = 52;
    double tathKalaLongitudeSeconds = 0;
    int tathKalaTimeZoneSign = 0;
    int tathKalaTimeZoneHours = 5;
    int tathKalaTimeZoneMinutes = 30;
    int sunriseDefinitionIndex = 0;

    /// North positive; only direction 1 means south.
    double tathKalaLatitude() const;
    void setTathKalaLatitude(double value);
    /// East positive; only direction 1 means west.
    double tathKalaLongitude() const;
    void setTathKalaLongitude(double value);

    /// Splits by floor without rounding: the floating-point remainder stays in the seconds, so
    /// 79.86666666666666 gives 79° 51′ 59.99999999997…″, not 79° 52′ 0″.
    static CoordinateParts decomposeCoordinate(double value);

    bool operator==(const LocationTimeSettings&) const = default;
};

inline void describeJson(JsonTable<LocationTimeSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>) {
    using S = LocationTimeSettings;
    t.member("CountryCode", &S::countryCode);
    t.member("PlaceName", &S::placeName);
    // The decimals stand ahead of their parts, so a file written by the program gives the parts back
    // exactly: the decimal is split first and the parts that follow overwrite the split.
    t.property("TathKalaLatitude", &S::tathKalaLatitude, &S::setTathKalaLatitude);
    t.property("TathKalaLongitude", &S::tathKalaLongitude, &S::setTathKalaLongitude);
    t.member("TathKalaLatitudeDirection", &S::tathKalaLatitudeDirection);
    t.member("TathKalaLatitudeDegrees", &S::tathKalaLatitudeDegrees);
    t.member("TathKalaLatitudeMinutes", &S::tathKalaLatitudeMinutes);
    t.member("TathKalaLatitudeSeconds", &S::tathKalaLatitudeSeconds);
    t.member("TathKalaLongitudeDirection", &S::tathKalaLongitudeDirection);
    t.member("TathKalaLongitudeDegrees", &S::tathKalaLongitudeDegrees);
    t.member("TathKalaLongitudeMinutes", &S::tathKalaLongitudeMinutes);
    t.member("TathKalaLongitudeSeconds", &S::tathKalaLongitudeSeconds);
    t.member("TathKalaTimeZoneSign", &S::tathKalaTimeZoneSign);
    t.member("TathKalaTimeZoneHours", &S::tathKalaTimeZoneHours);
    t.member("TathKalaTimeZoneMinutes", &S::tathKalaTimeZoneMinutes);
    t.member("SunriseDefinitionIndex", &S::sunriseDefinitionIndex);
}

} // namespace nv

NV_SETTINGS_SECTION_CODEC(LocationTimeSettings)
