/*
 * One function-local static, built on the first call and shared by reference afterwards;
 * `maxDepth` and `skipByteOrderMark` keep their defaults.
 */
#include "Core/Serialization/CalcWireJsonContext.h"

namespace nv {

const json::Options& CalcWireJsonContext::options() {
    static const json::Options wire{
        .context = json::WireBit,
        .camelCaseNames = true,
        .ignoreCase = true,
        .writeNulls = true,
        .namedFloatingLiterals = true,
        .indented = false,
    };
    return wire;
}

} // namespace nv
