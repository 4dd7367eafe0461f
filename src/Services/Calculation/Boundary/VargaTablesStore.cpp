/*
 * Provides the divisional tables of a calculated result, either those the result already carries
 * for the rasi chart or ones fetched through a process-wide table keyed by result object and
 * division. A fetch loads the settings on a worker, builds the request from the result and posts
 * it. Callers poll ready and then call get, or await getAsync, which does both. Outcomes go out
 * through the events object of VargaStore, so listeners there hear of positions and tables alike.
 */
#include "Services/Calculation/Boundary/VargaTablesStore.h"

#include "Core/Async/WorkerTask.h"
#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/DivisionalFetchTable.h"
#include "Services/Calculation/Boundary/VargaStore.h"
#include "Models/Chart/VargaKeys.h"
#include "Models/Chart/VargaTablesRequest.h"
#include "Services/Settings/HoroscopeSettingsStore.h"

#include <stdexcept>

namespace nv {

namespace {

using TablesFetches = DivisionalFetchTable<TathKalaCalculationResult, VargaTables>;

// An absent chart stays absent in the request instead of becoming an empty one.
std::optional<ChartDto> withoutVargas(const std::optional<ChartDto>& chart) {
    if (!chart)
        return std::nullopt;
    return chart->withoutVargas();
}

// Both parameters are taken by value because the coroutine suspends before it reads them; its
// frame then owns the option and a share of the result.
QCoro::Task<VargaTables> fetch(VargaTablesStore::Result result, NatalChartDivisionOption option) {
    // The first load of the process reads the settings file: not on the UI thread.
    const HoroscopeSettings settings = co_await runOnWorker([] { return HoroscopeSettingsStore().load(); });
    VargaTablesRequest request;
    request.chart = withoutVargas(result->tathKalaChart);
    request.transit = withoutVargas(result->transitChart);
    request.specialPoints = result->specialPoints;
    request.arudhas = result->arudhas;
    // A result without extra details sends a gati of 0.
    request.gati = result->extraDetails ? result->extraDetails->gati : Real(0);
    request.calculation = std::make_shared<const CalculationSettings>(settings.calculation);
    request.division = option.division;
    request.variant = option.variant;
    request.kind = option.kind;
    co_return co_await CalcServices::current()->postAsync<VargaTables>(QStringLiteral("/api/v1/varga/tables"),
                                                                       request, {});
}

std::shared_ptr<TablesFetches::Fetch> start(const VargaTablesStore::Result& result,
                                    const NatalChartDivisionOption& option, const QString& key) {
    return TablesFetches::shared().start(
        result, key, [result, option] { return fetch(result, option); },
        [](const VargaTablesStore::Result& loaded) {
            // Listeners know charts, not results, so the event names the chart inside the result;
            // it is null when the result has none.
            emit VargaStore::events().loaded(VargaTablesStore::chartOf(loaded));
        },
        [key](const std::exception_ptr& error) {
            VargaStore::raiseFailed(QStringLiteral("Tables for ") + key + QStringLiteral(" failed: ") +
                                    DivisionalFetch::messageOf(error));
        });
}

// Both conditions matter: a rasi request on a result without its own tables is fetched like any
// other division.
bool carriesRashiTables(const TathKalaCalculationResult& result, const VargaTablesStore::Option& option) {
    return VargaTablesStore::isRashi(option) && result.rashiTables.has_value();
}

} // namespace

const NatalChartDivisionOption& VargaTablesStore::defaultOption() {
    static const NatalChartDivisionOption option(QString(), 1, 1, NatalChartDivisionKind::Legacy);
    return option;
}

bool VargaTablesStore::isRashi(const Option& option) {
    return !option || VargaKeys::isRashi(*option);
}

bool VargaTablesStore::ready(const Result& result, const Option& option) {
    if (carriesRashiTables(*result, option))
        return true;
    // The same option supplies the key and the request, so a stored fetch matches the division it
    // is filed under.
    const NatalChartDivisionOption& asked = option ? *option : defaultOption();
    return start(result, asked, VargaKeys::key(asked))->hasLoaded();
}

// Tables carried by the result are returned as a copy without a fetch; otherwise callers asking
// for the same result and division await one shared fetch.
QCoro::Task<VargaTables> VargaTablesStore::getAsync(Result result, Option option) {
    if (carriesRashiTables(*result, option))
        co_return *result->rashiTables;
    const NatalChartDivisionOption asked = option ? *option : defaultOption();
    co_return co_await TablesFetches::resultOf(start(result, asked, VargaKeys::key(asked)));
}

VargaTables VargaTablesStore::get(const Result& result, const Option& option) {
    // Checks in the same order as ready, so once ready has said true for this result object and
    // option, one of the two look-ups succeeds.
    if (carriesRashiTables(*result, option))
        return *result->rashiTables;
    const QString key = VargaKeys::key(option ? *option : defaultOption());
    if (auto found = TablesFetches::shared().find(result, key); found && found->hasLoaded())
        return *found->value;
    throw std::logic_error(
        QStringLiteral("Tables for %1 are not loaded yet (check VargaTablesStore.Ready first).")
            .arg(key)
            .toStdString());
}

std::shared_ptr<const ChartDto> VargaTablesStore::chartOf(const Result& result) {
    if (!result || !result->tathKalaChart)
        return nullptr;
    // The aliasing constructor shares ownership of the whole result while pointing at the chart
    // within it. Holding this pointer therefore keeps the result alive, and repeated calls for one
    // result give the same address, which lets listeners compare charts by identity.
    return std::shared_ptr<const ChartDto>(result, &*result->tathKalaChart);
}

int VargaTablesStore::resultCount() {
    return TablesFetches::shared().ownerCount();
}

} // namespace nv
