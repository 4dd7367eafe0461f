#pragma once

#include <QCoro/QCoroTask>

namespace nv {

/// Lets a view model keep one task that stands for all its calculations still running.
class PendingCalculations {
public:
    /// `next` itself when `pending` has already finished (in any way); else a task that finishes when
    /// both have: with the first error if either failed, else cancelled if either was cancelled.
    [[nodiscard]] static QCoro::Task<void> chain(QCoro::Task<void> pending, QCoro::Task<void> next);
};

} // namespace nv
