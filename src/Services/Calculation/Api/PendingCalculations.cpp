/*
 * Waits for two tasks in turn and holds back what either throws until both have ended, so an early
 * error never cuts short the wait for the second.
 */
#include "Services/Calculation/Api/PendingCalculations.h"

#include "Core/Async/CancellationToken.h"

#include <exception>

namespace nv {

namespace {

QCoro::Task<void> bothFinished(QCoro::Task<void> pending, QCoro::Task<void> next) {
    std::exception_ptr failure, cancellation;
    const auto settle = [&](std::exception_ptr error) {
        if (!error)
            return;
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledError&) {
            if (!cancellation)
                cancellation = error;
        } catch (...) {
            if (!failure)
                failure = error;
        }
    };
    std::exception_ptr error;
    try {
        co_await std::move(pending);
    } catch (...) {
        error = std::current_exception();
    }
    settle(error);
    error = nullptr;
    try {
        co_await std::move(next);
    } catch (...) {
        error = std::current_exception();
    }
    settle(error);
    // A failure outranks a cancellation whatever the order: pending cancelled and next failed
    // gives next's failure, while two failures give pending's.
    if (failure)
        std::rethrow_exception(failure);
    if (cancellation)
        std::rethrow_exception(cancellation);
}

} // namespace

QCoro::Task<void> PendingCalculations::chain(QCoro::Task<void> pending, QCoro::Task<void> next) {
    // A finished pending is dropped without being awaited, so an error it holds is not thrown
    // again here.
    if (pending.isReady())
        return next;
    return bothFinished(std::move(pending), std::move(next));
}

} // namespace nv
