/*
 * Turns one partner's request, optional person record and calculation result into the texts of a
 * details card. build finds the Moon's longitude and the ascendant in the chart, has moonPlace
 * turn that longitude into numbers counted from 1, and looks up their names through
 * CalculationBoundary. A result without a chart does not stop it: the ascendant sign is then
 * passed on as 0.
 */
#include "Services/Marriage/MarriagePersonDetailsBuilder.h"

#include "Core/Text/DateFormat.h"
#include "Services/Calculation/Boundary/CalculationBoundary.h"
#include "Services/Localization/LocalizationService.h"

#include <QLocale>
#include <QStringList>

namespace nv {

namespace {

bool isBlank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

} // namespace

// At 45° the nakshatra is 4 (3.375 truncated, plus one), the pada 2 (13.5 truncated to 13, then 13
// % 4 + 1) and the sign 2 (1.5 truncated, plus one).
MarriagePersonDetailsBuilder::MoonPlace MarriagePersonDetailsBuilder::moonPlace(double longitude) {
    // Multiplied first, divided second, as the nakshatra tables are reckoned.
    return {Real::truncateToIntPlusOne(longitude * 27 / 360),
            Real::truncateToInt(longitude * 108 / 360) % 4 + 1, Real::truncateToIntPlusOne(longitude / 30)};
}

MarriagePersonDetailsDto
MarriagePersonDetailsBuilder::build(const QString& name, const TathKalaCalculationRequest& request,
                                    const std::optional<HoroscopeFileMetadata>& metadata,
                                    const TathKalaCalculationResult& result) {
    double moon = 0;
    int ascendantSign = 0;
    if (const std::optional<ChartDto>& chart = result.tathKalaChart) {
        ascendantSign = chart->ascendantSign;
        for (const PlanetPositionDto& planet : chart->planets.value_or(QList<PlanetPositionDto>())) {
            if (planet.name == QStringLiteral("Mo")) {
                moon = planet.longitude;
                break;
            }
        }
    }
    const MoonPlace place = moonPlace(moon);

    MarriagePersonDetailsDto details;
    details.name = name;
    const DateTime& born = request.targetDateTime;
    details.bornText = DateFormat::format(born.date(), born.time(), 0, u"d MMM yyyy · HH:mm", QLocale::c());
    if (metadata) {
        QStringList parts;
        // Blank parts are left out before joining, so a record with a country but no place gives
        // no stray comma.
        for (const std::optional<QString>& part : {metadata->placeE, metadata->country}) {
            if (!isBlank(part))
                parts << *part;
        }
        details.placeText = parts.join(QStringLiteral(", "));
    }
    details.moonNakshatra = CalculationBoundary::getNakshatraName(place.nakshatra) + QStringLiteral(" · ") +
                            LocalizationService::getString(QStringLiteral("NvString.Marriage.Pada")) +
                            QLatin1Char(' ') + QString::number(place.pada);
    details.moonRashi = CalculationBoundary::getDefaultSignName(place.sign);
    details.ascendant = CalculationBoundary::getDefaultSignName(ascendantSign);
    return details;
}

} // namespace nv
