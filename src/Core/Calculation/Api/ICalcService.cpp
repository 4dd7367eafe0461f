/*
 * Builds the message for an answer without a result and throws it as an HttpRequestError.
 */
#include "Core/Calculation/Api/ICalcService.h"

#include "Core/Calculation/Http/HttpRequestError.h"

namespace nv {

QString ICalcService::noResultMessage(const QString& path) {
    return path + QStringLiteral(": the server returned no result");
}

void ICalcService::throwNoResult(const QString& path) {
    throw HttpRequestError(noResultMessage(path));
}

} // namespace nv
