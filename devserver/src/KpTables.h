#pragma once

#include "Ephemeris.h"

#include "Models/Kp/KpBody.h"
#include "Models/Kp/KpChartDto.h"
#include "Models/Kp/KpRulingPlanetDto.h"
#include "Models/Kp/KpSignificatorRowDto.h"

namespace nv::devserver {

/// The KP tables of positions whose houses are the KP (Placidus) cusps: ruling planets, house
/// significators, the bodies with their lords and the chart entries.
class KpTables {
public:
    /// `weekday` 0 for Sunday, of the day that began at the last sunrise.
    [[nodiscard]] static QList<KpRulingPlanetDto> rulingPlanets(const ChartPositions& positions, int weekday);
    [[nodiscard]] static QList<KpSignificatorRowDto> significators(const ChartPositions& positions);
    [[nodiscard]] static QList<KpBody> bodies(const ChartPositions& positions);
    [[nodiscard]] static KpChartDto chart(const ChartPositions& positions);
    /// The house (1..12) whose span holds a longitude.
    [[nodiscard]] static int houseOf(const ChartPositions& positions, double longitude);
};

} // namespace nv::devserver
