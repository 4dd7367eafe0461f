/*
 * Sorts a stored exception by rethrowing it, since an exception_ptr gives no direct access to what
 * it holds; the pointer must not be null.
 */
#include "Core/Async/FailureText.h"

#include "Core/Async/CancellationToken.h"

namespace nv {

QString FailureText::of(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

bool FailureText::isCancellation(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCanceledError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace nv
