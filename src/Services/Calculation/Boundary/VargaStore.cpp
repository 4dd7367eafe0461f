/*
 * Answers for a chart's divisional positions from the chart itself or from a process-wide table of
 * fetches. Callers either poll ready, which starts a missing fetch without waiting, or await
 * ensureAsync; get then reads the value synchronously. Each fetch posts to the service that is
 * current when it starts and announces its outcome through one shared events object.
 */
#include "Services/Calculation/Boundary/VargaStore.h"

#include "Services/Calculation/Api/CalcServices.h"
#include "Services/Calculation/Boundary/DivisionalFetchTable.h"
#include "Models/Chart/VargaKeys.h"
#include "Models/Chart/VargaRequest.h"

#include <stdexcept>

namespace nv {

namespace {

using Table = DivisionalFetchTable<ChartDto, VargaPositions>;

// A false answer also guarantees that the option has a value; callers dereference it on that
// basis.
bool isRashi(const std::optional<NatalChartDivisionOption>& option) {
    return !option || VargaKeys::isRashi(*option);
}

bool holds(const ChartDto& chart, const QString& key) {
    return chart.vargas && chart.vargas->contains(key);
}

// The service stays alive until its answer is read, even if another one is installed meanwhile.
QCoro::Task<VargaPositions> postKeepingService(std::shared_ptr<ICalcService> service, VargaRequest request) {
    co_return co_await service->postAsync<VargaPositions>(QStringLiteral("/api/v1/varga"), request, {});
}

std::shared_ptr<Table::Fetch> start(const VargaStore::Chart& chart, const NatalChartDivisionOption& option,
                                    const QString& key) {
    // The captured pointer keeps the chart alive while the fetch runs, although the table itself
    // refers to it only weakly.
    auto fetcher = [chart, option]() -> QCoro::Task<VargaPositions> {
        VargaRequest request;
        request.chart = chart->withoutVargas();
        request.division = option.division;
        request.variant = option.variant;
        request.kind = option.kind;
        return postKeepingService(CalcServices::current(), std::move(request));
    };
    // When the table already has a fetch for this key, the fetcher and both callbacks go unused,
    // so an outcome is announced once per fetch, not once per caller.
    return Table::shared().start(
        chart, key, fetcher,
        [](const VargaStore::Chart& loaded) { emit VargaStore::events().loaded(loaded); },
        [key](const std::exception_ptr& error) {
            VargaStore::raiseFailed(QStringLiteral("Divisional chart ") + key + QStringLiteral(" failed: ") +
                                    DivisionalFetch::messageOf(error));
        });
}

} // namespace

bool VargaStore::ready(const Chart& chart, const std::optional<NatalChartDivisionOption>& option) {
    if (isRashi(option))
        return true;
    const QString key = VargaKeys::key(*option);
    if (holds(*chart, key))
        return true;
    // A failed fetch has left the table by now, so asking again after a failure starts a new one.
    return start(chart, *option, key)->hasLoaded();
}

QCoro::Task<void> VargaStore::ensureAsync(Chart chart, std::optional<NatalChartDivisionOption> option) {
    if (isRashi(option))
        co_return;
    const QString key = VargaKeys::key(*option);
    if (holds(*chart, key))
        co_return;
    // Awaited only for completion or the rethrown error; the returned copy of the positions is
    // dropped.
    co_await Table::resultOf(start(chart, *option, key));
}

VargaPositions VargaStore::get(const Chart& chart, const NatalChartDivisionOption& option) {
    const QString key = VargaKeys::key(option);
    if (holds(*chart, key))
        return chart->vargas->value(key);
    // Looks up without starting anything; an unknown or still running fetch ends in the exception
    // below.
    if (auto fetch = Table::shared().find(chart, key); fetch && fetch->hasLoaded())
        return *fetch->value;
    throw std::logic_error(
        QStringLiteral("Divisional chart %1 is not loaded yet (check VargaStore.Ready first).")
            .arg(key)
            .toStdString());
}

VargaStoreEvents& VargaStore::events() {
    static VargaStoreEvents e;
    return e;
}

void VargaStore::raiseFailed(const QString& text) {
    emit events().failed(text);
}

int VargaStore::chartCount() {
    return Table::shared().ownerCount();
}

} // namespace nv
