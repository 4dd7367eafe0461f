/*
 * Hands out one shared options object, built at compile time from NvFilesBit.
 */
#include "Core/Serialization/NvJsonContext.h"

namespace nv {

const json::Options& NvJsonContext::options() {
    static constexpr json::Options files = json::fileOptions(json::NvFilesBit);
    return files;
}

} // namespace nv
