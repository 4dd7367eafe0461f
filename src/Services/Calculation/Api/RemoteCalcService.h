#pragma once

#include "Services/Calculation/Api/ChartCache.h"
#include "Services/Calculation/Api/ICalcService.h"
#include "Services/Calculation/Http/HttpClient.h"
#include "Services/Calculation/Http/HttpRequestError.h"

#include <memory>

namespace nv {

/// The calculation gateway: posts wire records as JSON to the calculation server, with the user's
/// language in "X-NV-Culture", and turns every unsuccessful answer into one error text. Authorization
/// and the time limit belong to the HTTP client it is given.
class RemoteCalcService final : public ICalcService {
public:
    explicit RemoteCalcService(std::shared_ptr<HttpClient> client);

    QCoro::Task<std::shared_ptr<const TathKalaCalculationResult>>
    calculateChartAsync(TathKalaCalculationRequest request, Settings settings,
                        CancellationToken token) override;

    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString path, QByteArray body,
                                                         CancellationToken token) override;

    /// The chart pipeline: answers from `cache` when a chart with the same body was calculated in the
    /// current language (no server call, no header, no probe entry), else posts and stores the chart.
    /// A failed or cancelled call stores nothing.
    template <class T>
    QCoro::Task<std::shared_ptr<const T>> calculateCachedAsync(ChartCache<T>& cache, QString path,
                                                               QByteArray body, CancellationToken token) {
        QByteArray key = cacheKey(body);
        if (std::shared_ptr<const T> cached = cache.find(key))
            co_return cached;
        auto chart = std::make_shared<const T>(
            co_await readAsync<T>(path, postWireAsync(path, std::move(body), token)));
        cache.insert(std::move(key), chart);
        co_return chart;
    }

    /// The wire body, "|" and the current culture: a chart asked for in another language or with any
    /// setting changed is another entry.
    [[nodiscard]] static QByteArray cacheKey(const QByteArray& body);

    /// The error of an answer outside 200 to 299, carrying its status code.
    [[nodiscard]] static HttpRequestError errorOf(const QString& path, const HttpResponse& answer);

    [[nodiscard]] ChartCache<TathKalaCalculationResult>& chartCache() { return m_chartCache; }

private:
    std::shared_ptr<HttpClient> m_client;
    ChartCache<TathKalaCalculationResult> m_chartCache;
};

} // namespace nv
