#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/WireEquality.h"

namespace nv {

/// One point of a transit graph curve.
struct TransitGraphSample {
    double julianDate{};
    double longitude{};
    bool operator==(const TransitGraphSample& o) const {
        return sameWireMembers(std::tie(julianDate, longitude), std::tie(o.julianDate, o.longitude));
    }
};

inline void describeJson(JsonTable<TransitGraphSample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("JulianDate", &TransitGraphSample::julianDate);
    t.member("Longitude", &TransitGraphSample::longitude);
}

} // namespace nv
