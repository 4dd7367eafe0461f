#pragma once

#include "Core/Serialization/CalcWire.h"
#include "Models/Transit/TransitGraphSeries.h"

namespace nv {

/// The transit graph curves with the transit-event and position-change reports.
struct TransitGraphResult {
    std::optional<QList<std::optional<TransitGraphSeries>>> series;
    std::optional<QString> transitEvents;
    std::optional<QString> positionChanges;
    bool operator==(const TransitGraphResult&) const = default;
};

inline void describeJson(JsonTable<TransitGraphResult>& t, JsonIn<CalcWireJsonContext>) {
    t.member("Series", &TransitGraphResult::series);
    t.member("TransitEvents", &TransitGraphResult::transitEvents);
    t.member("PositionChanges", &TransitGraphResult::positionChanges);
}

} // namespace nv
