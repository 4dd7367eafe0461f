#pragma once

#include <QString>

#include <exception>

namespace nv {

/// What a caught failure says to the user, and whether it was only a cancellation (never shown).
class FailureText {
public:
    /// The exception's message; "unknown error" for anything that is not a std::exception.
    [[nodiscard]] static QString of(const std::exception_ptr& failure);
    /// True for OperationCanceledError.
    [[nodiscard]] static bool isCancellation(const std::exception_ptr& failure);
};

} // namespace nv
