#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Transit/MagicWheelSample.h"

namespace nv {

/// The path of one body on the magic wheel.
struct MagicWheelTrack {
    int bodyIndex{};
    std::optional<QList<MagicWheelSample>> points;
    bool operator==(const MagicWheelTrack&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MagicWheelTrack>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
