#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Models/Transit/MagicWheelSample.h"

namespace nv {

/// The path of one body on the magic wheel.
struct MagicWheelTrack {
    int bodyIndex{};
    std::optional<QList<MagicWheelSample>> points;
    bool operator==(const MagicWheelTrack&) const = default;
};

inline void describeJson(JsonTable<MagicWheelTrack>& t, JsonIn<CalcWireJsonContext>) {
    t.member("BodyIndex", &MagicWheelTrack::bodyIndex);
    t.member("Points", &MagicWheelTrack::points);
}

} // namespace nv
