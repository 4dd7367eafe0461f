#pragma once

#include "Core/Serialization/CalcWireJsonContext.h"

namespace nv {

/// Holds the one frozen set of wire rules; every use of the wire codec goes through it:
/// CalcWire::encode(request), CalcWire::decode<Result>(bytes), CalcWire::info<T>().
class CalcWire : public JsonContext<CalcWireJsonContext> {
public:
    static const json::Options& options() { return CalcWireJsonContext::options(); }
};

} // namespace nv
