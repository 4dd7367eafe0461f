#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"

namespace nv {

/// One point of a transit graph curve.
struct TransitGraphSample {
    Real julianDate{};
    Real longitude{};
    bool operator==(const TransitGraphSample&) const = default;
};

inline void describeJson(JsonTable<TransitGraphSample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("JulianDate", &TransitGraphSample::julianDate);
    t.member("Longitude", &TransitGraphSample::longitude);
}

} // namespace nv
