#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Core/Serialization/RecordText.h"

namespace nv {

/// One body a transit graph is asked for.
struct TransitGraphBody {
    std::optional<QString> code;
    int swissephId{};
    std::optional<QString> displayName;
    bool operator==(const TransitGraphBody&) const = default;
    QString toString() const;
};

void describeJson(JsonTable<TransitGraphBody>& t, JsonIn<CalcWireJsonContext>);

} // namespace nv
