/*
 * Builds the degree-and-minute text of a coordinate. The rounding works on the absolute value, and
 * the sign comes back only as the localized hemisphere text.
 */
#include "Services/Localization/LocationText.h"

#include "Services/Localization/LocalizationService.h"

#include <cmath>

namespace nv {

QString LocationText::formatCoordinate(double degrees, const QString& positiveKey, const QString& negativeKey,
                                       MinuteRounding rounding) {
    const double absolute = std::abs(degrees);
    long long whole = 0;
    long long minutes = 0;
    // The modes differ on halves: 10.375° is 622.5 minutes in all, which gives 623 and 10°23′
    // here, while the other branch rounds 22.5 to 22 and gives 10°22′.
    if (rounding == MinuteRounding::TotalMinutesAwayFromZero) {
        // Rounded as a whole count of minutes so that 59.6′ becomes the next degree, never "60′".
        const auto totalMinutes = static_cast<long long>(std::llround(absolute * 60.0));
        whole = totalMinutes / 60;
        minutes = totalMinutes % 60;
    } else {
        whole = static_cast<long long>(std::trunc(absolute));
        // nearbyint rounds halves to even under the default rounding mode.
        minutes = static_cast<long long>(std::nearbyint((absolute - double(whole)) * 60.0));
        // The carry that the other branch gets from its division: 6.995° leaves 59.7 minutes,
        // which round to 60 and become 7°00′.
        if (minutes == 60) {
            ++whole;
            minutes = 0;
        }
    }
    // The sign is read before any rounding, so −0.001° shows as 0°00′ with the negative key's
    // text.
    const QString hemisphere = LocalizationService::getString(degrees < 0 ? negativeKey : positiveKey);
    return QStringLiteral("%1°%2′ %3").arg(whole).arg(minutes, 2, 10, QLatin1Char('0')).arg(hemisphere);
}

QString LocationText::formatLocation(double latitude, double longitude, MinuteRounding rounding) {
    return formatCoordinate(latitude, QStringLiteral("NvString.Kp.Info.North"),
                            QStringLiteral("NvString.Kp.Info.South"), rounding) +
           QStringLiteral(", ") +
           formatCoordinate(longitude, QStringLiteral("NvString.Kp.Info.East"),
                            QStringLiteral("NvString.Kp.Info.West"), rounding);
}

} // namespace nv
