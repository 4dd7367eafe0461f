#pragma once

#include "Core/Async/CancellationToken.h"
#include "Core/Async/WorkerTask.h"
#include "Services/Calculation/Api/LithaAlmanacRequest.h"
#include "Services/Calculation/Api/TextWireResult.h"
#include "Core/Serialization/CalcWire.h"
#include "Models/Chart/TathKalaCalculationRequest.h"
#include "Models/Chart/TathKalaCalculationResult.h"
#include "Models/Chart/TransitReportRequest.h"
#include "Models/Dasa/DasaChildrenRequest.h"
#include "Models/Dasa/DasaPeriodDto.h"
#include "Models/Dasa/DasaRequest.h"
#include "Models/Kp/KpChartResult.h"
#include "Models/Litha/LithaAlmanacRowDto.h"
#include "Models/Litha/MuhurthaResultRowDto.h"
#include "Models/Litha/MuhurthaSearchOptions.h"
#include "Models/Settings/HoroscopeSettings.h"
#include "Models/Sound/SoundYoniItemDto.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace nv {

/// The one road to the calculation server. Every operation is a coroutine awaited on the UI thread and
/// takes the caller's cancellation token last. Failures arrive as exceptions: `HttpRequestError` (an
/// unsuccessful answer, with the path and a text for the user, or an unreachable server),
/// `HttpTimeoutError`, `OperationCanceledError`, or the codec's `JsonError` for an unreadable answer.
class ICalcService {
public:
    virtual ~ICalcService() = default;

    using Settings = std::shared_ptr<const HoroscopeSettings>;

    /// "/api/v1/chart". The chart is shared read-only: the gateway may hand the same one to every caller
    /// that asks for the same chart in the same language.
    virtual QCoro::Task<std::shared_ptr<const TathKalaCalculationResult>>
    calculateChartAsync(TathKalaCalculationRequest request, Settings settings, CancellationToken token) = 0;

    // Each of these wraps one endpoint; none retries, caches or changes its input. They are virtual so
    // that a test double can answer them without a server.

    /// "/api/v1/magic-wheel/positions": the wheel's longitudes at a moment (Julian day, universal time).
    virtual QCoro::Task<QList<double>> calculateMagicWheelPositionsAsync(double jdUt, Settings settings,
                                                                         CancellationToken token);
    /// "/api/v1/kp/horary"; none when the server has no chart for the number.
    virtual QCoro::Task<std::optional<KpChartResult>>
    calculateKpHoraryAsync(int kpNumber, TathKalaCalculationRequest request, Settings settings,
                           CancellationToken token);
    virtual QCoro::Task<KpChartResult> calculateKpGocharaAsync(TathKalaCalculationRequest transit,
                                                               TathKalaCalculationRequest natal,
                                                               Settings settings, CancellationToken token);
    /// "/api/v1/litha/muhurtha". The server reports no progress, so `progress` is never called.
    virtual QCoro::Task<QList<MuhurthaResultRowDto>>
    searchMuhurthasAsync(MuhurthaSearchOptions options, Settings settings,
                         std::function<void(double)> progress, CancellationToken token);
    virtual QCoro::Task<QList<LithaAlmanacRowDto>> calculateLithaAlmanacAsync(LithaAlmanacRequest request,
                                                                              CancellationToken token);
    /// "/api/v1/solar-return": the Julian day (universal time) of the Sun's return number `returnNumber`
    /// to its birth longitude.
    virtual QCoro::Task<double> calculateSolarReturnJdAsync(double natalSunLongitude, double birthJdUt,
                                                            int returnNumber, Settings settings,
                                                            CancellationToken token);
    virtual QCoro::Task<QList<DasaPeriodDto>> calculateDasaAsync(DasaRequest request,
                                                                 CancellationToken token);
    virtual QCoro::Task<QList<DasaPeriodDto>> calculateDasaChildrenAsync(DasaChildrenRequest request,
                                                                         CancellationToken token);
    /// "/api/v1/predictions/transit": the report text, none when the server sends a null text.
    virtual QCoro::Task<std::optional<QString>> calculateTransitReportAsync(TransitReportRequest request,
                                                                            CancellationToken token);
    virtual QCoro::Task<QList<SoundYoniItemDto>> analyzeSoundYoniAsync(QString text, CancellationToken token);

    /// Posts `request` to `path` (under "/api/v1/") and reads the answer; a null answer is an error.
    template <class TResult, class TRequest>
    QCoro::Task<TResult> postAsync(const QString& path, const TRequest& request, CancellationToken token) {
        // The request is written now, while the caller's object is certainly alive.
        return readAsync<TResult>(path, postWireAsync(path, CalcWire::encode(request), std::move(token)));
    }

    /// As postAsync, for the answers that may be the JSON literal null (no result).
    template <class TResult, class TRequest>
    QCoro::Task<std::optional<TResult>> postNullableAsync(const QString& path, const TRequest& request,
                                                          CancellationToken token) {
        return readNullableAsync<TResult>(path, postWireAsync(path, CalcWire::encode(request), std::move(token)));
    }

    /// The exchange under every operation: posts a wire body and gives the body of a successful answer,
    /// or none when that body is the JSON literal null.
    virtual QCoro::Task<std::optional<QByteArray>> postWireAsync(QString path, QByteArray body,
                                                                 CancellationToken token) = 0;

    /// "<path>: the server returned no result".
    [[nodiscard]] static QString noResultMessage(const QString& path);

protected:
    template <class TResult>
    static QCoro::Task<TResult> readAsync(QString path, QCoro::Task<std::optional<QByteArray>> answer) {
        std::optional<QByteArray> body = co_await std::move(answer);
        if (!body)
            throwNoResult(path);
        // Apart from the call below: its arguments may be evaluated in either order, and the move
        // would leave the bound an empty body to measure.
        const qsizetype longest = largestList(path, *body);
        co_return co_await readOnWorker<TResult>(std::move(*body), longest);
    }

    template <class TResult>
    static QCoro::Task<std::optional<TResult>> readNullableAsync(QString path,
                                                                 QCoro::Task<std::optional<QByteArray>> answer) {
        std::optional<QByteArray> body = co_await std::move(answer);
        if (!body)
            co_return std::nullopt;
        const qsizetype longest = largestList(path, *body);
        co_return co_await readOnWorker<TResult>(std::move(*body), longest);
    }

    // Decoding a large answer must not hold up the UI thread. (Not a coroutine: g++ 12 mis-moves
    // init-captures written inside one.)
    template <class TResult> static QCoro::Task<TResult> readOnWorker(QByteArray body, qsizetype largestList) {
        return runOnWorker(
            [body = std::move(body), largestList] { return CalcWire::decode<TResult>(body, largestList); });
    }

    /// Refuses a body beyond its path's bound (AnswerBounds); else the longest list it may hold, or -1.
    [[nodiscard]] static qsizetype largestList(const QString& path, const QByteArray& body);

    [[noreturn]] static void throwNoResult(const QString& path);

private:
    static QCoro::Task<std::optional<QString>> textOf(QCoro::Task<TextWireResult> answer);
};

} // namespace nv
