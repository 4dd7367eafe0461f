#pragma once

#include "Ephemeris.h"

#include "Core/Collections/OrderedMap.h"
#include "Models/Chart/MainGridMode.h"
#include "Models/Chart/SpecialPoint.h"

#include <optional>

namespace nv::devserver {

/// The sensitive points of a chart by their usual formulas: the special lagnas (counted from the
/// day's sunrise), the upagrahas, the Yogi and seed points, the sahamas and the arudha padas.
class ChartPoints {
public:
    /// Keyed by grid family; the special lagnas are left out where the day has no sunrise, the sahamas
    /// are reckoned by day between `sunrise` and `sunset`.
    [[nodiscard]] static OrderedMap<MainGridMode, QList<SpecialPoint>>
    specialPoints(const ChartPositions& positions, std::optional<double> sunriseJdUt,
                  std::optional<double> sunsetJdUt);
    /// The twelve arudha padas, "AL" (index 1) first and "UL" (index 12) last.
    [[nodiscard]] static QList<SpecialPoint> arudhas(const ChartPositions& positions);
    /// The points a drawn chart carries by their short codes: the special lagnas and the arudhas.
    [[nodiscard]] static QList<SpecialPoint>
    chartPoints(const OrderedMap<MainGridMode, QList<SpecialPoint>>& specialPoints,
                const QList<SpecialPoint>& arudhas);
};

} // namespace nv::devserver
