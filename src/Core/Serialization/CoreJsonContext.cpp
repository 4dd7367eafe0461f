/*
 * Hands out `fileOptions` for `CoreFilesBit` as one compile-time constant.
 */
#include "Core/Serialization/CoreJsonContext.h"

namespace nv {

const json::Options& CoreJsonContext::options() {
    static constexpr json::Options files = json::fileOptions(json::CoreFilesBit);
    return files;
}

} // namespace nv
