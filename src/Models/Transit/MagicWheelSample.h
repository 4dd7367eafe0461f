#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/WireEquality.h"

namespace nv {

/// One point of a body's path on the magic wheel. Held by value: a null in its place fails the read.
struct MagicWheelSample {
    double progress{};
    double longitude{};
    bool operator==(const MagicWheelSample& o) const {
        return sameWireMembers(std::tie(progress, longitude), std::tie(o.progress, o.longitude));
    }
};

inline void describeJson(JsonTable<MagicWheelSample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Progress", &MagicWheelSample::progress);
    t.member("Longitude", &MagicWheelSample::longitude);
}

} // namespace nv
