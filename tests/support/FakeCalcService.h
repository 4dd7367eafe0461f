#pragma once

// A calculation service without a server, for view-model and session tests: each call is recorded and
// either answered at once by the test's answer function or held until the test opens its gate, so
// tests decide the order in which answers arrive.

#include "Services/Calculation/Api/ICalcService.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QList>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace nv::test {

/// One held answer.
template <class T> class Gate {
public:
    Gate() { m_promise.start(); }

    void open(T value) {
        m_value = std::move(value);
        m_promise.finish();
    }
    void fail(std::exception_ptr error) {
        m_error = std::move(error);
        m_promise.finish();
    }
    template <class E> void fail(const E& error) { fail(std::make_exception_ptr(error)); }
    [[nodiscard]] bool isOpen() const { return m_promise.future().isFinished(); }

    static QCoro::Task<T> wait(std::shared_ptr<Gate> gate) {
        co_await gate->m_promise.future();
        if (gate->m_error)
            std::rethrow_exception(gate->m_error);
        T copy = *gate->m_value;
        co_return copy;
    }

private:
    QPromise<void> m_promise;
    std::optional<T> m_value;
    std::exception_ptr m_error;
};

class FakeCalcService : public ICalcService {
public:
    using Result = std::shared_ptr<const TathKalaCalculationResult>;

    struct ChartCall {
        TathKalaCalculationRequest request;
        Settings settings;
        CancellationToken token;
        std::shared_ptr<Gate<Result>> gate;
    };
    struct DasaCall {
        DasaRequest request;
        std::shared_ptr<Gate<QList<DasaPeriodDto>>> gate;
    };
    struct ChildrenCall {
        DasaChildrenRequest request;
        std::shared_ptr<Gate<QList<DasaPeriodDto>>> gate;
    };
    struct WireCall {
        QString path;
        QByteArray body;
        std::shared_ptr<Gate<std::optional<QByteArray>>> gate;
    };

    /// When set, chart calls are answered at once; otherwise they wait for their gate.
    std::function<Result(const TathKalaCalculationRequest&)> chartAnswer;
    std::function<QList<DasaPeriodDto>(const DasaRequest&)> dasaAnswer;
    std::function<QList<DasaPeriodDto>(const DasaChildrenRequest&)> childrenAnswer;
    std::function<std::optional<QByteArray>(const QString& path, const QByteArray& body)> wireAnswer;

    QList<ChartCall> chartCalls;
    QList<DasaCall> dasaCalls;
    QList<ChildrenCall> childrenCalls;
    QList<WireCall> wireCalls;

    /// The calls to `path`, in the order they came.
    [[nodiscard]] QList<WireCall> callsTo(const QString& path) const;

    // Defined once in FakeCalcService.cpp: a coroutine costs every file that compiles it.
    QCoro::Task<Result> calculateChartAsync(TathKalaCalculationRequest request, Settings settings,
                                            CancellationToken token) override;
    QCoro::Task<QList<DasaPeriodDto>> calculateDasaAsync(DasaRequest request, CancellationToken) override;
    QCoro::Task<QList<DasaPeriodDto>> calculateDasaChildrenAsync(DasaChildrenRequest request,
                                                                 CancellationToken) override;
    QCoro::Task<std::optional<QByteArray>> postWireAsync(QString path, QByteArray body,
                                                         CancellationToken) override;
};

} // namespace nv::test
