#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/HouseCuspDto.h"
#include "Models/Chart/NatalChartHouse.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"
#include "Models/Settings/DisplayChartSettings.h"

#include <QList>

#include <memory>
#include <optional>

namespace nv {

/// Turns a calculated chart into the twelve boxes the charts draw: by sign, by bhava, or by sign in a
/// divisional chart. Hides what the display settings switch off (no settings: everything shows), marks
/// the ascendant ("La") and retrograde bodies, and keeps the server's order of bodies. Divisional
/// mapping needs the division loaded: ask VargaStore::ready first.
class ChartMapper {
public:
    using Chart = std::shared_ptr<const ChartDto>;
    using Option = std::optional<NatalChartDivisionOption>;

    /// Signs 1 to 12 in order; no option is the rasi chart.
    [[nodiscard]] static QList<NatalChartHouse> mapToHouses(const Chart& chart, const Option& option,
                                                            const DisplayChartSettings* settings);
    /// Houses 1 to 12 in order, bodies placed by the cusps. Only the outer-planet switch applies here.
    [[nodiscard]] static QList<NatalChartHouse> mapToBhavaHouses(const ChartDto& chart,
                                                                 const QList<HouseCuspDto>& cusps,
                                                                 const DisplayChartSettings* settings);
    /// The divisional chart; the chart itself for the rasi option.
    [[nodiscard]] static Chart mapToDivisionalChart(const Chart& chart,
                                                    const NatalChartDivisionOption& option);
    /// The divisional longitude of a point of the chart, named by its own longitude exactly. Throws
    /// std::invalid_argument when no point of the chart has that longitude.
    [[nodiscard]] static double mapDivisionalLongitude(const Chart& chart, const Option& option,
                                                       double longitude);
    /// The first cusp whose range holds the longitude; 1 when none does.
    [[nodiscard]] static int getHouseNumberFromCusps(const QList<HouseCuspDto>& cusps, double longitude);
    /// start ≤ longitude < end, across 0° when start > end.
    [[nodiscard]] static bool isLongitudeBetween(double longitude, double start, double end);
    [[nodiscard]] static double normalize360(double angle);
    [[nodiscard]] static QString getDefaultSignName(int signNumber);
};

} // namespace nv
