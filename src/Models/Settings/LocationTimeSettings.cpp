/*
 * Converts the home coordinates between signed decimal degrees and the stored direction, degrees,
 * minutes and seconds. The getters compose the value from the parts on each call, and the setters
 * split a value and overwrite all four parts, so no separate decimal copy can go stale.
 */
#include "Models/Settings/LocationTimeSettings.h"

#include <cmath>

namespace nv {

namespace {

double composeCoordinate(int direction, double degrees, double minutes, double seconds) {
    // 6° 54′ 0″ gives 6 + 54 / 60 = 6.9, which direction 1 turns into -6.9.
    double value = degrees + minutes / 60;
    value += seconds / 3600;
    return direction == 1 ? -value : value;
}

void storeParts(const LocationTimeSettings::CoordinateParts& parts, int& direction, double& degrees,
                double& minutes, double& seconds) {
    direction = parts.direction;
    degrees = parts.degrees;
    minutes = parts.minutes;
    seconds = parts.seconds;
}

} // namespace

double LocationTimeSettings::tathKalaLatitude() const {
    return composeCoordinate(tathKalaLatitudeDirection, tathKalaLatitudeDegrees, tathKalaLatitudeMinutes,
                             tathKalaLatitudeSeconds);
}

void LocationTimeSettings::setTathKalaLatitude(double value) {
    storeParts(decomposeCoordinate(value), tathKalaLatitudeDirection, tathKalaLatitudeDegrees,
               tathKalaLatitudeMinutes, tathKalaLatitudeSeconds);
}

double LocationTimeSettings::tathKalaLongitude() const {
    return composeCoordinate(tathKalaLongitudeDirection, tathKalaLongitudeDegrees, tathKalaLongitudeMinutes,
                             tathKalaLongitudeSeconds);
}

void LocationTimeSettings::setTathKalaLongitude(double value) {
    storeParts(decomposeCoordinate(value), tathKalaLongitudeDirection, tathKalaLongitudeDegrees,
               tathKalaLongitudeMinutes, tathKalaLongitudeSeconds);
}

LocationTimeSettings::CoordinateParts LocationTimeSettings::decomposeCoordinate(double value) {
    CoordinateParts parts;
    parts.direction = value < 0 ? 1 : 0; // -0.0 and NaN count as north/east
    // The sign is dropped before the floor, because the floor of -6.75 would be -7. Instead 6.75
    // gives 6 degrees, 0.75 * 60 = 45 minutes and 0 seconds, and direction 1 keeps the sign.
    const double a = std::fabs(value);
    parts.degrees = std::floor(a);
    const double m = (a - parts.degrees) * 60;
    parts.minutes = std::floor(m);
    parts.seconds = (m - parts.minutes) * 60;
    return parts;
}

} // namespace nv
