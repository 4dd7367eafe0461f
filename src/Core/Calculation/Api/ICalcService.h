#pragma once

#include "Core/Async/CancellationToken.h"
#include "Core/Async/WorkerTask.h"
#include "Core/Serialization/CalcWire.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace nv {

/// The one road to the calculation server. Every operation is a coroutine awaited on the UI thread and
/// takes the caller's cancellation token last. Failures arrive as exceptions: `HttpRequestError` (an
/// unsuccessful answer, with the path and a text for the user, or an unreachable server),
/// `HttpTimeoutError`, `OperationCanceledError`, or the codec's `JsonError` for an unreadable answer.
class ICalcService {
public:
    virtual ~ICalcService() = default;

    // The operations with records of their own (calculateChartAsync, calculateMagicWheelPositionsAsync,
    // calculateKpHoraryAsync, calculateKpGocharaAsync, searchMuhurthasAsync, calculateLithaAlmanacAsync,
    // calculateSolarReturnJdAsync, calculateDasaAsync, calculateDasaChildrenAsync,
    // calculateTransitReportAsync, analyzeSoundYoniAsync) come before postAsync in this order as their
    // records arrive.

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
        return readNullableAsync<TResult>(postWireAsync(path, CalcWire::encode(request), std::move(token)));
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
        co_return co_await readOnWorker<TResult>(std::move(*body));
    }

    template <class TResult>
    static QCoro::Task<std::optional<TResult>>
    readNullableAsync(QCoro::Task<std::optional<QByteArray>> answer) {
        std::optional<QByteArray> body = co_await std::move(answer);
        if (!body)
            co_return std::nullopt;
        co_return co_await readOnWorker<TResult>(std::move(*body));
    }

    // Decoding a large answer must not hold up the UI thread. (Not a coroutine: g++ 12 mis-moves
    // init-captures written inside one.)
    template <class TResult> static QCoro::Task<TResult> readOnWorker(QByteArray body) {
        return runOnWorker([body = std::move(body)] { return CalcWire::decode<TResult>(body); });
    }

    [[noreturn]] static void throwNoResult(const QString& path);
};

} // namespace nv
