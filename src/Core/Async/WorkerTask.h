#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <type_traits>

namespace nv {

namespace detail {

template <class Result> struct WorkerOutcome {
    std::shared_ptr<Result> value;
    std::exception_ptr error;
};

template <class Result> QCoro::Task<Result> awaitWorker(QFuture<WorkerOutcome<Result>> future) {
    const WorkerOutcome<Result> outcome = co_await future;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(*outcome.value);
}

} // namespace detail

/// Runs `work` on a thread of `pool` and resumes the awaiting coroutine on its own thread with the result;
/// an exception thrown by `work` is rethrown there, whatever its type.
// Not a coroutine itself: g++ 12 mis-moves init-captures written inside a coroutine.
template <class Work> QCoro::Task<std::invoke_result_t<Work&>> runOnWorker(QThreadPool* pool, Work work) {
    using Result = std::invoke_result_t<Work&>;
    return detail::awaitWorker<Result>(QtConcurrent::run(pool, [work = std::move(work)]() mutable {
        detail::WorkerOutcome<Result> outcome;
        try {
            outcome.value = std::make_shared<Result>(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    }));
}

/// As above, on the global thread pool.
template <class Work> QCoro::Task<std::invoke_result_t<Work&>> runOnWorker(Work work) {
    return runOnWorker(QThreadPool::globalInstance(), std::move(work));
}

} // namespace nv
