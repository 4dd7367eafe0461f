#pragma once

#include "Core/Serialization/JsonContext.h"

namespace nv {

/// The wire codec: every request, answer and account message. camelCase names matched ignoring case,
/// null members written, compact text, non-finite doubles as "NaN", "Infinity", "-Infinity".
class CalcWireJsonContext : public JsonContext<CalcWireJsonContext> {
public:
    static const json::Options& options();
};

} // namespace nv
