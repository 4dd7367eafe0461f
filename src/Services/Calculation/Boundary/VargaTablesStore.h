#pragma once

#include "Models/Chart/ChartDto.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/VargaTables.h"
#include "Models/Horoscope/NatalChartDivisionOption.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace nv {

/// The divisional tables of calculated results, fetched from the calculation server once per result
/// object and division and kept as long as that result lives. Arrivals and failures are announced
/// through `VargaStore::events()`, so one message serves positions and tables.
class VargaTablesStore {
public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;
    using Option = std::optional<NatalChartDivisionOption>;

    /// What is fetched for no option when the result carries no rasi tables: the rasi chart, "D1.1".
    [[nodiscard]] static const NatalChartDivisionOption& defaultOption();
    /// No option, or the rasi chart.
    [[nodiscard]] static bool isRashi(const Option& option);

    /// True at once for the rasi chart of a result that carries its tables; otherwise starts the fetch
    /// unless one is under way and answers whether it has loaded.
    [[nodiscard]] static bool ready(const Result& result, const Option& option);
    /// The tables, fetched first when needed; fails with the fetch's error.
    static QCoro::Task<VargaTables> getAsync(Result result, Option option);
    /// Throws std::logic_error "Tables for <key> are not loaded yet (check VargaTablesStore.Ready first)."
    [[nodiscard]] static VargaTables get(const Result& result, const Option& option);

    /// The result's chart as the loaded event names it: the very object inside the result, sharing the
    /// result's lifetime. Null when the result has no chart.
    [[nodiscard]] static std::shared_ptr<const ChartDto> chartOf(const Result& result);

    /// Results with tables held; released results no longer count.
    [[nodiscard]] static int resultCount();
};

} // namespace nv
