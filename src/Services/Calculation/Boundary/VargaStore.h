#pragma once

#include "Services/Calculation/Boundary/VargaStoreEvents.h"
#include "Models/Chart/ChartDto.h"
#include "Models/Chart/VargaPositions.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace nv {

/// The divisional positions of charts, fetched from the calculation server once per chart object and
/// division, and kept as long as that chart object lives. Views ask `ready` without waiting and map
/// again when `events().loaded` names their chart.
class VargaStore {
public:
    using Chart = std::shared_ptr<const ChartDto>;

    /// True at once for no option, the rasi chart, or a division the chart already holds; otherwise
    /// starts the fetch unless one is under way and answers whether it has loaded.
    [[nodiscard]] static bool ready(const Chart& chart,
                                    const std::optional<NatalChartDivisionOption>& option);
    /// Finishes when the division is available; fails with the fetch's error.
    static QCoro::Task<void> ensureAsync(Chart chart, std::optional<NatalChartDivisionOption> option);
    /// Throws std::logic_error "Divisional chart <key> is not loaded yet (check VargaStore.Ready first)."
    [[nodiscard]] static VargaPositions get(const Chart& chart, const NatalChartDivisionOption& option);

    static VargaStoreEvents& events();
    static void raiseFailed(const QString& text);

    /// Charts with divisions held; released charts no longer count.
    [[nodiscard]] static int chartCount();
};

} // namespace nv
