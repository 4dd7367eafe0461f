#pragma once

// Awaiting coroutines from test functions (a nested event loop is fine in tests, never in the program).

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace nv::test {

/// Runs the task to its end in a nested event loop and gives its result or rethrows its error
/// (QCoro::waitFor would wait forever for a task that throws).
template <class T> T awaitTask(QCoro::Task<T> task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result.emplace(true);
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    const QCoro::Task<void> runner = run();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

/// Runs the task to its end and gives what it threw, or null.
template <class T> std::exception_ptr failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

/// The exception's message when it is of type E, else a text saying what was thrown instead.
template <class E> QString messageIf(const std::exception_ptr& failure) {
    if (!failure)
        return QStringLiteral("<no error>");
    try {
        std::rethrow_exception(failure);
    } catch (const E& e) {
        return QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
        return QStringLiteral("<other error: %1>").arg(QString::fromUtf8(e.what()));
    } catch (...) {
        return QStringLiteral("<unknown error>");
    }
}

template <class E> bool isA(const std::exception_ptr& failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const E&) {
        return true;
    } catch (...) {
    }
    return false;
}

inline QCoro::Task<void> sleepFor(std::chrono::milliseconds ms) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

/// Calls `action` on the event loop after `ms`.
inline void later(std::chrono::milliseconds ms, std::function<void()> action) {
    QTimer::singleShot(ms, std::move(action));
}

} // namespace nv::test
