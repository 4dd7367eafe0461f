#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"
#include "Models/Transit/MagicWheelTrack.h"

namespace nv {

/// The magic wheel's paths and the bodies' longitudes at the pointed moment.
struct MagicWheelResult {
    std::optional<QList<std::optional<MagicWheelTrack>>> tracks;
    std::optional<QList<Real>> currentLongitudes;
    bool operator==(const MagicWheelResult&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<MagicWheelResult>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
