#pragma once

#include "Core/Serialization/JsonContext.h"

namespace nv {

/// The codec of the horoscope settings file and its export and import files. Same rules as
/// NvJsonContext; its text also serves as the settings fingerprint, so it depends only on the values.
class CoreJsonContext : public JsonContext<CoreJsonContext> {
public:
    static const json::Options& options();
};

} // namespace nv
