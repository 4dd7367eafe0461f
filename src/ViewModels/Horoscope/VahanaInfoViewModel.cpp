/*
 * Copies the vehicle texts out of the result, then looks for transit Saturn and formats the name
 * of its nakshatra.
 */
#include "ViewModels/Horoscope/VahanaInfoViewModel.h"

#include "Core/Numbers/Real.h"
#include "Services/Localization/LocalizationService.h"

namespace nv::ui {

VahanaInfoViewModel::VahanaInfoViewModel(const TathKalaCalculationResult& result, QObject* parent)
    : QObject(parent) {
    if (result.insights && result.insights->vahana) {
        const VahanaInfo& vahana = *result.insights->vahana;
        m_transitVahanaName = vahana.transitName.value_or(QString());
        m_transitVahanaResult = vahana.transitResult.value_or(QString());
        m_natalVahanaName = vahana.natalName.value_or(QString());
        m_natalVahanaResult = vahana.natalResult.value_or(QString());
    }
    // The vehicle texts are already set, so a chart without transit planets lacks only the
    // nakshatra line.
    if (!result.transitChart || !result.transitChart->planets)
        return;
    for (const PlanetPositionDto& body : *result.transitChart->planets) {
        if (body.name != QStringLiteral("Sa"))
            continue;
        m_saturnNakshatraInfo =
            LocalizationService::format(QStringLiteral("NvString.Window.Vahana.SaturnNakshatraInfo"),
                                        LocalizationService::getNakshatraName(nakshatraOf(body.longitude)));
        return;
    }
}

int VahanaInfoViewModel::nakshatraOf(double longitude) {
    // Each nakshatra spans 360/27 degrees, about 13.33. A longitude of 100 gives 7.5, cut to 7, so
    // the result is 8; 0 gives 1 and 359.9 gives 27.
    return Real::truncateToInt(longitude * 27.0 / 360.0) + 1;
}

} // namespace nv::ui
