#include "Services/Localization/LocationText.h"

#include "Services/Localization/LocalizationService.h"

#include <cmath>

namespace nv {

QString LocationText::formatCoordinate(double degrees, const QString& positiveKey,
                                       const QString& negativeKey) {
    const double absolute = std::abs(degrees);
    // Rounded as a whole count of minutes so that 59.6′ becomes the next degree, never "60′".
    const auto totalMinutes = static_cast<long long>(std::llround(absolute * 60.0));
    const long long whole = totalMinutes / 60;
    const long long minutes = totalMinutes % 60;
    const QString hemisphere = LocalizationService::getString(degrees < 0 ? negativeKey : positiveKey);
    return QStringLiteral("%1°%2′ %3").arg(whole).arg(minutes, 2, 10, QLatin1Char('0')).arg(hemisphere);
}

QString LocationText::formatLocation(double latitude, double longitude) {
    return formatCoordinate(latitude, QStringLiteral("NvString.Kp.Info.North"),
                            QStringLiteral("NvString.Kp.Info.South")) +
           QStringLiteral(", ") +
           formatCoordinate(longitude, QStringLiteral("NvString.Kp.Info.East"),
                            QStringLiteral("NvString.Kp.Info.West"));
}

} // namespace nv
