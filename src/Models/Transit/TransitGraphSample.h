#pragma once

#include "Core/Numbers/Real.h"
#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One point of a transit graph curve.
struct TransitGraphSample {
    Real julianDate{};
    Real longitude{};
    bool operator==(const TransitGraphSample&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TransitGraphSample>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
