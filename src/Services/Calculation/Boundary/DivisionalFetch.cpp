#include "Services/Calculation/Boundary/DivisionalFetch.h"

#include <exception>

namespace nv {

QString DivisionalFetch::messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

} // namespace nv
