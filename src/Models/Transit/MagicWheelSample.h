#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One point of a body's path on the magic wheel. Held by value: a null in its place fails the read.
struct MagicWheelSample {
    Real progress{};
    Real longitude{};
    bool operator==(const MagicWheelSample&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MagicWheelSample>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
