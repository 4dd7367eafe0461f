#pragma once

#include "Core/Serialization/JsonContext.h"

namespace nv {

/// The codec of the program's small files (UI preferences, window state, dashboard layouts): names as
/// declared and matched exactly, null members left out, indented, finite numbers only.
class NvJsonContext : public JsonContext<NvJsonContext> {
public:
    static const json::Options& options();
};

} // namespace nv
