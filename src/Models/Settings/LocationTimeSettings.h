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

void describeJson(JsonTable<LocationTimeSettings>& t, JsonIn<CalcWireJsonContext, CoreJsonContext>);

} // namespace nv

NV_SETTINGS_SECTION_CODEC(LocationTimeSettings)
