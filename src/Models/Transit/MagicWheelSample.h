#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"

namespace nv {

/// One point of a body's path on the magic wheel. Held by value: a null in its place fails the read.
struct MagicWheelSample {
    Real progress{};
    Real longitude{};
    bool operator==(const MagicWheelSample&) const = default;
};

inline void describeJson(JsonTable<MagicWheelSample>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Progress", &MagicWheelSample::progress);
    t.member("Longitude", &MagicWheelSample::longitude);
}

} // namespace nv
