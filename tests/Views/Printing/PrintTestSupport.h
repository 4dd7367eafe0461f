#pragma once

// What the print builder tests share: awaiting a build and the fixed print date.

#include "../../Services/Calculation/AwaitInTest.h"

#include "Core/Time/DateTime.h"

namespace nv::test {

template <class T> T await(QCoro::Task<T> task) {
    return awaitTask(std::move(task));
}

inline DateTime printDate() {
    return *DateTime::fromParts(2026, 12, 16, 10, 0);
}

} // namespace nv::test
