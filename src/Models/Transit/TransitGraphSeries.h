#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Models/Transit/TransitGraphSample.h"

namespace nv {

/// The longitude curve of one body.
struct TransitGraphSeries {
    std::optional<QString> code;
    std::optional<QString> displayName;
    std::optional<QList<std::optional<TransitGraphSample>>> points;
    bool operator==(const TransitGraphSeries&) const = default;
};

inline void describeJson(JsonTable<TransitGraphSeries>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Code", &TransitGraphSeries::code);
    t.member("DisplayName", &TransitGraphSeries::displayName);
    t.member("Points", &TransitGraphSeries::points);
}

} // namespace nv
